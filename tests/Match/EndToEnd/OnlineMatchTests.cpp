// An online match through the local game server on the real game scene: the client's seat throws,
// plays its dice, uses a card and chats through the match controller; every "e23" carries the
// seat and its keys in the records' order; the rewards ("e45") keep the coins for the menu.
#include "Link/Listeners/CatalogueFixture.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/World.h"
#include "GameCore/Shared/GameSettings.h"
#include "Engine/Scene3D/Screen.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Managers/SoundManager.h"
#include "Match/Support/RecordingTargets.h"
#include "Match/Support/ScenePicture.h"
#include "Match/Support/SeatGestures.h"
#include "Match/UI/EndMenu.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "server/OnlineMatchService.h"

#include <boost/json/parse.hpp>

#include <map>
#include <memory>

namespace {

using namespace Testing;

// The real game scene beside a client signed in to the local server as a guest.
class OnlineScene : public CatalogueFixture {
protected:
    explicit OnlineScene(Engine::Core::LoadSceneMode mode = Engine::Core::LoadSceneMode::Additive) : installedRandom(random)
    {
        GameCore::Shared::GameSettings::SetInstance({});
        Engine::Core::CosmeticRandom::Seed(2026);
        SignInAsGuest();
        Engine::Scene3D::Screen::width = ScreenSize.width;
        Engine::Scene3D::Screen::height = ScreenSize.height;
        // As for matchmaking, the game scene is loaded beside the others before the match starts;
        // loaded alone, it has the world to itself, as once the menu has gone, and shows its display.
        auto& world = Engine::Core::World::Main();
        if (mode == Engine::Core::LoadSceneMode::Single)
            Engine::Core::GameObject::DontDestroyOnLoad(client->gameObject()); // as the app keeps its link
        Match::RegisterGameScene(world, {.screen = ScreenSize});
        world.LoadScene(Match::GameSceneName, mode);
        for (int i = 0; i < 5 && !Managers::GameViewManager::Instance; ++i)
            world.Step();
        controller = Managers::GameViewManager::Instance.Get();
        if (controller != nullptr)
            subscriptions.push_back(controller->ListenerEvents()->OnPlayerAction.Subscribe([this](const std::string&) { ++actionsSent; }));
    }
    ~OnlineScene() override { GameCore::Shared::GameSettings::SetInstance({}); }

    static constexpr Engine::Platform::Size ScreenSize{540, 960};

    Server::OnlineMatchService& Matches() { return dynamic_cast<Server::OnlineMatchService&>(server->Matches()); }

    // The client's side of its seat, through the controller as the scene's widgets would call it.
    void PlayTheSeat()
    {
        auto* hub = controller->ListenerEvents();
        subscriptions.push_back(hub->OnServerInitialize.Subscribe([this](const DTO::GameData&) {
            controller->SendChat("سلام");
            ++calls["SendChat"];
        }));
        subscriptions.push_back(hub->OnAddCards.Subscribe([this](const DTO::AddCardsData& cards) {
            if (cards.PlayerIndex == ClientData::InGameIndex && !cards.Cards.empty())
                cardId = cards.Cards.front().Id;
        }));
        subscriptions.push_back(hub->OnPieceSelection.Subscribe([this](const DTO::PieceSelectionData& selection) {
            if (selection.PlayerIndex == ClientData::InGameIndex)
                controller->SelectPiece(0);
        }));
        subscriptions.push_back(hub->OnDiceRollAvailable.Subscribe([this](const DTO::DiceRollAvailableData& available) {
            if (available.PlayerIndex != ClientData::InGameIndex)
                return;
            if (cardId && calls["UseCard"] == 0) {
                controller->UseCard(*cardId);
                ++calls["UseCard"];
            }
            controller->ThrowDice();
            ++calls["ThrowDice"];
        }));
        subscriptions.push_back(hub->OnDiceRoll.Subscribe([this](const DTO::DiceRollData& roll) {
            if (roll.PlayerIndex != ClientData::InGameIndex)
                return;
            controller->PlayDice(true);
            ++calls["PlayDice"];
        }));
    }

    [[nodiscard]] std::vector<const Server::ReceivedEvent*> ActionsReceived() const
    {
        std::vector<const Server::ReceivedEvent*> actions;
        for (const auto& event : Session().Received())
            if (event.Name == "e23")
                actions.push_back(&event);
        return actions;
    }

    // The server's timers, the network and the scene's frames together, until `done` holds or
    // nothing is due. Whatever the server sent is handled, and whatever the client sent has
    // arrived, before time moves on.
    template <class Done>
    void PlayUntil(Done&& done)
    {
        auto& scheduler = Engine::Core::Scheduler::Main();
        std::uint64_t framesSeen = Matches().FramesSent();
        for (int step = 0; step < 500000 && !done(); ++step) {
            while (Matches().FramesSent() != framesSeen || ActionsReceived().size() != actionsSent) {
                framesSeen = Matches().FramesSent();
                Settle();
                ASSERT_TRUE(PumpUntil([&] { return ActionsReceived().size() == actionsSent; })) << "an action was lost";
            }
            if (done())
                return;
            const auto next = scheduler.NextDue();
            if (!next)
                return;
            clock.AdvanceTo(std::min(*next, clock.UtcNow() + Engine::Core::SecondsToDuration(0.1)));
            Engine::Core::World::Main().Step();
        }
    }

    // The server's boards draw from the same source: a repeatable match.
    Engine::Core::SeededRandomSource random{2026};
    Engine::Core::ScopedRandomSource installedRandom;
    Managers::GameViewManager* controller = nullptr;
    std::vector<Engine::Core::Subscription> subscriptions;
    std::map<std::string, int> calls;
    std::optional<int> cardId;
    std::size_t actionsSent = 0;
};

class OnlineGameScene : public OnlineScene {
protected:
    // The scene's own card hand, end screen and popups have taken their slots; the recorders
    // take them over from here.
    OnlineGameScene() : recording(std::make_unique<RecordingTargets>()) {}

    std::unique_ptr<RecordingTargets> recording;
};

// The keys of each player action, in the order its record declares them.
const std::map<int, std::vector<std::string>> actionKeys = {
    {0, {"PlayerIndex", "Action"}},
    {1, {"PlayerIndex", "Action", "PieceType"}},
    {2, {"PlayerIndex", "Action", "IsFirstDice"}},
    {3, {"PlayerIndex", "Action", "Message"}},
    {4, {"PlayerIndex", "Action"}},
    {5, {"PlayerIndex", "Action", "CardId"}},
};

TEST_F(OnlineGameScene, TheClientsSeatPlaysThroughTheControllerAndTheRewardsAreKept)
{
    ASSERT_NE(controller, nullptr) << "the game scene has no match controller";
    EXPECT_EQ(Managers::ClientEventManager::Instance.Get(), controller->ListenerEvents()) << "the scene's hub is current";
    PlayTheSeat();
    Request("e2", std::string("casual"));
    PlayUntil([&] { return !recording->Starting("EndMenu.ShowRewards").empty(); });
    const Calls rewards = recording->Starting("EndMenu.ShowRewards");
    ASSERT_EQ(rewards.size(), 1U) << "the match never ended";

    EXPECT_EQ(ClientData::InGameIndex, 0) << "the server seats the client first";
    for (const char* action : {"ThrowDice", "PlayDice", "UseCard", "SendChat"})
        EXPECT_GT(calls[action], 0) << action;
    const auto received = ActionsReceived();
    EXPECT_EQ(received.size(), actionsSent);
    std::map<int, int> kinds;
    for (const Server::ReceivedEvent* event : received) {
        const boost::json::value text = boost::json::parse(event->Message);
        ASSERT_TRUE(text.is_string()) << "the action travels as one JSON string";
        const boost::json::object action = boost::json::parse(text.as_string()).as_object();
        std::vector<std::string> keys;
        for (const auto& field : action)
            keys.emplace_back(field.key());
        const int kind = static_cast<int>(action.at("Action").as_int64());
        ++kinds[kind];
        EXPECT_EQ(keys, actionKeys.at(kind)) << event->Message;
        EXPECT_EQ(action.at("PlayerIndex").as_int64(), 0) << event->Message;
    }
    for (int kind : {0, 2, 3, 5})
        EXPECT_GT(kinds[kind], 0) << "action " << kind;

    const int coins = preferences.Get(Utilities::PreferenceKeys::RewardedCoins);
    EXPECT_GT(coins, 0);
    EXPECT_EQ(rewards.front(), Call("EndMenu.ShowRewards", std::optional<int>(coins)));
    EXPECT_TRUE(std::none_of(serverLog.begin(), serverLog.end(),
                             [](const std::string& line) { return line.find("refused") != std::string::npos; }));
}

// A person plays the online match on the real display: two dice a throw, the tank chosen by a tap
// on its card, throws by swipes, dice played by taps on their tiles, a card by its Use button;
// the server's rewards ("e45") show on the end screen.
class PersonPlaysOnline : public OnlineScene {
protected:
    PersonPlaysOnline() : OnlineScene(Engine::Core::LoadSceneMode::Single)
    {
        Server::OnlineMatchService::Options options;
        options.Bots = 1;
        options.LevelName = "Heavenly Fish";
        options.Mode = GameCore::Shared::GameMode::OldMode;
        options.SingleTankType = false;
        server->SetMatchService(std::make_unique<Server::OnlineMatchService>(*server, options));
        person.advance = [this](double seconds) {
            clock.Advance(seconds);
            Engine::Core::World::Main().Step();
        };
        person.screen = ScreenSize;
        person.shoot = [this](const std::string& name) { camera.Shoot("online-" + name + ".png"); };
    }

    Photographer camera{ScreenSize};
    SeatGestures person;
};

TEST_F(PersonPlaysOnline, TankCardSwipesTileTapsAndACardThenTheRewardsOnTheEndScreen)
{
    ASSERT_NE(controller, nullptr);
    std::vector<DTO::DiceRollData> rolls;
    std::vector<DTO::PieceSelectedData> tanks;
    auto* hub = controller->ListenerEvents();
    subscriptions.push_back(hub->OnDiceRoll.Subscribe([&](const DTO::DiceRollData& roll) { rolls.push_back(roll); }));
    subscriptions.push_back(hub->OnPieceSelected.Subscribe([&](const DTO::PieceSelectedData& tank) { tanks.push_back(tank); }));
    if (auto* sounds = Managers::SoundManager::Instance.Get())
        sounds->SetMute(true);

    Request("e2", std::string("casual"));
    const auto rewarded = [&] {
        auto* end = UI::EndMenu::Instance.Get();
        return end != nullptr && end->coinsText->text.ends_with(UI::EndMenu::PlusMarkup);
    };
    PlayUntil([&] {
        if (rewarded())
            return true;
        person.Act();
        return false;
    });
    ASSERT_TRUE(rewarded()) << "no rewards on the end screen after " << person.swipes << " swipes";
    // The end screen opens a moment after the last round has played.
    for (int i = 0; i < 600 && !UI::EndMenu::Instance->Shown(); ++i)
        Frame();
    ASSERT_TRUE(UI::EndMenu::Instance->Shown());
    camera.Shoot("online-end-screen.png");

    const int seat = ClientData::InGameIndex;
    ASSERT_EQ(seat, 0);
    // The tank of the card tapped (each time the tank comes in): the second card shows the fast tank.
    EXPECT_GE(person.tankTaps, 1);
    const auto mine = std::find_if(tanks.begin(), tanks.end(), [&](const auto& tank) { return tank.PlayerIndex == seat; });
    ASSERT_NE(mine, tanks.end());
    EXPECT_EQ(mine->Piece.Type, GameCore::Shared::PieceType::FastTank);
    // Two dice a throw.
    const auto myRoll = std::find_if(rolls.begin(), rolls.end(), [&](const auto& roll) { return roll.PlayerIndex == seat; });
    ASSERT_NE(myRoll, rolls.end());
    EXPECT_TRUE(myRoll->Dice1 && myRoll->Dice2);
    EXPECT_GT(person.swipes, 0);
    EXPECT_GT(person.tileTaps, 0);
    ASSERT_TRUE(person.cardTapped) << "no card was ever affordable on the user's turn";

    // What the gestures sent, as the server received it.
    std::map<int, int> kinds;
    for (const Server::ReceivedEvent* event : ActionsReceived()) {
        const boost::json::object action = boost::json::parse(boost::json::parse(event->Message).as_string()).as_object();
        ++kinds[static_cast<int>(action.at("Action").as_int64())];
        if (action.at("Action").as_int64() == 5) {
            EXPECT_EQ(action.at("CardId").as_int64(), *person.cardTapped);
        }
    }
    for (int kind : {0, 1, 2, 5})
        EXPECT_GT(kinds[kind], 0) << "action " << kind;

    // The rewards on the end screen are the coins kept for the menu.
    const int coins = preferences.Get(Utilities::PreferenceKeys::RewardedCoins);
    ASSERT_GT(coins, 0);
    EXPECT_EQ(UI::EndMenu::Instance->coinsText->text, std::to_string(coins) + UI::EndMenu::PlusMarkup);
}

} // namespace

