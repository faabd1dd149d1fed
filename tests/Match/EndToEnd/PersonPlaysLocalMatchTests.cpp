// A person plays a whole local match with the pointer alone, headless on the manual clock: the
// start panel's counters, level choice and start button; a swipe across the roll panel for each
// throw and a tap on a highlighted tile for each die; a card from the hand opened and used; a
// sticker from the quick chat; the end screen with the standing; its exit button back to a new
// start panel. Every step goes through the screen rectangle a person would touch.
//
// Where offscreen drawing is available the way is photographed under test-output/ (the start
// panel, the display mid-match with the hand raised, the card detail, the sticker bubble, the end
// screen), to be looked at.
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureStore.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "Engine/UI/Controls.h"
#include "Engine/UI/Label.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Shared/DTO/CardData.h"
#include "GameCore/Shared/DTO/GameEndedData.h"
#include "GameCore/Shared/DTO/TurnData.h"
#include "GameCore/Shared/GameSettings.h"
#include "Link/ClientData.h"
#include "Link/Managers/ClientEventManager.h"
#include "Match/GameSceneFixture.h"
#include "Match/Managers/CardManager.h"
#include "Match/Managers/DiceManager.h"
#include "Match/NewUI/StartMenu.h"
#include "Match/Support/Gestures.h"
#include "Match/Support/PlayUntil.h"
#include "Match/Support/ScenePicture.h"
#include "Match/UI/EndMenu.h"
#include "Match/UI/NewUIManager.h"
#include "Match/UI/NewUIManager/InputPanels.h"
#include "Match/UI/NewUIManager/SeatPanels.h"
#include "Match/Views/CardView.h"
#include "Match/Views/TileView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Engine::UI::Display;

// Photographs the scene when offscreen drawing is available; otherwise does nothing.
class Camera {
public:
    explicit Camera(Engine::Platform::Size size) : size(size)
    {
        std::string error;
        context = OpenOffscreen(size, error);
        if (context)
            renderer = Engine::Render::CreateGlRenderer(Engine::Render::TextureStore::Shared(), atlas, error);
    }
    void Shoot(const std::string& name)
    {
        if (!renderer)
            return;
        const auto folder = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR);
        std::filesystem::create_directories(folder);
        EXPECT_EQ(Engine::Platform::WritePng(DrawScene(scene, *renderer, atlas, size), folder / name), "") << name;
    }

private:
    Engine::Platform::Size size;
    std::unique_ptr<Engine::Render::OffscreenContext> context;
    Engine::Text::GlyphAtlas atlas;
    std::unique_ptr<Engine::Render::Renderer> renderer;
    Engine::Scene3D::SceneRenderer scene;
};

class PersonPlaysLocalMatch : public GameSceneFixture {
protected:
    PersonPlaysLocalMatch()
    {
        ClientData::Clear();
        GameCore::Shared::GameSettings::SetInstance({});
        Match::RegisterGameScene(Engine::Core::World::Main(), {.screen = ScreenSize, .startPanel = true});
    }
    ~PersonPlaysLocalMatch() override
    {
        Engine::Core::World::Main().Reset();
        ClientData::Clear();
        GameCore::Shared::GameSettings::SetInstance({});
    }

    // The start panel of the scene just loaded, once its parts are bound.
    NewUI::StartMenu* LoadedStartPanel()
    {
        for (int i = 0; i < 5 && (!NewUI::StartMenu::Instance || !NewUI::StartMenu::Instance->PlayersField()); ++i)
            Frame();
        return NewUI::StartMenu::Instance.Get();
    }

    void Tap(const Engine::UI::Element& element) { TapOn(element, advance); }

    // A clickable highlighted tile, the nearest to the camera's centre of those the camera shows.
    std::optional<Engine::Platform::Vector2> HighlightedTile() const
    {
        for (Views::TileView* tile : Managers::ObjectManager::Tiles()) {
            if (tile == nullptr || !tile->IsHighlighted() || !tile->IsClickable())
                continue;
            const auto at = OnScreen(tile->transform().GetPosition());
            if (at && at->x > 0 && at->y > 0 && at->x < ScreenSize.width && at->y < ScreenSize.height)
                return at;
        }
        return std::nullopt;
    }

    std::function<void(double)> advance = [this](double seconds) { Frame(seconds); };
};

TEST_F(PersonPlaysLocalMatch, FromTheStartPanelToTheEndScreenAndBack)
{
    Engine::Core::SeededRandomSource rules(4242);
    Engine::Core::ScopedRandomSource installed(rules);
    Engine::Core::CosmeticRandom::Seed(4242);
    Camera camera(ScreenSize);
    Engine::Core::World::Main().LoadScene(Match::GameSceneName);
    NewUI::StartMenu* panel = LoadedStartPanel();
    ASSERT_NE(panel, nullptr);
    if (auto* sounds = Managers::SoundManager::Instance.Get())
        sounds->SetMute(true);

    // The counters by their buttons: a third computer seat, then back to one; one person.
    auto& bots = *panel->BotsField();
    auto* botsField = panel->LevelDropdown()->Document()->Root().Q("BotsField");
    ASSERT_NE(botsField, nullptr);
    Tap(*botsField->Q("PlusButton"));
    EXPECT_EQ(bots.GetValue(), 2);
    Tap(*botsField->Q("MinusButton"));
    EXPECT_EQ(bots.GetValue(), 1);
    EXPECT_EQ(panel->PlayersField()->GetValue(), 1);
    // The small level from the level list.
    auto& dropdown = *panel->LevelDropdown();
    Tap(dropdown);
    auto* document = dropdown.Document();
    ASSERT_TRUE(document->MenuOpen());
    Engine::UI::Element* choice = nullptr;
    for (Engine::UI::Element* item : document->MenuRoot()->QueryAllClass("menu-item"))
        if (auto* label = dynamic_cast<Engine::UI::Label*>(item); label != nullptr && label->text == "SMALL Comet")
            choice = label;
    ASSERT_NE(choice, nullptr) << "the level list has no SMALL Comet";
    Tap(*choice);
    EXPECT_EQ(dropdown.value(), "SMALL Comet");
    camera.Shoot("local-start-panel.png");
    Tap(*panel->StartButton());

    auto* controller = Managers::GameViewManager::Instance.Get();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->GameBoard()) << "the start button built no match";
    EXPECT_EQ(controller->GameBoard()->Players.size(), 2u);
    EXPECT_EQ(controller->GameBoard()->Level->LevelName, "SMALL Comet");
    const int local = ClientData::InGameIndex;
    ASSERT_GE(local, 0);

    std::vector<GameCore::Shared::DTO::CardUsedData> used;
    std::optional<GameCore::Shared::DTO::GameEndedData> ended;
    std::vector<GameCore::Shared::DTO::ChatData> chats;
    Engine::Core::SubscriptionSet heard;
    auto* hub = controller->ListenerEvents();
    heard += hub->OnCardUsed.Subscribe([&](const auto& data) { used.push_back(data); });
    heard += hub->OnGameEnded.Subscribe([&](const auto& data) { ended = data; });
    heard += hub->OnChat.Subscribe([&](const auto& data) { chats.push_back(data); });

    auto& hud = *UI::NewUIManager::Instance.Get();
    auto& hand = *Managers::CardManager::Instance.Get();
    int swipes = 0;
    int tileTaps = 0;
    bool cardTried = false;
    bool stickerSent = false;
    bool stickerSeen = false;
    const bool done = Testing::PlayUntil(clock, [&] {
        if (auto* end = UI::EndMenu::Instance.Get(); end != nullptr && end->Shown())
            return true;
        // The quick chat: open it with its button, pick the first sticker, see the bubble.
        if (!stickerSent && hud.Chat() && hud.Chat()->ToggleButton->style.display == Display::Flex && !hud.Chat()->Transforming()) {
            if (!hud.Chat()->Status) {
                Tap(*hud.Chat()->ToggleButton);
            } else if (!hud.Chat()->StickerItems().empty()) {
                Tap(*hud.Chat()->StickerItems().front());
                stickerSent = true;
            }
            return false;
        }
        if (stickerSent && !stickerSeen && hud.Profile(local)->ChatboxImage->style.display == Display::Flex &&
            hud.Profile(local)->Chatbox->style.scale == (Engine::UI::Vector2{1, 1})) {
            stickerSeen = true;
            camera.Shoot("local-sticker-bubble.png");
        }
        auto* dice = Managers::DiceManager::Instance.Get();
        if (dice == nullptr || !dice->RollPanelShown()) {
            if (const auto tile = HighlightedTile()) {
                Match::InjectTap(*tile, advance);
                ++tileTaps;
            }
            return false;
        }
        // The user's turn to throw: first a card the gems pay for, opened and used by its button.
        if (!cardTried && hand.Raised()) {
            const auto gems = Views::LocalTankGems();
            for (Views::CardView* card : hand.Cards()) {
                if (!gems || card->Disabled() || Views::CardView::CalculateCardCost(*card) > *gems)
                    continue;
                camera.Shoot("local-hand-raised.png");
                Tap(*card->cardButton);
                Frames(30);
                EXPECT_EQ(hand.ExpandedCard(), card) << "a tap opens the card's detail";
                camera.Shoot("local-card-detail.png");
                Tap(*hand.cardDetailUseButton);
                cardTried = true;
                Frames(90);
                return false;
            }
        }
        Match::InjectSwipe({250, 60}, {290, 320}, 0.3, advance);
        ++swipes;
        return false;
    }, advance, 2 * 3600);
    ASSERT_TRUE(done) << "no end screen after " << swipes << " swipes and " << tileTaps << " tile taps";
    Frames(60);
    camera.Shoot("local-end-screen.png");

    EXPECT_GT(swipes, 0);
    EXPECT_GT(tileTaps, 0) << "no die was played by a tap on its tile";
    ASSERT_TRUE(cardTried) << "no card was ever affordable on the user's turn";
    ASSERT_FALSE(used.empty());
    EXPECT_EQ(used.front().PlayerIndex, local) << "the card was the user's";
    EXPECT_TRUE(stickerSeen) << "the sticker never showed on the user's seat card";
    ASSERT_FALSE(chats.empty());
    EXPECT_EQ(chats.front().PlayerIndex, local);
    EXPECT_TRUE(chats.front().Message.starts_with("s_")) << chats.front().Message;

    // The end screen's rows are the standing, winner first.
    ASSERT_TRUE(ended);
    auto& end = *UI::EndMenu::Instance.Get();
    ASSERT_EQ(ended->OrderedPlayers.size(), 2u);
    for (std::size_t i = 0; i < end.players.size(); ++i) {
        const bool shown = end.players[i].entry->style.display != Display::None;
        EXPECT_EQ(shown, i < ended->OrderedPlayers.size()) << "row " << i;
        if (i < ended->OrderedPlayers.size()) {
            EXPECT_EQ(end.players[i].nameText->text, ended->OrderedPlayers[i].Name) << "row " << i;
        }
    }

    // Its exit button leaves the match: a new start panel, and no board.
    heard.Clear();
    Tap(*end.exitButton);
    Frames(3);
    NewUI::StartMenu* again = LoadedStartPanel();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Started());
    EXPECT_NE(again->StartButton()->Parent()->Parent()->style.display, Display::None) << "the start panel shows";
    ASSERT_NE(Managers::GameViewManager::Instance.Get(), nullptr);
    EXPECT_FALSE(Managers::GameViewManager::Instance->GameBoard());
}

} // namespace
