// The match event hub: online, player actions go to the server as "e23"; locally, to the board's
// outlet, whose events come back through the hub.
#include "Link/Brisko/LinkFixture.h"

#include "GameCore/GameBoard.h"
#include "GameCore/ServerInitializer.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "Link/Managers/ClientEventManager.h"

namespace {

using Managers::ClientEventManager;
// On a local board this action comes back as a chat event from player 0 with the text "salam",
// which makes the round trip easy to check.
constexpr const char* ChatAction = R"({"PlayerIndex":0,"Action":3,"Message":"salam"})";

ClientEventManager& MakeHub(const char* name = "GameViewManager")
{
    return Engine::Core::GameObject::Create(name).AddComponent<ClientEventManager>();
}

// Keeps each action's JSON exactly as the server hands it over and ignores the other calls, so a
// test can compare it with what the hub was given.
class RecordingMatches final : public Server::MatchService {
public:
    void StartMatchmaking(Server::Session&, const std::string&) override {}
    void CancelMatchmaking(Server::Session&) override {}
    void OnPlayerAction(Server::Session&, const std::string& actionJson) override { actions.push_back(actionJson); }
    void OnSessionClosed(Server::Session&) override {}
    std::vector<std::string> actions;
};

class ClientEventManagerOnlineTest : public Testing::LinkFixture {};

TEST_F(ClientEventManagerOnlineTest, PlayerActionsGoToTheServerAsE23)
{
    auto matches = std::make_unique<RecordingMatches>();
    // Taken before the move, since the unique_ptr is null once the server has the service.
    RecordingMatches& received = *matches;
    server->SetMatchService(std::move(matches));
    ConnectedClient();
    ClientEventManager& hub = MakeHub();
    ASSERT_TRUE(hub.IsOnlineGame);

    Engine::Core::ScopedLogCapture log;
    hub.OnPlayerAction.Invoke(ChatAction);
    ASSERT_TRUE(PumpUntil([&] { return !received.actions.empty(); }));
    EXPECT_EQ(received.actions, (std::vector<std::string>{ChatAction}));
    EXPECT_EQ(Session().Received().back().Name, "e23");
    // The action travels as a JSON string that itself contains JSON, so its quotes are escaped on
    // the wire. The service above still received the plain text, so the server unwraps that one
    // layer before passing it on.
    EXPECT_EQ(Session().Received().back().Message, Engine::Json::Write(std::string(ChatAction))) << "one JSON string";
    EXPECT_TRUE(log.Contains("Client | OnPlayerActionMethod, IsOnlineGame: True"));
}

// Runs without a server. The world is reset after the test body's locals, such as boards and
// subscriptions, are gone, so that no hub is left holding the shared Instance when the next test
// starts.
class ClientEventManagerTest : public Testing::EngineFixture {
protected:
    ~ClientEventManagerTest() override { Engine::Core::World::Main().Reset(); }
};

TEST_F(ClientEventManagerTest, ALocalMatchTakesActionsAndRaisesItsEventsThroughTheHub)
{
    const auto board = ServerInitializer::InitializeServer(GameCore::Shared::LevelManager::Levels().at(0), 1, 1, "tester");
    ClientEventManager& hub = MakeHub();
    // A local match is wired in both directions: this call lets the board raise its events on the
    // hub, and the hub's EventManager gives it the outlet for player actions. IsOnlineGame must be
    // cleared too, because a hub starts online.
    board->EventManager->SetListenerEvents(&hub);
    hub.EventManager = board->EventManager;
    hub.IsOnlineGame = false;

    std::vector<GameCore::Shared::DTO::ChatData> chats;
    int starts = 0;
    auto onChat = hub.OnChat.Subscribe([&](const GameCore::Shared::DTO::ChatData& chat) { chats.push_back(chat); });
    auto onStart = hub.OnServerInitialize.Subscribe([&](const GameCore::Shared::DTO::GameData&) { ++starts; });
    board->StartGame();
    RunTimersUntil([&] { return starts > 0; }, 60);
    ASSERT_EQ(starts, 1);

    Engine::Core::ScopedLogCapture log;
    hub.OnPlayerAction.Invoke(ChatAction);
    EXPECT_TRUE(log.Contains("Client | OnPlayerActionMethod, IsOnlineGame: False"));
    EXPECT_TRUE(log.Contains(std::string("OnPlayerAction | JsonData: ") + ChatAction));
    // No timers run between the action and this check, so the chat has to come back within the
    // Invoke call itself.
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].PlayerIndex, 0);
    EXPECT_EQ(chats[0].Message, "salam");

    // The board is disposed: a later action is dropped without a report.
    board->Dispose();
    // The earlier action logged the same JsonData text, which would otherwise fail the check
    // below.
    log.Clear();
    hub.OnPlayerAction.Invoke(ChatAction);
    EXPECT_FALSE(log.Contains("OnPlayerAction | JsonData"));
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.Level, Engine::Core::LogLevel::Error);
}

TEST_F(ClientEventManagerTest, AnActionAfterTheOutletIsGoneIsDropped)
{
    ClientEventManager& hub = MakeHub();
    hub.IsOnlineGame = false;
    {
        // The block's locals go in reverse order: the subscription first, then the counter it
        // writes to, then this pointer to the outlet. The hub was assigned the outlet but is not
        // meant to keep it alive.
        auto outlet = std::make_shared<GameCore::Shared::ServerEventManager>(nullptr);
        int heard = 0;
        auto listening = outlet->OnPlayerAction.Subscribe([&](const std::string&) { ++heard; });
        hub.EventManager = outlet;
        hub.OnPlayerAction.Invoke(ChatAction);
        EXPECT_EQ(heard, 1);
    }
    Engine::Core::ScopedLogCapture log;
    hub.OnPlayerAction.Invoke(ChatAction);
    // Compares the whole log, so even a warning about the absent outlet would fail here.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Client | OnPlayerActionMethod, IsOnlineGame: False"}));
}

// Destruction is followed by a frame before Instance is checked. With the third hub destroyed
// while waiting, the place passes from the first to the second; with nobody waiting it becomes
// null, and the next hub created takes it at once, without a frame.
TEST_F(ClientEventManagerTest, ALaterHubWaitsForTheCurrentOneAndTakesItsPlaceWhenItIsGone)
{
    ClientEventManager& first = MakeHub("demo match");
    EXPECT_EQ(ClientEventManager::Instance.Get(), &first);
    ClientEventManager& second = MakeHub("local match");
    ClientEventManager& third = MakeHub("third");
    EXPECT_EQ(ClientEventManager::Instance.Get(), &first) << "a live hub keeps the place";

    // A waiting hub that goes away leaves the current one alone.
    Engine::Core::GameObject::Destroy(third.gameObject());
    Frame();
    EXPECT_EQ(ClientEventManager::Instance.Get(), &first);

    Engine::Core::GameObject::Destroy(first.gameObject());
    Frame();
    EXPECT_EQ(ClientEventManager::Instance.Get(), &second);
    EXPECT_TRUE(second.IsOnlineGame) << "every hub starts online";

    Engine::Core::GameObject::Destroy(second.gameObject());
    Frame();
    EXPECT_EQ(ClientEventManager::Instance.Get(), nullptr);
    ClientEventManager& next = MakeHub("next match");
    EXPECT_EQ(ClientEventManager::Instance.Get(), &next);
}

// The hub subscribes its own sender when it is created, ahead of the tutorial here, so the board
// has the action before other listeners react to it. The outlet is assigned only after both
// subscriptions, so the sender must look it up when an action is raised.
TEST_F(ClientEventManagerTest, TheHubsSenderIsTheFirstSubscriber)
{
    ClientEventManager& hub = MakeHub();
    hub.IsOnlineGame = false;
    auto outlet = std::make_shared<GameCore::Shared::ServerEventManager>(nullptr);
    std::vector<std::string> order;
    auto toBoard = outlet->OnPlayerAction.Subscribe([&](const std::string&) { order.push_back("board"); });
    auto tutorial = hub.OnPlayerAction.Subscribe([&](const std::string&) { order.push_back("tutorial"); });
    hub.EventManager = outlet;
    hub.OnPlayerAction.Invoke("{}");
    EXPECT_EQ(order, (std::vector<std::string>{"board", "tutorial"}));
}

} // namespace
