/*
 * Builds a surfaceless EGL context and a framebuffer object with one colour and one depth-stencil
 * renderbuffer, so OpenGL drawing works without a window. Create runs in a fixed order: display,
 * API, context, make current, then the GL objects, because the GL calls need a current context.
 * Handles go into Impl as soon as they exist, so an early return lets the destructor undo just
 * what was made. MakeCurrent is the way back to this target after another context or framebuffer
 * was bound.
 */
#include "Engine/Render/OffscreenContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <array>
#include <cstring>

namespace Engine::Render {

// Default values mean "not created yet", and the destructor tests them, so a half-built Impl can
// be destroyed at any step of Create.
struct OffscreenContext::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;

    ~Impl()
    {
        if (context != EGL_NO_CONTEXT) {
            // GL deletes act on the current context, so this one is made current first; otherwise
            // the ids would be deleted in whichever context happened to be bound.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
            if (framebuffer != 0)
                glDeleteFramebuffers(1, &framebuffer);
            if (colour != 0)
                glDeleteRenderbuffers(1, &colour);
            if (depth != 0)
                glDeleteRenderbuffers(1, &depth);
            // EGL puts off destroying a context that is still current, so it is unbound first.
            // Afterwards the calling thread has no current context, even if it had another one
            // before.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
        // The display is left initialised: Mesa keeps one per process and hands the same one to
        // the next Create, and terminating it unloads the driver under memory it still owns.
    }
};

// Defined here because unique_ptr needs the complete Impl to delete it, and the header just
// declares that type.
OffscreenContext::~OffscreenContext() = default;

std::unique_ptr<OffscreenContext> OffscreenContext::Create(Engine::Platform::Size size, std::string& error)
{
    // Tested before any EGL work, since a renderbuffer with a zero side cannot give a complete
    // framebuffer.
    if (size.width <= 0 || size.height <= 0) {
        error = "offscreen size must be positive";
        return nullptr;
    }
    if (!epoxy_has_egl()) {
        error = "EGL is not installed (libEGL.so.1 not found)";
        return nullptr;
    }
    // With no display this asks for the client extensions, and gives null when EGL does not
    // support that query, so null is tested before the string is searched.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (clientExtensions == nullptr || !epoxy_extension_in_string(clientExtensions, "EGL_MESA_platform_surfaceless") ||
        !epoxy_extension_in_string(clientExtensions, "EGL_EXT_platform_base")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return nullptr;
    }

    // The constructor is private, out of make_unique's reach, hence the plain new.
    std::unique_ptr<OffscreenContext> offscreen(new OffscreenContext());
    offscreen->impl = std::make_unique<Impl>();
    offscreen->size = size;
    Impl& impl = *offscreen->impl;
    impl.display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (impl.display == EGL_NO_DISPLAY || eglInitialize(impl.display, &major, &minor) == EGL_FALSE) {
        impl.display = EGL_NO_DISPLAY;
        error = "EGL surfaceless display did not initialise";
        return nullptr;
    }
    // The bound API decides what eglCreateContext makes; EGL's default is OpenGL ES, so this has
    // to come before the context is created.
    if (eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) {
        error = "EGL cannot bind desktop OpenGL";
        return nullptr;
    }
    // A surface type of 0 asks for no kind of surface. Left out, EGL would default to configs that
    // can draw to windows, which a surfaceless display need not offer.
    const std::array<EGLint, 5> configAttributes{EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig also succeeds when nothing matches, so the count is tested as well as the
    // result.
    const bool haveConfig =
        eglChooseConfig(impl.display, configAttributes.data(), &config, 1, &configs) == EGL_TRUE && configs > 0;
    const std::array<EGLint, 7> contextAttributes{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                                  EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                                  EGL_NONE};
    // Mesa accepts a context without a config (EGL_KHR_no_config_context) when none matches.
    impl.context = eglCreateContext(impl.display, haveConfig ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                                    contextAttributes.data());
    if (impl.context == EGL_NO_CONTEXT) {
        error = "EGL could not create an OpenGL 3.3 core context";
        return nullptr;
    }
    if (eglMakeCurrent(impl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl.context) == EGL_FALSE) {
        error = "EGL could not make the surfaceless context current";
        return nullptr;
    }

    glGenFramebuffers(1, &impl.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, impl.framebuffer);
    glGenRenderbuffers(1, &impl.colour);
    glBindRenderbuffer(GL_RENDERBUFFER, impl.colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl.colour);
    glGenRenderbuffers(1, &impl.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, impl.depth);
    // Depth and stencil share one packed renderbuffer, attached below to both points at once.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.width, size.height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, impl.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "offscreen framebuffer is incomplete";
        return nullptr;
    }
    offscreen->MakeCurrent();
    return offscreen;
}

// Read and draw buffers are state of the bound framebuffer, so they are set after the bind.
void OffscreenContext::MakeCurrent()
{
    eglMakeCurrent(impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl->context);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
}

} // namespace Engine::Render
