/*
 * Draws the camera views of a SceneFrame, after an optional shadow map that all of them share.
 * Each view goes into a multisampled target and is resolved into a texture, which then either
 * serves the 2D pass as a render texture or is copied to the framebuffer that was bound on entry.
 * Mesh buffers and targets are made on first use and freed at the start of a later Draw. State
 * remembers the bound material and mesh to skip repeated calls, so code that changes GL state
 * behind their back must reset those pointers.
 */
#include "Engine/Render/GlScenePass.h"

#include "Engine/Render/GlProgram.h"
#include "Engine/Render/GlSceneShaders.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace Engine::Render {

namespace {

// The GL copy of one Mesh. A vertexArray of 0 marks an entry whose objects are not made yet, and
// revision tells which state of the mesh the buffers hold.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::uint64_t revision = 0;
};

// Views draw into the multisampled pair, whose renderbuffers cannot be sampled, and the result is
// resolved into resolveTexture. An msaaFramebuffer of 0 means nothing has been made.
struct Target {
    Engine::Platform::Size size;
    int samples = 0;
    GLuint msaaFramebuffer = 0;
    GLuint msaaColour = 0;
    GLuint msaaDepth = 0;
    GLuint resolveFramebuffer = 0;
    GLuint resolveTexture = 0;
};

// Initialise fills this struct by position, so the member order must match its list of names. A
// member added in one place only would shift the locations after it.
struct MeshUniforms {
    GLint model, normalMatrix, viewProjection, lightViewProjection, mainTexSt, heightRange;
    GLint mode, color, secondColor, emission, overlay, overlayPulse, outline, outlineFlashing, xrayColor, cutoff,
        alphaScale, gloss, texture, shadowMap, shadows, shadowStrength, shadowTexel;
    GLint toSun, sunColor, skyColor, groundColor, pointPosition, pointColor, pointCount, cameraPosition,
        cameraForward, orthographic, time;
};

// One item of the sorted transparent pass. The index points into the view's quads when quad is set
// and into its meshes otherwise.
struct Entry {
    int queue;
    float depth;
    bool quad;
    std::uint32_t index;
};

constexpr int ShadowMapSize = 2048;

} // namespace

// Holds the GL objects and per-frame data of the pass. Members starting at 0 or -1 get their
// values in Initialise.
struct GlScenePass::State {
    TextureStore& textures;
    TextureLookup lookup;
    GLuint meshProgram = 0;
    GLuint depthProgram = 0;
    GLuint postProgram = 0;
    MeshUniforms u{};
    GLint depthModel = -1, depthLightViewProjection = -1;
    GLint postScene = -1, postMode = -1, postProgress = -1, postRadial = -1, postAspect = -1;
    GLuint emptyArray = 0;
    GLuint quadArray = 0;
    GLuint quadVertices = 0;
    GLuint quadIndices = 0;
    // How many quads the index buffer covers at present; it only grows.
    std::size_t quadCapacity = 0;
    GLuint shadowFramebuffer = 0;
    GLuint shadowTexture = 0;
    int maxSamples = 1;
    // Keyed by serial and not by address, since a new mesh can take the address of a destroyed
    // one.
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<TextureId, Target> renderTargets;
    Target screen;
    // Per frame scratch, kept for its capacity.
    std::vector<Entry> entries;
    std::vector<std::uint32_t> opaque;
    std::vector<std::uint32_t> xray;
    std::vector<MeshVertex> quadScratch;
    // Written by DrawShadowMap and meaningful only while shadowsOn is set.
    Matrix4x4 lightViewProjection;
    bool shadowsOn = false;
    // Compared together with the revision, so editing a material between two draws makes
    // BindMaterial send it again.
    const Material* boundMaterial = nullptr;
    std::uint64_t boundMaterialRevision = 0;
    const Mesh* boundMesh = nullptr;
    bool flipped = false;

    State(TextureStore& store, TextureLookup textureLookup) : textures(store), lookup(std::move(textureLookup)) {}

    // Needs the context to be current. Names still 0 are ignored by GL, so a failed Initialise is
    // cleaned up as well.
    ~State()
    {
        for (auto& [serial, mesh] : meshes)
            FreeMesh(mesh);
        for (auto& [id, target] : renderTargets)
            FreeTarget(target);
        FreeTarget(screen);
        glDeleteFramebuffers(1, &shadowFramebuffer);
        glDeleteTextures(1, &shadowTexture);
        glDeleteBuffers(1, &quadVertices);
        glDeleteBuffers(1, &quadIndices);
        glDeleteVertexArrays(1, &quadArray);
        glDeleteVertexArrays(1, &emptyArray);
        glDeleteProgram(meshProgram);
        glDeleteProgram(depthProgram);
        glDeleteProgram(postProgram);
    }

    // Resetting the entry to zeros lets Upload treat it as new if it is used again.
    static void FreeMesh(GpuMesh& mesh)
    {
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        glDeleteVertexArrays(1, &mesh.vertexArray);
        mesh = {};
    }

    // Works on an empty target too, which EnsureTarget relies on when it makes one for the first
    // time.
    static void FreeTarget(Target& target)
    {
        glDeleteFramebuffers(1, &target.msaaFramebuffer);
        glDeleteRenderbuffers(1, &target.msaaColour);
        glDeleteRenderbuffers(1, &target.msaaDepth);
        glDeleteFramebuffers(1, &target.resolveFramebuffer);
        glDeleteTextures(1, &target.resolveTexture);
        target = {};
    }

    bool Initialise(std::string& error)
    {
        // Each program is linked only if the one before succeeded, so error keeps the first
        // failure and testing the last program covers all three.
        meshProgram = LinkGlProgram(SceneShaders::MeshVertexShader, SceneShaders::MeshFragmentShader, error);
        depthProgram = meshProgram != 0 ? LinkGlProgram(SceneShaders::DepthVertexShader, SceneShaders::DepthFragmentShader, error) : 0;
        postProgram = depthProgram != 0 ? LinkGlProgram(SceneShaders::PostVertexShader, SceneShaders::PostFragmentShader, error) : 0;
        if (postProgram == 0)
            return false;
        auto at = [this](const char* name) { return glGetUniformLocation(meshProgram, name); };
        u = {at("u_model"),        at("u_normalMatrix"),   at("u_viewProjection"), at("u_lightViewProjection"),
             at("u_mainTexSt"),    at("u_heightRange"),    at("u_mode"),           at("u_color"),
             at("u_secondColor"),  at("u_emission"),       at("u_overlay"),        at("u_overlayPulse"),
             at("u_outline"),      at("u_outlineFlashing"), at("u_xrayColor"),     at("u_cutoff"),
             at("u_alphaScale"),   at("u_gloss"),          at("u_texture"),        at("u_shadowMap"),
             at("u_shadows"),      at("u_shadowStrength"), at("u_shadowTexel"),    at("u_toSun"),
             at("u_sunColor"),     at("u_skyColor"),       at("u_groundColor"),    at("u_pointPosition"),
             at("u_pointColor"),   at("u_pointCount"),     at("u_cameraPosition"), at("u_cameraForward"),
             at("u_orthographic"), at("u_time")};
        // Samplers are tied to units once: 0 for the surface texture and 1 for the shadow map.
        // SetFrameUniforms and BindMaterial bind to these units.
        glUseProgram(meshProgram);
        glUniform1i(u.texture, 0);
        glUniform1i(u.shadowMap, 1);
        depthModel = glGetUniformLocation(depthProgram, "u_model");
        depthLightViewProjection = glGetUniformLocation(depthProgram, "u_lightViewProjection");
        postScene = glGetUniformLocation(postProgram, "u_scene");
        postMode = glGetUniformLocation(postProgram, "u_mode");
        postProgress = glGetUniformLocation(postProgram, "u_progress");
        postRadial = glGetUniformLocation(postProgram, "u_radial");
        postAspect = glGetUniformLocation(postProgram, "u_aspect");
        glUseProgram(postProgram);
        glUniform1i(postScene, 0);
        glUseProgram(0);

        // A core profile draws nothing without a vertex array bound, even when the shader takes no
        // attributes, as in the full-screen pass.
        glGenVertexArrays(1, &emptyArray);
        glGenVertexArrays(1, &quadArray);
        glGenBuffers(1, &quadVertices);
        glGenBuffers(1, &quadIndices);
        glBindVertexArray(quadArray);
        glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
        // The vertex array remembers this binding, so binding quadArray later brings its index
        // buffer along. The array buffer is captured by DescribeVertex instead.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
        DescribeVertex();
        glBindVertexArray(0);

        GLint samples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &samples);
        // At most four samples, and never more than the driver offers: a limit of 8 gives 4, a
        // limit of 2 gives 2.
        maxSamples = std::clamp(samples, 1, 4);

        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        // Sixteen bits of depth over the casters' short orthographic range separate them well
        // enough, and halve what a software rasteriser keeps of the map.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, ShadowMapSize, ShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A shadow sampler then returns whether the reference depth is at most the stored one, not
        // the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        // The context's own framebuffer (an offscreen target's, say) stays bound afterwards.
        GLint drawBinding = 0;
        // Reading and drawing can be bound to different framebuffers, so both are saved.
        GLint readBinding = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
        glGenFramebuffers(1, &shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // The framebuffer has depth only. Without these two calls it would count as incomplete in
        // GL 3.3 for lack of a colour attachment.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Restored before the check of the result, so the failing path leaves the bindings as they
        // were too.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawBinding));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
        if (!complete) {
            error = "the shadow map framebuffer is incomplete";
            return false;
        }
        return true;
    }

    // Writes into the vertex array bound at the time and ties it to the array buffer bound at the
    // time, so callers bind both first.
    static void DescribeVertex()
    {
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(3);
        // The colour bytes are normalised on the way to the shader: 255 arrives as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, mask)));
    }

    // Pictures of render textures the store no longer has.
    void ReleaseDeadTargets()
    {
        for (auto it = renderTargets.begin(); it != renderTargets.end();) {
            if (textures.IsRenderTexture(it->first)) {
                ++it;
                continue;
            }
            FreeTarget(it->second);
            // erase gives the entry after the removed one, so the loop advances by itself only
            // when it keeps an entry.
            it = renderTargets.erase(it);
        }
    }

    void ReleaseDeadMeshes()
    {
        // The list is shared through the reference and emptied below. Doing this inside Draw means
        // the GL objects are deleted while the context is current.
        auto& released = Mesh::ReleasedSerials();
        for (const std::uint64_t serial : released)
            if (const auto it = meshes.find(serial); it != meshes.end()) {
                FreeMesh(it->second);
                meshes.erase(it);
            }
        released.clear();
    }

    // Brings the GL copy up to date and leaves its vertex array bound, which DrawShadowMap depends
    // on. Gives null for a mesh without vertices or indices. The pointer stays good when the map
    // grows, but not once the entry is erased.
    GpuMesh* Upload(const Mesh& mesh)
    {
        if (mesh.vertices.empty() || mesh.indices.empty())
            return nullptr;
        GpuMesh& gpu = meshes[mesh.Serial()];
        if (gpu.vertexArray == 0) {
            glGenVertexArrays(1, &gpu.vertexArray);
            glGenBuffers(1, &gpu.vertexBuffer);
            glGenBuffers(1, &gpu.indexBuffer);
            // The vertex array comes first, so that the index buffer and the attributes are
            // recorded in it.
            glBindVertexArray(gpu.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
            DescribeVertex();
        } else {
            glBindVertexArray(gpu.vertexArray);
        }
        if (gpu.revision != mesh.Revision()) {
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                         mesh.vertices.data(), GL_STATIC_DRAW);
            // No bind is needed for the indices, as the vertex array bound above carries their
            // buffer.
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                         mesh.indices.data(), GL_STATIC_DRAW);
            gpu.revision = mesh.Revision();
        }
        return &gpu;
    }

    // Rebuilds the target only when the size changes. It leaves other framebuffers and textures
    // bound, so DrawView binds what it needs afterwards.
    void EnsureTarget(Target& target, Engine::Platform::Size size)
    {
        if (target.msaaFramebuffer != 0 && target.size == size)
            return;
        FreeTarget(target);
        target.size = size;
        target.samples = maxSamples;
        glGenRenderbuffers(1, &target.msaaColour);
        glBindRenderbuffer(GL_RENDERBUFFER, target.msaaColour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, target.samples, GL_RGBA8, size.width, size.height);
        glGenRenderbuffers(1, &target.msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.msaaDepth);
        // The depth buffer needs the same number of samples as the colour buffer, or the
        // framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, target.samples, GL_DEPTH_COMPONENT24, size.width, size.height);
        glGenFramebuffers(1, &target.msaaFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.msaaFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.msaaColour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.msaaDepth);

        glGenTextures(1, &target.resolveTexture);
        glBindTexture(GL_TEXTURE_2D, target.resolveTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &target.resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.resolveFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.resolveTexture, 0);
    }

    // The sun's view over every shadow caster of the frame.
    void DrawShadowMap(const SceneFrame& frame)
    {
        // Cleared first, so each early return below leaves the views without shadows instead of
        // using an old map.
        shadowsOn = false;
        if (!frame.hasSun || !frame.sun.shadows || frame.sun.shadowStrength <= 0)
            return;
        bool any = false;
        Bounds casters;
        // Casters of all the views are gathered, since the frame has a single map.
        for (std::size_t v = 0; v < frame.ViewCount(); ++v)
            for (const MeshDraw& draw : frame.View(v).meshes) {
                // The drawing loop below repeats this test. If the two differ, a caster can be
                // drawn that the projection was not fitted to.
                if (!draw.castShadows || draw.mesh == nullptr || draw.material == nullptr ||
                    draw.material->IsTransparent())
                    continue;
                const Bounds world = draw.mesh->GetBounds().Transformed(draw.model);
                // The first caster replaces the default box; encapsulating it would pull that box
                // into the result.
                if (!any)
                    casters = world;
                else
                    casters.Encapsulate(world);
                any = true;
            }
        if (!any)
            return;
        const Vector3 direction = frame.sun.direction.Normalized();
        // A sun shining almost straight up or down is nearly parallel to the up vector, which
        // would leave the rotation undefined, so forward takes its place.
        const Quaternion rotation = Quaternion::LookRotation(direction, std::abs(direction.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
        // The length of the extents reaches the farthest corner. Extents of (3, 0, 4) give 5, so
        // the radius is 5.5, the eye stands 6.5 before the centre and the nearest corner is at
        // least 1.5 in front of it.
        const float radius = casters.extents.Length() + 0.5f;
        const Vector3 eye = casters.center - direction * (radius + 1.0f);
        const Matrix4x4 view = Matrix4x4::View(eye, rotation);
        // The box's corners are symmetric about its centre, so a centred projection fits them.
        float halfWidth = 0.1f;
        // Starting above zero keeps the division below defined when the casters are flat or a
        // single point.
        float halfHeight = 0.1f;
        const Vector3 centreInView = view.MultiplyPoint3x4(casters.center);
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the number choose the signs, so corner 5 is +x, -y, +z.
            const Vector3 offset{(corner & 1) ? casters.extents.x : -casters.extents.x,
                                 (corner & 2) ? casters.extents.y : -casters.extents.y,
                                 (corner & 4) ? casters.extents.z : -casters.extents.z};
            // Measured from the centre, which lies on the view's axis because the eye was moved
            // back along it.
            const Vector3 p = view.MultiplyPoint3x4(casters.center + offset) - centreInView;
            halfWidth = std::max(halfWidth, std::abs(p.x));
            halfHeight = std::max(halfHeight, std::abs(p.y));
        }
        // Far enough for the ground under the casters to receive their shadows.
        const Matrix4x4 projection = Matrix4x4::Orthographic(halfHeight, halfWidth / halfHeight, 0.0f, 2.0f * radius + 60.0f);
        // Kept in State because SetFrameUniforms sends the same matrix to the mesh shader; the
        // lookup must match the map.
        lightViewProjection = projection * view;

        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glViewport(0, 0, ShadowMapSize, ShadowMapSize);
        // glClear obeys the depth mask, so writing has to be on before the map is cleared.
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Both sides of a surface write depth, so the winding of a caster does not matter here.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The constant part counts steps of the map's depth: 3 steps of 24 bits, the bias the
        // shadows were tuned with, are 3/256 steps of the 16-bit map.
        glPolygonOffset(1.5f, 3.0f / 256.0f);
        glUseProgram(depthProgram);
        glUniformMatrix4fv(depthLightViewProjection, 1, GL_FALSE, lightViewProjection.m.data());
        for (std::size_t v = 0; v < frame.ViewCount(); ++v) {
            // A mesh seen by two cameras is drawn into the map once per camera: harmless.
            for (const MeshDraw& draw : frame.View(v).meshes) {
                if (!draw.castShadows || draw.mesh == nullptr || draw.material == nullptr ||
                    draw.material->IsTransparent())
                    continue;
                // Binds the mesh's vertex array as well, so none is bound explicitly in this loop.
                const GpuMesh* gpu = Upload(*draw.mesh);
                if (gpu == nullptr)
                    continue;
                const SubMesh sub = draw.mesh->GetSubMesh(draw.subMesh);
                if (sub.indexCount == 0)
                    continue;
                glUniformMatrix4fv(depthModel, 1, GL_FALSE, draw.model.m.data());
                // With an index buffer bound, the pointer is an offset in bytes: a firstIndex of
                // 300 becomes 1200.
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sub.firstIndex) * sizeof(std::uint32_t)));
            }
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
        // Set only once the map is filled, and read by the views that follow.
        shadowsOn = true;
    }

    // Sends what stays the same for a whole view, and must run before the first BindMaterial of
    // that view.
    void SetFrameUniforms(const SceneFrame& frame, const CameraView& view, const Matrix4x4& viewProjection)
    {
        glUseProgram(meshProgram);
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m.data());
        glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, lightViewProjection.m.data());
        glUniform1i(u.shadows, shadowsOn ? 1 : 0);
        glUniform1f(u.shadowStrength, frame.sun.shadowStrength);
        glUniform2f(u.shadowTexel, 1.0f / ShadowMapSize, 1.0f / ShadowMapSize);
        // Raises a colour to the power 2.2 to make it linear before the intensity is applied: 0.5
        // at intensity 2 gives about 0.44. Negative values are cut to 0, as their power would not
        // be a number.
        auto linear = [](float c, float intensity) { return std::pow(std::max(c, 0.0f), 2.2f) * intensity; };
        if (frame.hasSun) {
            // The frame stores the way the light travels, the shader wants the way back to the
            // sun.
            const Vector3 toSun = -frame.sun.direction.Normalized();
            glUniform3f(u.toSun, toSun.x, toSun.y, toSun.z);
            glUniform3f(u.sunColor, linear(frame.sun.color.r, frame.sun.intensity), linear(frame.sun.color.g, frame.sun.intensity),
                        linear(frame.sun.color.b, frame.sun.intensity));
        } else {
            // Without a sun the light is black, but the direction remains a unit vector.
            glUniform3f(u.toSun, 0, 1, 0);
            glUniform3f(u.sunColor, 0, 0, 0);
        }
        glUniform3f(u.skyColor, linear(frame.ambientSky.r, 1), linear(frame.ambientSky.g, 1), linear(frame.ambientSky.b, 1));
        glUniform3f(u.groundColor, linear(frame.ambientGround.r, 1), linear(frame.ambientGround.g, 1),
                    linear(frame.ambientGround.b, 1));
        std::array<float, 4 * MaxPointLights> positions{};
        std::array<float, 3 * MaxPointLights> colours{};
        // The limit keeps the indices below inside the two arrays, whatever count the frame
        // states.
        const int points = std::clamp(frame.pointLightCount, 0, MaxPointLights);
        for (int i = 0; i < points; ++i) {
            const PointLight& p = frame.pointLights[static_cast<std::size_t>(i)];
            const auto k = static_cast<std::size_t>(i);
            positions[k * 4] = p.position.x;
            positions[k * 4 + 1] = p.position.y;
            positions[k * 4 + 2] = p.position.z;
            // The fourth component carries the range, held above zero.
            positions[k * 4 + 3] = std::max(p.range, 0.01f);
            colours[k * 3] = linear(p.color.r, p.intensity);
            colours[k * 3 + 1] = linear(p.color.g, p.intensity);
            colours[k * 3 + 2] = linear(p.color.b, p.intensity);
        }
        // The whole arrays are sent, so slots beyond the count hold zeros and not the lights of an
        // earlier view.
        glUniform4fv(u.pointPosition, MaxPointLights, positions.data());
        glUniform3fv(u.pointColor, MaxPointLights, colours.data());
        glUniform1i(u.pointCount, points);
        glUniform3f(u.cameraPosition, view.position.x, view.position.y, view.position.z);
        const Vector3 forward = view.forward.Normalized();
        glUniform3f(u.cameraForward, forward.x, forward.y, forward.z);
        glUniform1i(u.orthographic, view.orthographic ? 1 : 0);
        glUniform1f(u.time, frame.time);
        // The shadow map goes on unit 1, then unit 0 is made active again because BindMaterial
        // binds its texture without choosing a unit.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glActiveTexture(GL_TEXTURE0);
        // The end of a view and the 2D pass change blending, culling and textures, so nothing
        // remembered from before can be trusted.
        boundMaterial = nullptr;
        boundMesh = nullptr;
    }

    // Sends a material's uniforms, texture and blend, cull and depth state. The time is not part
    // of the check for a repeat, which holds because it is the same for the whole frame and
    // SetFrameUniforms clears the memory for each view.
    void BindMaterial(const Material& material, float time)
    {
        if (boundMaterial == &material && boundMaterialRevision == material.Revision())
            return;
        boundMaterial = &material;
        boundMaterialRevision = material.Revision();
        const auto& ids = Material::Ids();
        auto colour = [&material](GLint location, int id) {
            const Color c = material.GetColor(id);
            glUniform4f(location, c.r, c.g, c.b, c.a);
        };
        glUniform1i(u.mode, material.shader == Shader::Unlit ? 1 : 0);
        colour(u.color, ids.Color);
        // Without a second colour the first is sent twice, so the uniform never keeps the value of
        // another material.
        if (material.HasProperty(ids.SecondColor))
            colour(u.secondColor, ids.SecondColor);
        else
            colour(u.secondColor, ids.Color);
        colour(u.emission, ids.EmissionColor);
        colour(u.overlay, ids.OverlayColor);
        glUniform1f(u.overlayPulse, material.GetFloat(ids.OverlayPulse));
        colour(u.outline, ids.OutlineColor);
        glUniform1f(u.outlineFlashing, material.GetFloat(ids.OutlineFlashing));
        colour(u.xrayColor, ids.XRayColor);
        // A value of -1 lies outside the range 0 to 1 and so marks a material that has no cutoff.
        glUniform1f(u.cutoff, material.HasProperty(ids.CutoffHeight) ? std::clamp(material.GetFloat(ids.CutoffHeight), 0.0f, 1.0f) : -1.0f);
        float alpha = 1;
        // Fades in from the start time: start 10, duration 2 and time 11 give 0.5. A duration of 0
        // or less switches from 0 to 1 at the start, and a material without a start time stays at
        // 1.
        if (material.HasProperty(ids.StartTime)) {
            const float duration = material.GetFloat(ids.Duration);
            const float elapsed = time - material.GetFloat(ids.StartTime);
            alpha = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : (elapsed >= 0 ? 1.0f : 0.0f);
        }
        glUniform1f(u.alphaScale, alpha);
        glUniform1f(u.gloss, std::clamp(material.GetFloat(ids.Glossiness), 0.0f, 1.0f));
        const Vector4 st = material.GetVector(ids.MainTexSt);
        glUniform4f(u.mainTexSt, st.x, st.y, st.z, st.w);
        // The lookup may upload a texture and bind it on the way. It runs before this bind, so the
        // right one ends up bound.
        glBindTexture(GL_TEXTURE_2D, lookup(material.GetMainTexture()));

        switch (material.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::AlphaBlend:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        }
        if (material.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // Opaque materials write depth in any case; transparent ones do so only when zWrite asks
        // for it.
        glDepthMask(!material.IsTransparent() || material.zWrite ? GL_TRUE : GL_FALSE);
        if (material.depthOffset != 0) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // The sign is turned, so a positive depthOffset pulls the surface towards the camera
            // and lets it win over a coplanar one.
            glPolygonOffset(-material.depthOffset, -material.depthOffset);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }

    // Expects the material to be bound and the mesh not to be null. Setup that depends only on the
    // mesh is skipped while the same mesh repeats.
    void DrawMesh(const MeshDraw& draw)
    {
        const GpuMesh* gpu = Upload(*draw.mesh);
        if (gpu == nullptr)
            return;
        const SubMesh sub = draw.mesh->GetSubMesh(draw.subMesh);
        if (sub.indexCount == 0)
            return;
        if (boundMesh != draw.mesh) {
            glBindVertexArray(gpu->vertexArray);
            boundMesh = draw.mesh;
            const Bounds& b = draw.mesh->GetBounds();
            const float height = b.extents.y * 2.0f;
            // Sends the lowest y and one over the height: a centre of 1 with an extent of 2 gives
            // -1 and 0.25. A flat mesh sends 0 to avoid dividing by zero.
            glUniform2f(u.heightRange, b.center.y - b.extents.y, height > 1e-6f ? 1.0f / height : 0.0f);
        }
        glUniformMatrix4fv(u.model, 1, GL_FALSE, draw.model.m.data());
        const auto normal = draw.model.NormalMatrix();
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal.data());
        // Written for each draw, because the mesh before may have had a different receiveShadows.
        glUniform1i(u.shadows, shadowsOn && draw.receiveShadows ? 1 : 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sub.firstIndex) * sizeof(std::uint32_t)));
    }

    static bool Drawable(const MeshDraw& draw) { return draw.mesh != nullptr && draw.material != nullptr; }

    // Distance along the view direction, negative behind the camera. The result is only compared
    // with others of the same view, so the length of forward does not matter.
    static float DepthOf(const CameraView& view, Vector3 point)
    {
        return Vector3::Dot(point - view.position, view.forward);
    }

    // Quads are written in the order they will be drawn, so each run of one material is a single
    // draw call.
    void UploadQuads(const CameraView& view)
    {
        // Reads the order of entries, so it must run after they are sorted; DrawView counts
        // through the buffer in that same order.
        quadScratch.clear();
        for (const Entry& e : entries) {
            if (!e.quad)
                continue;
            const WorldQuad& q = view.quads[e.index];
            // The corners run around the quad, so 1 and 3 are the neighbours of corner 0 and their
            // edges span its plane.
            const Vector3 normal = Vector3::Cross(q.corners[1] - q.corners[0], q.corners[3] - q.corners[0]).Normalized();
            // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128. The clamp comes first, as a
            // value above 1 would not fit in a byte.
            const Engine::Core::Color32 c{static_cast<std::uint8_t>(std::clamp(q.color.r, 0.0f, 1.0f) * 255.0f + 0.5f),
                                          static_cast<std::uint8_t>(std::clamp(q.color.g, 0.0f, 1.0f) * 255.0f + 0.5f),
                                          static_cast<std::uint8_t>(std::clamp(q.color.b, 0.0f, 1.0f) * 255.0f + 0.5f),
                                          static_cast<std::uint8_t>(std::clamp(q.color.a, 0.0f, 1.0f) * 255.0f + 0.5f)};
            // Listed in the same order around the quad as its corners.
            const std::array<Vector2, 4> uv{Vector2{q.uv.x, q.uv.y}, Vector2{q.uv.x + q.uv.width, q.uv.y},
                                            Vector2{q.uv.x + q.uv.width, q.uv.y + q.uv.height},
                                            Vector2{q.uv.x, q.uv.y + q.uv.height}};
            for (int k = 0; k < 4; ++k)
                quadScratch.push_back({q.corners[static_cast<std::size_t>(k)], normal, uv[static_cast<std::size_t>(k)], c, 0});
        }
        if (quadScratch.empty())
            return;
        const std::size_t quads = quadScratch.size() / 4;
        glBindVertexArray(quadArray);
        glBindBuffer(GL_ARRAY_BUFFER, quadVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadScratch.size() * sizeof(MeshVertex)), quadScratch.data(),
                     GL_STREAM_DRAW);
        // At least doubles when it grows, so a slowly rising count rarely rebuilds the indices: 10
        // quads at a capacity of 8 make it 16. The upload reaches the right buffer because
        // quadArray is bound.
        if (quads > quadCapacity) {
            quadCapacity = std::max<std::size_t>(quads, quadCapacity * 2);
            std::vector<std::uint32_t> indices;
            indices.reserve(quadCapacity * 6);
            for (std::uint32_t i = 0; i < quadCapacity; ++i)
                for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u})
                    indices.push_back(i * 4 + k);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
        }
        // Another vertex array is bound now, so the remembered mesh no longer holds.
        boundMesh = nullptr;
    }

    // Draws opaque meshes, then x-ray ones, then transparent meshes and quads, and resolves the
    // result. Views without a render texture continue to destination, the framebuffer Draw found
    // bound.
    void DrawView(const SceneFrame& frame, const CameraView& view, GLint destination, Engine::Platform::Size frameSize)
    {
        if (view.size.width <= 0 || view.size.height <= 0)
            return;
        Target* target = nullptr;
        if (view.target == NoTexture) {
            target = &screen;
        } else {
            // Tested before the map is indexed, which would otherwise make an entry for an unknown
            // id.
            if (!textures.IsRenderTexture(view.target))
                return;
            target = &renderTargets[view.target];
        }
        EnsureTarget(*target, view.size);
        // Render textures are drawn upside down, so their first row is the picture's top, like
        // every other texture the 2D pass samples.
        flipped = view.target != NoTexture;
        Matrix4x4 projection = view.projection;
        if (flipped) {
            Matrix4x4 flip;
            // Negating the second row mirrors y after projection, which turns the picture over
            // without touching the view matrix.
            flip.At(1, 1) = -1;
            projection = flip * projection;
        }
        const Matrix4x4 viewProjection = projection * view.view;

        glBindFramebuffer(GL_FRAMEBUFFER, target->msaaFramebuffer);
        glViewport(0, 0, view.size.width, view.size.height);
        glDisable(GL_SCISSOR_TEST);
        // Clearing obeys the scissor test and the write masks, so all of them are opened up first.
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        GLbitfield clear = 0;
        if (view.clearColor) {
            glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (view.clearDepth)
            clear |= GL_DEPTH_BUFFER_BIT;
        if (clear != 0)
            glClear(clear);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Front faces are clockwise in the scene. Mirroring y reverses the winding, so without the
        // switch culling would remove the front sides.
        glFrontFace(flipped ? GL_CCW : GL_CW);
        glCullFace(GL_BACK);
        SetFrameUniforms(frame, view, viewProjection);

        // Opaque: by queue, then material and mesh so state changes stay few. X-ray materials come
        // last: their silhouettes must test against everything else's depth.
        opaque.clear();
        xray.clear();
        entries.clear();
        const int xrayId = Material::Ids().XRay;
        for (std::uint32_t i = 0; i < view.meshes.size(); ++i) {
            const MeshDraw& draw = view.meshes[i];
            // Drops entries without a mesh or material here, because the sorting and drawing below
            // dereference both.
            if (!Drawable(draw))
                continue;
            if (draw.material->IsTransparent()) {
                // A transparent mesh is placed by the depth of its bounds' centre, so it is sorted
                // as a whole and not per triangle.
                entries.push_back({draw.material->RenderQueue(),
                                   DepthOf(view, draw.model.MultiplyPoint3x4(draw.mesh->GetBounds().center)), false, i});
            } else if (draw.material->GetFloat(xrayId) > 0) {
                xray.push_back(i);
            } else {
                opaque.push_back(i);
            }
        }
        // Comparing addresses merely puts equal materials and meshes side by side; the order among
        // different ones carries no meaning.
        std::sort(opaque.begin(), opaque.end(), [&view](std::uint32_t a, std::uint32_t b) {
            const MeshDraw& x = view.meshes[a];
            const MeshDraw& y = view.meshes[b];
            if (x.material->RenderQueue() != y.material->RenderQueue())
                return x.material->RenderQueue() < y.material->RenderQueue();
            if (x.material != y.material)
                return x.material < y.material;
            return x.mesh < y.mesh;
        });
        for (const std::uint32_t i : opaque) {
            BindMaterial(*view.meshes[i].material, frame.time);
            DrawMesh(view.meshes[i]);
        }
        if (!xray.empty()) {
            // Silhouettes where something else stands in front, then the parts themselves.
            glDepthFunc(GL_GREATER);
            // Silhouettes write no depth, so the parts can still pass the normal test in the
            // second loop.
            glDepthMask(GL_FALSE);
            for (const std::uint32_t i : xray) {
                BindMaterial(*view.meshes[i].material, frame.time);
                // BindMaterial has just set the mask and blending for the material's normal look,
                // so they are set again for the silhouette.
                glDepthFunc(GL_GREATER);
                glDepthMask(GL_FALSE);
                glEnable(GL_BLEND);
                // Blends the colour but keeps the alpha already in the target.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                // Mode 2 overrides the 0 or 1 that BindMaterial wrote.
                glUniform1i(u.mode, 2);
                DrawMesh(view.meshes[i]);
                // Mode, mask and blending no longer match the material, so it is forgotten and the
                // next BindMaterial sends them anew.
                boundMaterial = nullptr;
            }
            // Back to the normal test; BindMaterial in the loop below restores the depth mask and
            // blending.
            glDepthFunc(GL_LEQUAL);
            for (const std::uint32_t i : xray) {
                BindMaterial(*view.meshes[i].material, frame.time);
                DrawMesh(view.meshes[i]);
            }
        }

        // Transparent meshes and quads together, far to near.
        for (std::uint32_t i = 0; i < view.quads.size(); ++i) {
            const WorldQuad& q = view.quads[i];
            if (q.material == nullptr)
                continue;
            // The middle of a diagonal serves as the quad's centre.
            const Vector3 centre = (q.corners[0] + q.corners[2]) * 0.5f;
            entries.push_back({q.material->RenderQueue(), DepthOf(view, centre), true, i});
        }
        // A stable sort keeps equal depths in the order they were added, meshes before quads, so
        // overlapping items do not swap from frame to frame.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.queue != b.queue)
                return a.queue < b.queue;
            return a.depth > b.depth;
        });
        UploadQuads(view);
        // Counts the quads already drawn, which is the position in the buffer UploadQuads filled.
        // After a run of 3 the next one starts at index 18, byte 72.
        std::size_t quadCursor = 0;
        for (std::size_t k = 0; k < entries.size();) {
            const Entry& e = entries[k];
            if (!e.quad) {
                BindMaterial(*view.meshes[e.index].material, frame.time);
                DrawMesh(view.meshes[e.index]);
                ++k;
                continue;
            }
            const Material* material = view.quads[e.index].material;
            const TextureId texture = view.quads[e.index].texture;
            std::size_t run = 1;
            // A run ends at a mesh, another material or another texture, so quads split by a mesh
            // take two draws.
            while (k + run < entries.size() && entries[k + run].quad &&
                   view.quads[entries[k + run].index].material == material && view.quads[entries[k + run].index].texture == texture)
                ++run;
            glBindVertexArray(quadArray);
            boundMesh = nullptr;
            BindMaterial(*material, frame.time);
            // The quad's own texture replaces the main texture that BindMaterial has just bound.
            if (texture != NoTexture)
                glBindTexture(GL_TEXTURE_2D, lookup(texture));
            // The corners are already in world space, so they need no model matrix.
            const Matrix4x4 identity;
            glUniformMatrix4fv(u.model, 1, GL_FALSE, identity.m.data());
            const std::array<float, 9> normal{1, 0, 0, 0, 1, 0, 0, 0, 1};
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal.data());
            glUniform2f(u.heightRange, 0, 0);
            glUniform1i(u.shadows, 0);
            // Sprites and particles are seen from either side.
            glDisable(GL_CULL_FACE);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(quadCursor * 6 * sizeof(std::uint32_t)));
            quadCursor += run;
            k += run;
            // Culling, and perhaps the texture, differ from what the material asks for, so it must
            // be bound afresh if it comes next.
            boundMaterial = nullptr;
        }
        glBindVertexArray(0);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // The last material may have switched depth writing off, which would also stop later depth
        // clears.
        glDepthMask(GL_TRUE);

        // Resolve the samples.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target->msaaFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->resolveFramebuffer);
        // Resolving samples requires equal rectangles on both sides, which EnsureTarget provides
        // by sizing both for the view.
        glBlitFramebuffer(0, 0, view.size.width, view.size.height, 0, 0, view.size.width, view.size.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // A render texture is finished here: RenderTextureName hands out the resolved texture.
        if (view.target != NoTexture)
            return;

        // Onto the frame, through the view's full-screen pass.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(destination));
        // The whole frame is covered, so a view of another size is stretched to it.
        glViewport(0, 0, frameSize.width, frameSize.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(postProgram);
        glBindVertexArray(emptyArray);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, target->resolveTexture);
        const Material* post = view.postEffect;
        if (post != nullptr && post->shader == Shader::BlackAndWhite) {
            const auto& ids = Material::Ids();
            const float duration = post->GetFloat(ids.Duration);
            const float elapsed = frame.time - post->GetFloat(ids.StartTime);
            glUniform1i(postMode, 1);
            // The progress is not clamped here: start 4, duration 2 and time 5 give 0.5, and a
            // later time can pass 1. A duration of 0 or less jumps from 0 to 1.
            glUniform1f(postProgress, duration > 0 ? elapsed / duration : (elapsed >= 0 ? 1.0f : 0.0f));
            glUniform1f(postRadial, post->GetFloat(ids.Radial));
            glUniform1f(postAspect, static_cast<float>(view.size.width) / static_cast<float>(view.size.height));
        } else {
            glUniform1i(postMode, 0);
        }
        // The bound array supplies no attributes, so the vertex shader has to place the three
        // corners itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    // Saves the caller's framebuffers and viewport, draws, and puts them back. The context must be
    // current and Initialise must have succeeded.
    void Draw(const SceneFrame& frame)
    {
        if (frame.ViewCount() == 0)
            return;
        GLint destination = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &destination);
        GLint readBinding = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
        // The viewport set for the frame tells how large the destination is, and it is read before
        // the passes below replace it.
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const Engine::Platform::Size frameSize{viewport[2], viewport[3]};
        ReleaseDeadMeshes();
        ReleaseDeadTargets();
        // Comes before the views, since they read the matrix and the shadowsOn flag it leaves
        // behind.
        DrawShadowMap(frame);
        for (std::size_t v = 0; v < frame.ViewCount(); ++v)
            DrawView(frame, frame.View(v), destination, frameSize);
        // Leave the state as the 2D pass expects it.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(destination));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
        // Counter-clockwise is GL's own default, put back after the clockwise setting of the
        // views.
        glFrontFace(GL_CCW);
        glActiveTexture(GL_TEXTURE0);
        glUseProgram(0);
    }
};

GlScenePass::GlScenePass(TextureStore& textures, TextureLookup lookup)
    : state(std::make_unique<State>(textures, std::move(lookup)))
{
}

// Defined here because destroying the owned State needs its full definition.
GlScenePass::~GlScenePass() = default;

bool GlScenePass::Initialise(std::string& error) { return state->Initialise(error); }

void GlScenePass::Draw(const SceneFrame& frame) { state->Draw(frame); }

// Gives 0 until a view has been drawn into the texture. The name changes when that view changes
// size, so it should be asked for anew and not kept.
unsigned GlScenePass::RenderTextureName(TextureId id) const
{
    const auto it = state->renderTargets.find(id);
    return it == state->renderTargets.end() ? 0u : it->second.resolveTexture;
}

} // namespace Engine::Render
