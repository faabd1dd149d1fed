// The Chat tab as the menu scene draws it: lines of other players and the user's own, a sticker,
// an administrator's line and a long line that wraps, saved under test-output for a person to
// look at, and the chat tab's mark over the home tab.
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Storage/MemoryPreferences.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/UI/TextField.h"
#include "Link/ClientData.h"
#include "Match/Support/ScenePicture.h"
#include "Menu/Chat/ChatView.h"
#include "Menu/MenuManager.h"
#include "Menu/MenuScene.h"
#include "Menu/MenuTabManager.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Engine::Core::World;
namespace DTO = GameCore::Shared::DTO;

// Puts chat lines straight into the view by calls, with no server, and writes two pictures that
// are not compared with stored ones. The assertions cover only what must hold for a picture to
// mean something. The destructor body runs before the members go, so the world is emptied while
// the preferences are still installed.
class ChatPictureTest : public Testing::EngineFixture {
protected:
    static constexpr Engine::Platform::Size ScreenSize{540, 960};
    ~ChatPictureTest() override
    {
        World::Main().Reset();
        ClientData::Clear();
    }
    // Each line gets a fixed moment, so minute 5 is 18:05 UTC in every run. The avatar follows the
    // parity of the sender's id: 1002 gets one picture, and 1001, 7 and 1 the other.
    static DTO::ChatMessageResponseDto Line(std::int64_t sender, const char* name, const char* text, int minute, bool you = false,
                                            bool admin = false)
    {
        DTO::ChatMessageResponseDto line;
        line.SenderId = sender;
        line.SenderName = name;
        line.SenderAvatar = sender % 2 == 0 ? "Desert Fox" : "Ice Breaker";
        line.Message = text;
        line.Timestamp.Value = std::chrono::sys_days(std::chrono::year(2026) / 1 / 1) + std::chrono::hours(18) + std::chrono::minutes(minute);
        line.IsYou = you;
        line.IsAdmin = admin;
        return line;
    }
    Engine::Storage::MemoryPreferences preferences;
    // Declared after the preferences it refers to, so it is destroyed first and never points at a
    // dead object.
    Engine::Storage::ScopedPreferences installedPreferences{preferences};
};

TEST_F(ChatPictureTest, BothLineStylesAStickerAndALongLineShowJoinedRightToLeft)
{
    std::string error;
    auto context = Testing::OpenOffscreen(ScreenSize, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Engine::Text::GlyphAtlas atlas;
    // The renderer needs the current GL context and draws from the atlas. Both are declared
    // earlier and so outlive it.
    auto renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    ASSERT_TRUE(renderer) << error;

    Menu::RegisterMenuScene(World::Main(), {.screen = ScreenSize});
    World::Main().LoadScene(Menu::MenuSceneName);
    Frames(3);
    auto* menu = Menu::MenuManager::Instance.Get();
    ASSERT_NE(menu, nullptr);
    // Display None takes the panel out of the layout, so it can't cover the page in the picture.
    menu->connectingPanel->style.display = Engine::UI::Display::None;
    menu->tabManager->SwitchTab(Menu::Tabs::Chat);
    auto* chat = Menu::Chat::ChatView::Instance.Get();
    ASSERT_NE(chat, nullptr);
    chat->OnJoinChat({
        Line(1001, "سارا", "سلام به همه! کسی بازی می‌کنه؟", 5),
        Line(1002, "رضا", "s_star", 7),
        Line(7, "علی رضایی", "من هستم، بیا یه دست بازی کنیم", 8, true),
        Line(1, "مدیر بازی", "مسابقه هفتگی از فردا شروع می‌شود.", 9, false, true),
        Line(1003, "مریم", "کارت سپر دفاعی خیلی به دردم خورد، مخصوصا وقتی سه تا تانک دنبالم بودن و 2 دور مونده بود", 11),
        Line(7, "علی رضایی", "s_cry", 12, true),
    });
    chat->inputField->SetValue("دارم می‌نویسم");
    // 40 frames of 0.02 s give 0.8 s for the page and its lines to settle before the drawing.
    Frames(40, 0.02);

    Engine::Scene3D::SceneRenderer scene;
    const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
    std::filesystem::create_directories(folder);
    const auto picture = Testing::DrawScene(scene, *renderer, atlas, ScreenSize);
    ASSERT_EQ(Engine::Platform::WritePng(picture, folder / "menu-chat.png"), "");
    EXPECT_EQ(chat->ActiveMessages().size(), 6u);

    // Back on the home tab, a new line lights the chat tab's mark.
    menu->tabManager->SwitchTab(Menu::Tabs::Game);
    // The line must come after the switch of tabs, because one that arrives while the chat is open
    // is read at once and lights no mark.
    chat->AddMessage(Line(1001, "سارا", "کجا رفتی؟", 13));
    Frames(20, 0.02);
    const auto marked = Testing::DrawScene(scene, *renderer, atlas, ScreenSize);
    ASSERT_EQ(Engine::Platform::WritePng(marked, folder / "menu-chat-unread-mark.png"), "");
    EXPECT_NE(chat->newMessageIndicator->style.display, Engine::UI::Display::None);
}

} // namespace
