// The OpenGL 3.3 core backend of Renderer: one shader draws every quad kind of a DrawList, batched
// by texture, clip rectangle and material (whose "_OffsetX" and "_OffsetY" it reads).

#include "Engine/Render/Renderer.h"

#include "Engine/Render/GlProgram.h"
#include "Engine/Render/GlScenePass.h"
#include "Engine/Render/Material.h"

#include "Engine/Text/GlyphAtlas.h"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace Engine::Render {

namespace {

// Pixel coordinates with y down become clip coordinates with y up. At a viewport 1280 wide, x =
// 320 gives -0.5, and y = 0 gives 1, the top edge.
constexpr const char* VertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_local;  // xy: 0..1 inside the quad, zw: quad size in pixels
layout(location = 4) in vec4 a_shape;  // radius, border, fill mode, fill amount
layout(location = 5) in vec2 a_fill;   // fill origin, clockwise
uniform vec2 u_viewport;
// The batch's material: texture coordinates scroll by this much (textures wrap by repeating).
uniform float _OffsetX;
uniform float _OffsetY;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_local;
out vec4 v_shape;
out vec2 v_fill;
void main() {
    v_uv = a_uv + vec2(_OffsetX, _OffsetY);
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_fill = a_fill;
    gl_Position = vec4(a_position.x / u_viewport.x * 2.0 - 1.0, 1.0 - a_position.y / u_viewport.y * 2.0, 0.0, 1.0);
}
)";

// RoundedBox gives a signed distance in pixels, negative inside, and coverage fades over one pixel
// around the edge: -0.5 is full, 0 is half, 0.5 is none. A border of 2 fades out again at 2 pixels
// inside. The mode and origin numbers are the values of FillMode and FillOrigin, so reordering
// those enums breaks the fills. For a radial fill of 0.25 from the top, clockwise, a point
// straight right of the centre has swept 0.25 of a turn and marks the end of the kept part.
constexpr const char* FragmentShader = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec4 v_local;
in vec4 v_shape;
in vec2 v_fill;
uniform sampler2D u_texture;
out vec4 o_color;
const float TAU = 6.28318530718;
float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec4 color = texture(u_texture, v_uv) * v_color;
    vec2 size = v_local.zw;
    float radius = min(v_shape.x, 0.5 * min(size.x, size.y));
    float border = v_shape.y;
    if (radius > 0.0 || border > 0.0) {
        float d = RoundedBox((v_local.xy - 0.5) * size, 0.5 * size, radius);
        float coverage = clamp(0.5 - d, 0.0, 1.0);
        if (border > 0.0)
            coverage *= clamp(0.5 + d + border, 0.0, 1.0);
        color.a *= coverage;
    }
    int mode = int(v_shape.z + 0.5);
    float amount = v_shape.w;
    int origin = int(v_fill.x + 0.5);
    if (mode == 1) {
        float t = origin == 1 ? 1.0 - v_local.x : v_local.x;
        if (t > amount) discard;
    } else if (mode == 2) {
        float t = origin == 3 ? v_local.y : 1.0 - v_local.y;
        if (t > amount) discard;
    } else if (mode == 3 && amount < 1.0) {
        vec2 d = v_local.xy - 0.5;
        float angle = atan(d.x, -d.y);  // 0 at the top, growing clockwise on screen
        float start = origin == 3 ? 0.0 : origin == 1 ? 0.25 * TAU : origin == 2 ? 0.5 * TAU : 0.75 * TAU;
        float swept = angle - start;
        if (v_fill.y < 0.5) swept = -swept;
        swept = mod(swept, TAU);
        if (swept > amount * TAU) discard;
    }
    if (color.a <= 0.0) discard;
    o_color = color;
}
)";

// The field order is the buffer layout: 18 floats without padding, which the attribute offsets in
// Initialise count in floats. A new field needs its offset, its shader input and the copy in
// DrawBatch changed together.
struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float localX, localY, width, height;
    float radius, border, mode, amount;
    float origin, clockwise;
};

// The index buffer is filled once for this many quads, so Draw must split any longer run.
constexpr std::size_t QuadsPerBatch = 4096;

// Initialise must succeed before any drawing, and a GL context has to be current from then until
// destruction. BeginFrame records the size that Draw and ReadPixels rely on.
class GlRenderer final : public Renderer {
public:
    // Makes no GL calls. The scene pass keeps a callback holding this object's address, so the
    // renderer must stay where it was built.
    GlRenderer(TextureStore& store, Engine::Text::GlyphAtlas& glyphs)
        : textures(store), atlas(glyphs), scene(store, [this](TextureId id) { return TextureFor(id); })
    {
    }

    // GL ignores the name 0 in these calls, so this also cleans up after an Initialise that
    // stopped halfway.
    ~GlRenderer() override
    {
        for (auto& [id, texture] : uploaded)
            glDeleteTextures(1, &texture.name);
        glDeleteTextures(1, &white);
        glDeleteTextures(1, &atlasTexture);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
    }

    bool Initialise(std::string& error)
    {
        // The version is ten times the major number plus the minor one, so 3.3 is 33 and 4.1 is
        // 41.
        if (epoxy_gl_version() < 33) {
            error = "OpenGL 3.3 is needed, the context gives " + std::to_string(epoxy_gl_version());
            return false;
        }
        program = LinkGlProgram(VertexShader, FragmentShader, error);
        if (program == 0)
            return false;
        viewportUniform = glGetUniformLocation(program, "u_viewport");
        offsetXUniform = glGetUniformLocation(program, "_OffsetX");
        offsetYUniform = glGetUniformLocation(program, "_OffsetY");
        glUseProgram(program);
        // A uniform is set on the program in use, hence glUseProgram first. The sampler stays on
        // unit 0, the unit Draw selects.
        glUniform1i(glGetUniformLocation(program, "u_texture"), 0);

        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        // Two triangles share the diagonal of each quad: quad 1 gets the indices 4, 5, 6, 6, 7, 4.
        // The corners must therefore be written in order around the quad.
        std::vector<GLuint> indices;
        indices.reserve(QuadsPerBatch * 6);
        for (GLuint q = 0; q < QuadsPerBatch; ++q)
            for (GLuint k : {0u, 1u, 2u, 2u, 3u, 0u})
                indices.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
        // Offsets are given in floats, so 12 means byte 48. The call records the array buffer
        // bound at that moment into the vertex array, which is why both are bound above.
        auto attribute = [](GLuint index, GLint count, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
        };
        attribute(0, 2, 0);
        attribute(1, 2, 2);
        attribute(2, 4, 4);
        attribute(3, 4, 8);
        attribute(4, 4, 12);
        attribute(5, 2, 16);

        const std::array<std::uint8_t, 4> whitePixel{255, 255, 255, 255};
        // Quads without a texture sample this pixel, so white times their colour leaves the colour
        // unchanged and the shader needs no second path.
        white = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, whitePixel.data(), false);
        // Only the sampling is set here; SyncAtlas gives the texture its storage and pixels.
        glGenTextures(1, &atlasTexture);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        SetSampling(true);
        // The atlas has a single channel. Reading it as white with that channel as alpha turns a
        // texel of 0.5 into (1, 1, 1, 0.5), so the quad's colour tints the glyph.
        const std::array<GLint, 4> swizzle{GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle.data());

        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // glGetString gives null on an error, and building a string from null is undefined, hence
        // the question marks.
        description = std::string("OpenGL ") + (version != nullptr ? version : "?") + " on " +
                      (renderer != nullptr ? renderer : "?");
        return scene.Initialise(error);
    }

    void BeginFrame(Engine::Platform::Size framebuffer, Color clear) override
    {
        size = framebuffer;
        glViewport(0, 0, size.width, size.height);
        // The scissor test also limits glClear, so leaving it on would clear just a part of the
        // frame.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    // Paints the quads in list order over what the frame already holds, so a scene meant to lie
    // beneath has to be drawn first.
    void Draw(const DrawList& list) override
    {
        if (list.quads.empty() || size.width <= 0 || size.height <= 0)
            return;
        // Has to happen before the first batch, so that text quads sample the glyphs the atlas
        // holds now.
        SyncAtlas();
        glUseProgram(program);
        glUniform2f(viewportUniform, static_cast<float>(size.width), static_cast<float>(size.height));
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glEnable(GL_BLEND);
        // Alpha uses its own factors so that it adds up as coverage: 0.5 drawn over 0.5 gives
        // 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);

        // Only neighbouring quads are joined, since reordering would change what covers what.
        // Textures A, A, B, A make three batches.
        std::size_t start = 0;
        while (start < list.quads.size()) {
            std::size_t end = start + 1;
            while (end < list.quads.size() && end - start < QuadsPerBatch &&
                   list.quads[end].texture == list.quads[start].texture && list.quads[end].clip == list.quads[start].clip &&
                   list.quads[end].material == list.quads[start].material)
                ++end;
            DrawBatch(list, start, end);
            start = end;
        }
        glDisable(GL_SCISSOR_TEST);
    }

    void DrawScene(const SceneFrame& frame) override { scene.Draw(frame); }

    // Submits the commands without waiting for them; presenting the picture is not done here.
    void EndFrame() override { glFlush(); }

    // Reads the framebuffer bound for reading, at the size of the last BeginFrame, and gives an
    // empty image before a size is known.
    Engine::Platform::Image ReadPixels() override
    {
        if (size.width <= 0 || size.height <= 0)
            return {};
        GLint readFramebuffer = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        // The back buffer exists only on the context's default framebuffer; naming it while a
        // framebuffer object is bound is a GL error.
        if (readFramebuffer == 0)
            glReadBuffer(GL_BACK);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4);
        // Keeps the rows tightly packed, as the size of the vector assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        auto image = Engine::Platform::Image::FromRgba(size.width, size.height, std::move(rgba));
        // GL delivers the bottom row first, while the image is to start with the top one.
        image.FlipVertically();
        return image;
    }

    [[nodiscard]] bool DrawsPixels() const override { return true; }
    [[nodiscard]] std::string Description() const override { return description; }

private:
    // The revision is the store's at upload time; a different one in the store means the copy is
    // stale.
    struct Uploaded {
        GLuint name = 0;
        std::uint64_t revision = 0;
    };

    // Acts on the texture bound at the time. The filters must be set because GL's default for
    // shrinking expects mipmaps, which are not made here.
    static void SetSampling(bool smooth)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    // The caller owns the name given back. The new texture stays bound on the active unit,
    // replacing what was bound there.
    static GLuint MakeTexture(int width, int height, GLint internal, GLenum format, const void* pixels, bool repeat)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        SetSampling(true);
        // Must follow SetSampling, which sets both directions to clamp.
        if (repeat) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
        return name;
    }

    // Uploads the whole atlas whenever its version differs from the last one sent, which also
    // covers a change of size.
    void SyncAtlas()
    {
        if (atlasVersion == atlas.Version())
            return;
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        // One byte per pixel means a row need not be a multiple of 4 long. At GL's default
        // alignment of 4, a row of 5 bytes would be read as 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Size(), atlas.Size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
        atlasVersion = atlas.Version();
    }

    // Uploads on first use and again after a change, and falls back to white instead of giving 0.
    // An upload rebinds the active unit, so callers bind the result afterwards.
    GLuint TextureFor(TextureId id)
    {
        if (id == NoTexture)
            return white;
        if (id == GlyphAtlasTexture)
            return atlasTexture;
        if (textures.IsRenderTexture(id)) {
            // The scene pass gives 0 until some view has been drawn into this texture.
            const GLuint drawn = scene.RenderTextureName(id);
            return drawn != 0 ? drawn : white;
        }
        const std::uint64_t revision = textures.Revision(id);
        // Checked before the image is looked up, so a texture whose pixels were released after
        // upload is still served while its revision stays the same.
        if (const auto it = uploaded.find(id); it != uploaded.end() && it->second.revision == revision)
            return it->second.name;
        const auto* image = textures.Find(id);
        if (image == nullptr || image->Empty())
            return white;
        // The entry is made only once there is an image to upload, so a missing picture leaves no
        // empty entry behind.
        Uploaded& entry = uploaded[id];
        if (entry.name != 0)
            glDeleteTextures(1, &entry.name);
        // Repeat wrapping lets tiled backgrounds scroll by moving their texture coordinates.
        entry.name = MakeTexture(image->Width(), image->Height(), GL_RGBA8, GL_RGBA, image->Pixels().data(), true);
        entry.revision = revision;
        if (textures.ReleasesPixelsOnUpload())
            textures.ReleasePixels(id);
        return entry.name;
    }

    // The first quad stands for the whole batch in texture, clip and material; Draw has made sure
    // that they agree.
    void DrawBatch(const DrawList& list, std::size_t begin, std::size_t end)
    {
        const Quad& first = list.quads[begin];
        // Index 0 and an index outside the list both mean that nothing is clipped.
        if (first.clip != 0 && first.clip < list.clips.size()) {
            const Rect& clip = list.clips[first.clip];
            if (clip.Empty())
                return;
            glEnable(GL_SCISSOR_TEST);
            const auto x = static_cast<GLint>(clip.x);
            // The scissor box counts from the bottom. In a frame 720 high, a clip whose Bottom()
            // is 150 starts at 570.
            const auto y = static_cast<GLint>(static_cast<float>(size.height) - clip.Bottom());
            glScissor(x, y, static_cast<GLsizei>(clip.width + 0.5f), static_cast<GLsizei>(clip.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(first.texture));
        const int offsetX = Material::PropertyToID("_OffsetX");
        const int offsetY = Material::PropertyToID("_OffsetY");
        // A uniform keeps its last value, so a batch without a material has to write 0 or it would
        // scroll like the one before.
        glUniform1f(offsetXUniform, first.material != nullptr ? first.material->GetFloat(offsetX) : 0.0f);
        glUniform1f(offsetYUniform, first.material != nullptr ? first.material->GetFloat(offsetY) : 0.0f);

        vertices.clear();
        for (std::size_t i = begin; i < end; ++i) {
            const Quad& q = list.quads[i];
            const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Only the position turns. The local coordinates stay as they are, so rounded corners,
            // borders and fills turn along with the quad.
            const float cosine = std::cos(q.rotation);
            const float sine = std::sin(q.rotation);
            for (const auto& c : corners) {
                Vertex v{};
                // About the quad's centre; y grows downwards, so a positive turn is clockwise.
                const float dx = (c[0] - 0.5f) * q.rect.width;
                const float dy = (c[1] - 0.5f) * q.rect.height;
                // For a quarter turn of a 100 by 100 quad, the top right corner (50, -50) moves to
                // (50, 50), the bottom right.
                v.x = q.rect.x + 0.5f * q.rect.width + dx * cosine - dy * sine;
                v.y = q.rect.y + 0.5f * q.rect.height + dx * sine + dy * cosine;
                v.u = q.uv.x + c[0] * q.uv.width;
                v.v = q.uv.y + c[1] * q.uv.height;
                v.r = q.color.r;
                v.g = q.color.g;
                v.b = q.color.b;
                v.a = q.color.a;
                v.localX = c[0];
                v.localY = c[1];
                v.width = q.rect.width;
                v.height = q.rect.height;
                v.radius = q.cornerRadius;
                v.border = q.borderWidth;
                v.mode = static_cast<float>(q.fill);
                v.amount = q.fillAmount;
                v.origin = static_cast<float>(q.fillOrigin);
                v.clockwise = q.clockwise ? 1.0f : 0.0f;
                vertices.push_back(v);
            }
        }
        // Giving the buffer new storage for each batch keeps it apart from data that earlier draws
        // may still be reading.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        // The vertices start again at 0 in each batch, so the shared indices fit from their
        // beginning.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - begin) * 6), GL_UNSIGNED_INT, nullptr);
    }

    TextureStore& textures;
    Engine::Text::GlyphAtlas& atlas;
    std::unordered_map<TextureId, Uploaded> uploaded;
    std::vector<Vertex> vertices;
    Engine::Platform::Size size;
    GLuint program = 0;
    GLint viewportUniform = -1;
    GLint offsetXUniform = -1;
    GLint offsetYUniform = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint white = 0;
    GLuint atlasTexture = 0;
    std::uint64_t atlasVersion = 0;
    std::string description;
    // Declared last: destroyed first, while the context is still current.
    GlScenePass scene;
};

} // namespace

// On failure the half-built renderer is destroyed on return, and the reason is left in error.
std::unique_ptr<Renderer> CreateGlRenderer(TextureStore& textures, Engine::Text::GlyphAtlas& atlas, std::string& error)
{
    auto renderer = std::make_unique<GlRenderer>(textures, atlas);
    if (!renderer->Initialise(error))
        return nullptr;
    return renderer;
}

// Must run while the drawn frame is still in the framebuffer. What WritePng returns is handed on
// unchanged.
std::string SaveScreenshot(Renderer& renderer, const std::filesystem::path& path)
{
    const auto image = renderer.ReadPixels();
    if (image.Empty())
        return "this renderer draws no pixels";
    return Engine::Platform::WritePng(image, path);
}

} // namespace Engine::Render
