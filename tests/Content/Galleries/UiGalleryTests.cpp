/*
 * Draws the UI gallery with the GL renderer and judges the pixels read back, once in an offscreen
 * context and once through the SDL window backend. Both tests keep the same order: the document
 * gets its screen size, Update lays it out, Paint fills a draw list, and the renderer draws that
 * list between BeginFrame and EndFrame. Expected positions come from the laid-out elements, scaled
 * to pixels, so few coordinates are fixed. A test is skipped when its context or window cannot be
 * made.
 */
#include "Content/Galleries/UiGallery.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/Label.h"
#include "Support/PixelProbes.h"

#include "Support/ThirdPartyAllocations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using Testing::InkIn;

using namespace Engine::UI;
using Content::Galleries::BuildUiGallery;
using Engine::Platform::Color32;

// Layout bounds are in the document's units and the image is in pixels, so position and size are
// both scaled: with a factor of 2, a box at x 10 and 50 wide covers pixels 20 to 120.
Engine::Platform::Rect ToPixels(const UiDocument& document, const Element& element)
{
    const auto bound = element.WorldBound();
    const float s = document.ScaleFactor();
    return {bound.x * s, bound.y * s, bound.width * s, bound.height * s};
}

TEST(OffscreenGallery, RendersEveryKindWithJoinedPersianTextToAPng)
{
    const Engine::Platform::Size size{540, 960};
    std::string error;
    // Declared before the renderer, so it is destroyed after it and the renderer never outlives
    // its GL context.
    auto context = Engine::Render::OffscreenContext::Create(size, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Render::TextureStore textures;
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(textures, atlas, error);
    ASSERT_TRUE(renderer) << error;

    UiDocument document(Engine::Text::TextShaper::Shared(), textures);
    // The layout must be made for the same size as the image, or the boxes from ToPixels would
    // point at the wrong pixels.
    document.SetScreen(size);
    BuildUiGallery(document, textures);
    document.Update();

    Engine::Render::DrawList list;
    document.Paint(list, atlas);
    renderer->BeginFrame(size, Engine::Core::Color::Black());
    renderer->Draw(list);
    renderer->EndFrame();
    const auto image = renderer->ReadPixels();
    ASSERT_EQ(image.Width(), size.width);

    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    ASSERT_EQ(Engine::Render::SaveScreenshot(*renderer, folder / "ui-gallery.png"), "");
    EXPECT_TRUE(std::filesystem::exists(folder / "ui-gallery.png"));

    // Texts are drawn: their boxes hold glyph pixels, and Persian ones start at the right edge.
    for (const char* name : {"Title", "PersianLabel", "LatinLabel", "MixedLabel"}) {
        const Element* label = document.Root().Q(name);
        ASSERT_NE(label, nullptr) << name;
        const auto box = ToPixels(document, *label);
        EXPECT_GT(InkIn(image, box), 150) << name << " looks empty";
    }
    const auto persian = ToPixels(document, *document.Root().Q("PersianLabel"));
    const Engine::Platform::Rect rightHalf{persian.x + persian.width / 2, persian.y, persian.width / 2, persian.height};
    const Engine::Platform::Rect leftHalf{persian.x, persian.y, persian.width / 2, persian.height};
    // At least three quarters of the ink must lie in the right half: 400 against 100 passes, 250
    // against 100 does not. The floor of 1 still asks for more than 3 pixels on the right when the
    // left half is empty.
    EXPECT_GT(InkIn(image, rightHalf), 3 * std::max(1, InkIn(image, leftHalf))) << "Persian text hangs from the right";

    // Colours where the layout put them: the first swatch (at the right, the page reads right to
    // left) is red, the button blue, the page background light.
    const Element& swatches = *document.Root().Q("Swatches");
    const auto first = ToPixels(document, swatches.ChildAt(0));
    const auto fourth = ToPixels(document, swatches.ChildAt(3));
    EXPECT_GT(first.x, fourth.x);
    auto centre = [&](const Engine::Platform::Rect& r) { return image.At(static_cast<int>(r.Center().x), static_cast<int>(r.Center().y)); };
    const Color32 red = centre(first);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.g, 90);
    const auto button = ToPixels(document, *document.Root().Q("StartButton"));
    // Sampled 6 pixels in from the left edge, since at the centre a glyph could cover the button's
    // own colour.
    const Color32 blue = image.At(static_cast<int>(button.x) + 6, static_cast<int>(button.Center().y));
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r, 100);
    EXPECT_GT(InkIn(image, button), 40) << "the button's text";
    const Color32 page = image.At(3, static_cast<int>(first.y) - 40);
    EXPECT_GT(page.r, 200);
    EXPECT_GT(page.b, 200);

    // The radial fill leaves its last 30% (just left of the top) empty.
    const auto radial = ToPixels(document, *document.Root().Q("RadialFill"));
    // With the fill running clockwise from the top, this point, up and to the right of the centre,
    // is about 45 degrees round, an eighth of the turn. The next one is up and to the left, about
    // 39 degrees short of a full turn, and so inside the last 30%, which begins at 252 degrees.
    const Color32 filled = image.At(static_cast<int>(radial.x + radial.width * 0.7f), static_cast<int>(radial.y + radial.height * 0.3f));
    const Color32 empty = image.At(static_cast<int>(radial.x + radial.width * 0.3f), static_cast<int>(radial.y + radial.height * 0.25f));
    EXPECT_GT(filled.r, 200);
    EXPECT_LT(filled.g, 90);
    EXPECT_FALSE(empty.r > 200 && empty.g < 90);
}

} // namespace

namespace {

// The window backend end to end: SDL's window (its offscreen driver under ctest, so no window pops
// up on a desktop), the GL context, one frame of the gallery and a screenshot of the back buffer.
TEST(WindowBackend, OpensDrawsAndReadsBackAFrame)
{
    // This has to happen before the platform is created, because SDL reads the variable when its
    // video starts. The final 0 keeps a driver that the environment has already chosen.
    if (const char* headless = std::getenv("TANKDICE_HEADLESS"); headless != nullptr && *headless == '1')
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    Engine::Platform::WindowOptions options;
    options.Width = 270;
    options.Height = 480;
    // The window backend loads the GL driver, which keeps allocations for the whole process.
    Testing::ThirdPartyAllocations driverAllocations;
    auto platform = Engine::Platform::CreateSdlPlatform(options, error);
    if (!platform)
        GTEST_SKIP() << "no window backend here: " << error;
    ASSERT_TRUE(platform->HasGraphicsContext());
    Engine::Render::TextureStore textures;
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(textures, atlas, error);
    ASSERT_TRUE(renderer) << error;

    UiDocument document(Engine::Text::TextShaper::Shared(), textures);
    BuildUiGallery(document, textures);
    std::vector<Engine::Platform::InputEvent> events;
    platform->PollEvents(events);
    // The real drawable size is used instead of the 270 by 480 asked for, as the two can differ on
    // high-density displays.
    document.SetScreen(platform->DrawableSize(), platform->SafeArea());
    document.Update();
    Engine::Render::DrawList list;
    document.Paint(list, atlas);
    renderer->BeginFrame(platform->DrawableSize(), Engine::Core::Color::Black());
    renderer->Draw(list);
    renderer->EndFrame();
    // Read before Present, because the back buffer's contents are undefined once the buffers have
    // been swapped.
    const auto image = renderer->ReadPixels();
    platform->Present();
    ASSERT_EQ(image.Width(), platform->DrawableSize().width);
    const auto title = document.Root().Q("Title")->WorldBound();
    const float s = document.ScaleFactor();
    // A 270 by 480 window has a quarter of the offscreen image's pixels, so less ink is asked for
    // than the 150 there.
    EXPECT_GT(InkIn(image, {title.x * s, title.y * s, title.width * s, title.height * s}), 50);
}

} // namespace
