// The connection-failed box with two toasts over it, drawn offscreen to a PNG in the build folder
// for people to look at; the test checks that the texts are drawn where the layout put them.

#include "Support/PixelProbes.h"
#include "Support/LiveRef.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "NoticeFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Engine::Core;
using GameCore::Shared::DTO::MessageButtonAction;

namespace {

using Testing::InkIn;

class NoticesPictureTests : public Testing::NoticeFixture {};

TEST_F(NoticesPictureTests, TheBoxAndTheToastsDrawTheirTexts)
{
    // The same 9:16 shape as the fixture's screen at half its width and height.
    const Engine::Platform::Size size{540, 960};
    std::string error;
    auto context = Engine::Render::OffscreenContext::Create(size, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Text::GlyphAtlas atlas;
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_TRUE(renderer) << error;

    UI::MessageManager::ShowMessage({"اتصال برقرار نشد", "مطمئن شو اینترنتت وصله!", "حله", MessageButtonAction::ReloadScene});
    UI::Toast::ToastManager::ShowMessage("کد تایید ارسال شد!", 5, true);
    UI::Toast::ToastManager::ShowMessage("برای ورود به حساب باید شماره تلفن خود را وارد کنید!", 5, true);
    Frames(40); // the toasts have grown in

    Engine::Render::DrawList list;
    for (Engine::UI::UiDocument* document : Documents()) {
        // The fixture's draw step left the documents laid out for 1080 x 1920, so they are laid
        // out again at the picture's size before painting.
        document->SetScreen(size);
        document->Update();
        document->Paint(list, atlas);
    }
    renderer->BeginFrame(size, Color{0.35F, 0.55F, 0.75F, 1});
    renderer->Draw(list);
    renderer->EndFrame();
    const auto image = renderer->ReadPixels();
    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    // SaveScreenshot gives an error text, empty on success. The file is written before the ink
    // checks, so there is a picture to look at when one of them fails.
    ASSERT_EQ(Engine::Render::SaveScreenshot(*renderer, folder / "notices.png"), "");

    // Layout bounds are in panel units while InkIn counts image pixels. At a scale of 0.5, a label
    // at x 100 and 300 wide is probed at x 50 and 150 wide.
    auto pixels = [&](Engine::UI::UiDocument& document, const Engine::UI::Element& element) {
        const auto bound = element.WorldBound();
        const float s = document.ScaleFactor();
        return Engine::Platform::Rect{bound.x * s, bound.y * s, bound.width * s, bound.height * s};
    };
    auto& box = Testing::Live(UI::MessageManager::Instance);
    // The casts give the list one element type. InkIn compares each pixel with one near the
    // label's corner, so a label without drawn text counts close to zero and misses the 60.
    for (const Engine::UI::Element* label :
         {static_cast<const Engine::UI::Element*>(box.Title()), static_cast<const Engine::UI::Element*>(box.Text()),
          static_cast<const Engine::UI::Element*>(box.ButtonText())})
        EXPECT_GT(InkIn(image, pixels(*box.Document(), *label)), 60) << label->name << " looks empty";
    auto& toasts = Testing::Live(UI::Toast::ToastManager::Instance);
    for (auto* toast : toasts.Toasts())
        EXPECT_GT(InkIn(image, pixels(*toasts.Document(), *toast->Text())), 60) << toast->Text()->text;
}

} // namespace
