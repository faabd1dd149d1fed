/*
 * Checks drawing from the recorded quads down to the pixels that come out. A DrawList collects
 * quads and clips, the renderer draws it between BeginFrame and EndFrame, and ReadPixels returns
 * the picture that the probes are compared with. The offscreen tests share a fixture that makes a
 * 64 by 64 context first and the GL renderer after it, and they skip when no context can be had.
 * The draw list and null renderer tests need no graphics at all.
 */
#include "Engine/Render/Material.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

using namespace Engine::Render;
using Engine::Platform::Color32;

TEST(DrawList, NestedClipsIntersectAndPopBack)
{
    DrawList list;
    list.AddRect({0, 0, 10, 10}, Color::White());
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 50, 100, 100});
    list.AddRect({0, 0, 10, 10}, Color::White());
    list.PopClip();
    list.AddRect({0, 0, 10, 10}, Color::White());
    list.PopClip();
    list.AddRect({0, 0, 10, 10}, Color::White());
    ASSERT_EQ(list.quads.size(), 4u);
    // Clip index 0 means unclipped: it marks the quad added before the first push and the one
    // added after the last pop.
    EXPECT_EQ(list.quads[0].clip, 0);
    // The inner clip reaches from 50 to 150 and the outer one ends at 100, so 50 by 50 is left of
    // it. A nested clip can shrink the area but not widen it.
    EXPECT_EQ(list.clips[list.quads[1].clip], (Rect{50, 50, 50, 50}));
    EXPECT_EQ(list.clips[list.quads[2].clip], (Rect{0, 0, 100, 100}));
    EXPECT_EQ(list.quads[3].clip, 0);
    EXPECT_FALSE(list.CurrentClip());
}

// Compares channel by channel and leaves room for rounding in blending and sampling: with the
// default tolerance, 247 passes for 255 and 246 does not.
bool Near(Color32 a, Color32 b, int tolerance = 8)
{
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

std::string Describe(Color32 c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

struct Probe {
    int x, y;
    Color32 expected;
    const char* what;
};

// Taking the array by reference lets the compiler deduce N, so a test can add probes without
// passing a count. EXPECT rather than ASSERT reports all the wrong pixels in one run.
template <std::size_t N>
void ExpectPixels(const Engine::Platform::Image& image, const Probe (&probes)[N])
{
    for (const auto& probe : probes)
        EXPECT_TRUE(Near(image.At(probe.x, probe.y), probe.expected))
            << probe.what << " at " << probe.x << "," << probe.y << " is " << Describe(image.At(probe.x, probe.y));
}

// Skips (never passes silently) where the machine has no EGL surfaceless platform.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        context = OffscreenContext::Create({64, 64}, error);
        // GTEST_SKIP returns from SetUp, so no renderer is created without a context. Once there
        // is a context, a missing renderer is a failure and not a reason to skip.
        if (!context)
            GTEST_SKIP() << "offscreen drawing unavailable: " << error;
        renderer = CreateGlRenderer(textures, atlas, error);
        ASSERT_TRUE(renderer) << error;
    }

    // Members are destroyed in reverse order, so the renderer goes first, while its context and
    // the texture store and atlas it was created with still exist. Keep this order when adding
    // members.
    TextureStore textures;
    Engine::Text::GlyphAtlas atlas{256};
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(OffscreenTest, DrawsRectsFillsCornersClipsAndTextures)
{
    const Color32 background{0, 0, 255, 255};
    const Color32 red{255, 0, 0, 255};
    const Color32 green{0, 255, 0, 255};

    DrawList list;
    list.AddRect({0, 0, 32, 32}, Color(1, 0, 0), 12); // rounded: corners stay background
    Quad horizontal;
    horizontal.rect = {32, 0, 32, 32};
    horizontal.color = Color(0, 1, 0);
    horizontal.fill = FillMode::Horizontal;
    // Half of the 32 pixel width, counted from the right edge, covers x from 48 to 64: the probe
    // at 60 is green and the one at 36 stays background.
    horizontal.fillAmount = 0.5f;
    horizontal.fillOrigin = FillOrigin::Right;
    list.Add(horizontal);
    // The copy keeps the green colour; the rectangle and the fill settings are replaced below.
    Quad radial = horizontal;
    radial.rect = {0, 32, 32, 32};
    radial.fill = FillMode::Radial360;
    // A quarter turn clockwise from the top, about the quad's centre (16, 48), covers its upper
    // right part. The probe (24, 38) lies there; (8, 38) and (24, 58) lie in other quarters.
    radial.fillAmount = 0.25f;
    radial.fillOrigin = FillOrigin::Top;
    list.Add(radial);
    // This covers just the left half of the textured quad added below, so the probe at (56, 40) is
    // inside the quad but outside the clip and must show the background.
    list.PushClip({32, 32, 16, 32});
    Engine::Platform::Image picture(8, 8, red); // top half red, bottom half green
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.Set(x, y, green);
    Quad textured;
    textured.rect = {32, 32, 32, 32};
    textured.texture = textures.Add(picture);
    list.Add(textured);
    list.PopClip();

    renderer->BeginFrame({64, 64}, Color(0, 0, 1));
    renderer->Draw(list);
    renderer->EndFrame();
    const auto image = renderer->ReadPixels();
    ASSERT_EQ(image.Width(), 64);

    const Probe probes[] = {
        {16, 16, red, "rect centre"},
        {1, 1, background, "rounded corner"},
        {60, 16, green, "horizontal fill from the right"},
        {36, 16, background, "horizontal fill beyond its amount"},
        {24, 38, green, "radial fill, first quarter clockwise from the top"},
        {8, 38, background, "radial fill, last quarter"},
        {24, 58, background, "radial fill, bottom right"},
        {36, 36, red, "texture, top half"},
        {36, 60, green, "texture, bottom half"},
        {56, 40, background, "clipped away"},
    };
    ExpectPixels(image, probes);

    const auto path = std::filesystem::path(::testing::TempDir()) / "render-test" / "frame.png";
    ASSERT_EQ(SaveScreenshot(*renderer, path), "");
    int w = 0;
    int h = 0;
    int channels = 0;
    // A separate decoder reads the file, so an error shared by the engine's own PNG writer and
    // reader can't hide. The 4 asks for RGBA whatever the file holds, and the buffer has to go
    // back through stbi_image_free.
    unsigned char* decoded = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    // Pixel (16, 16) is number 16 * 64 + 16 = 1040, at byte 4160. It is the middle of the red
    // rectangle; in an upside-down file row 47 would be here, which that rectangle doesn't reach.
    const unsigned char* centre = decoded + (16 * 64 + 16) * 4;
    EXPECT_TRUE(Near({centre[0], centre[1], centre[2], centre[3]}, red)) << "PNG rows are top-down";
    stbi_image_free(decoded);
}

// A material's "_OffsetX" and "_OffsetY" scroll the texture through its quad (the picture wraps
// round), and a turned quad turns about its centre.
TEST_F(OffscreenTest, AMaterialScrollsTheTextureAndATurnTurnsTheQuad)
{
    const Color32 background{0, 0, 255, 255};
    const Color32 red{255, 0, 0, 255};
    const Color32 green{0, 255, 0, 255};
    Engine::Platform::Image picture(8, 8, red); // left half red, right half green
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            picture.Set(x, y, green);
    const TextureId texture = textures.Add(picture);

    Material scrolled("Scrolled", Shader::Unlit);
    // The offset is a fraction of the texture's width. The probe at x 60 sits about 0.89 across
    // its quad; adding 0.5 gives 1.39, which wraps to 0.39, in the red half.
    scrolled.SetFloat("_OffsetX", 0.5f);
    Material still("Still", Shader::Unlit);
    DrawList list;
    Quad plain;
    plain.rect = {0, 0, 32, 32};
    plain.texture = texture;
    plain.material = &still;
    list.Add(plain);
    Quad moved = plain;
    moved.rect = {32, 0, 32, 32};
    moved.material = &scrolled;
    list.Add(moved);
    // A tall bar turned a quarter: it lies across the lower half.
    Quad bar;
    bar.rect = {28, 32, 8, 32};
    bar.color = Color(1, 0, 0);
    // A quarter turn in radians. About its centre (32, 48) the 8 by 32 bar now spans x from 16 to
    // 48 and y from 44 to 52, so (18, 48) is covered and (32, 36) is not.
    bar.rotation = 1.5707963f;
    list.Add(bar);

    renderer->BeginFrame({64, 64}, Color(0, 0, 1));
    renderer->Draw(list);
    renderer->EndFrame();
    const auto image = renderer->ReadPixels();
    const Probe probes[] = {
        {4, 16, red, "unscrolled, left"},
        {28, 16, green, "unscrolled, right"},
        {36, 16, green, "scrolled by half: the right half comes first"},
        {60, 16, red, "scrolled by half: the left half wraps round"},
        {34, 48, red, "turned bar, right of its centre"},
        {18, 48, red, "turned bar, reaching out to the left"},
        {32, 36, background, "turned bar no longer stands upright"},
    };
    ExpectPixels(image, probes);
}

// A store that lets the renderer drop the pixels it uploaded: the picture keeps drawing from the
// card, keeps its size for layout, and an Update still reaches the screen.
TEST_F(OffscreenTest, APictureWhosePixelsWereReleasedKeepsDrawingAndTakesUpdates)
{
    const Color32 red{255, 0, 0, 255};
    const Color32 green{0, 255, 0, 255};
    textures.SetReleasePixelsOnUpload(true);
    DrawList list;
    Quad textured;
    textured.rect = {0, 0, 64, 64};
    textured.texture = textures.Add(Engine::Platform::Image(12, 6, red));
    list.Add(textured);
    // Each call draws a whole new frame, so calling it again tests a redraw. The calls inside the
    // failure messages run only when a check fails.
    auto centre = [&] {
        renderer->BeginFrame({64, 64}, Color(0, 0, 1));
        renderer->Draw(list);
        renderer->EndFrame();
        return renderer->ReadPixels().At(32, 32);
    };

    EXPECT_TRUE(Near(centre(), red)) << Describe(centre());
    // The entry is still found but holds an empty picture, so its size has to come from SizeOf and
    // not from the pixels.
    EXPECT_TRUE(textures.Find(textured.texture)->Empty());
    EXPECT_EQ(textures.SizeOf(textured.texture), (Engine::Platform::Size{12, 6}));
    EXPECT_TRUE(Near(centre(), red)) << "drawn again from the uploaded texture, not as white: " << Describe(centre());

    // The new picture differs in width, height and colour, so a stale size or a stale upload would
    // show. Drawing it releases its pixels in turn.
    ASSERT_TRUE(textures.Update(textured.texture, Engine::Platform::Image(3, 5, green)));
    EXPECT_EQ(textures.SizeOf(textured.texture), (Engine::Platform::Size{3, 5}));
    EXPECT_TRUE(Near(centre(), green)) << Describe(centre());
    EXPECT_TRUE(textures.Find(textured.texture)->Empty());
    EXPECT_EQ(textures.SizeOf(textured.texture), (Engine::Platform::Size{3, 5}));
}

// By default the store keeps what it was given: other renderers and readers may need the pixels.
TEST_F(OffscreenTest, AStoreKeepsItsPixelsAfterUploadUnlessTold)
{
    DrawList list;
    Quad textured;
    textured.rect = {0, 0, 64, 64};
    textured.texture = textures.Add(Engine::Platform::Image(4, 4, Color32{255, 0, 0, 255}));
    list.Add(textured);
    renderer->BeginFrame({64, 64}, Color(0, 0, 1));
    renderer->Draw(list);
    renderer->EndFrame();
    ASSERT_NE(textures.Find(textured.texture), nullptr);
    EXPECT_EQ(textures.Find(textured.texture)->Width(), 4);
}

TEST(NullRenderer, CountsWithoutDrawing)
{
    NullRenderer renderer;
    DrawList list;
    list.AddRect({0, 0, 1, 1}, Color::White());
    renderer.BeginFrame({10, 10}, Color::Black());
    renderer.Draw(list);
    EXPECT_EQ(renderer.QuadsDrawn(), 1u);
    EXPECT_TRUE(renderer.ReadPixels().Empty());
    // With no pixels to read back, saving has to return an error text; an empty string would mean
    // success.
    EXPECT_NE(SaveScreenshot(renderer, ::testing::TempDir() + "/none.png"), "");
}

} // namespace
