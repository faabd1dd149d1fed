// An online match through the local game server on the real game scene: the client's seat throws,
// plays its dice, uses a card and chats through the match controller; every "e23" carries the
// seat and its keys in the records' order; the rewards ("e45") keep the coins for the menu.
#include "Link/Listeners/CatalogueFixture.h"

#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Core/World.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/GameScene.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Support/RecordingTargets.h"
#include "Services/Utilities/PreferenceKeys.h"
#include "server/OnlineMatchService.h"

#include <boost/json/parse.hpp>

#include <map>

namespace {

using namespace Testing;

class OnlineGameScene : public CatalogueFixture {
protected:
    OnlineGameScene() : installedRandom(random)
    {
        GameCore::Shared::GameSettings::SetInstance({});
        Engine::Core::CosmeticRandom::Seed(2026);
        SignInAsGuest();
        // As for matchmaking, the game scene is loaded beside the others before the match starts.
        auto& world = Engine::Core::World::Main();
        Match::RegisterGameScene(world);
        world.LoadScene(Match::GameSceneName, Engine::Core::LoadSceneMode::Additive);
        for (int i = 0; i < 5 && !Managers::GameViewManager::Instance; ++i)
            world.Step();
        controller = Managers::GameViewManager::Instance.Get();
    }
    ~OnlineGameScene() override { GameCore::Shared::GameSettings::SetInstance({}); }

    Server::OnlineMatchService& Matches() { return dynamic_cast<Server::OnlineMatchService&>(server->Matches()); }

    // The client's side of its seat, through the controller as the scene's widgets would call it.
    void PlayTheSeat()
    {
        auto* hub = controller->ListenerEvents();
        subscriptions.push_back(hub->OnPlayerAction.Subscribe([this](const std::string&) { ++actionsSent; }));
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
    RecordingTargets scene;
    Managers::GameViewManager* controller = nullptr;
    std::vector<Engine::Core::Subscription> subscriptions;
    std::map<std::string, int> calls;
    std::optional<int> cardId;
    std::size_t actionsSent = 0;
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
    PlayUntil([&] { return !scene.Starting("EndMenu.ShowRewards").empty(); });
    const Calls rewards = scene.Starting("EndMenu.ShowRewards");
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

} // namespace
