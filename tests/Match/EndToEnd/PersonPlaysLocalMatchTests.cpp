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
#include "Match/NewUI/StartMenu.h"
#include "Match/Support/Gestures.h"
#include "Match/Support/SeatGestures.h"
#include "Match/Support/PlayUntil.h"
#include "Match/Support/ScenePicture.h"
#include "Match/UI/EndMenu.h"
#include "Match/UI/NewUIManager.h"
#include "Match/UI/NewUIManager/InputPanels.h"
#include "Match/UI/NewUIManager/SeatPanels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Testing;
using Engine::UI::Display;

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

    std::function<void(double)> advance = [this](double seconds) { Frame(seconds); };
};

TEST_F(PersonPlaysLocalMatch, FromTheStartPanelToTheEndScreenAndBack)
{
    Engine::Core::SeededRandomSource rules(4242);
    Engine::Core::ScopedRandomSource installed(rules);
    Engine::Core::CosmeticRandom::Seed(4242);
    Photographer camera(ScreenSize);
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
    SeatGestures person;
    person.advance = advance;
    person.screen = ScreenSize;
    person.shoot = [&](const std::string& name) { camera.Shoot("local-" + name + ".png"); };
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
        person.Act();
        return false;
    }, advance, 2 * 3600);
    ASSERT_TRUE(done) << "no end screen after " << person.swipes << " swipes and " << person.tileTaps << " tile taps";
    Frames(60);
    camera.Shoot("local-end-screen.png");

    EXPECT_GT(person.swipes, 0);
    EXPECT_GT(person.tileTaps, 0) << "no die was played by a tap on its tile";
    ASSERT_TRUE(person.cardTapped) << "no card was ever affordable on the user's turn";
    EXPECT_TRUE(std::any_of(used.begin(), used.end(), [&](const auto& card) {
        return card.PlayerIndex == local && card.CardData.Id == *person.cardTapped;
    })) << "the card tapped was never used";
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
