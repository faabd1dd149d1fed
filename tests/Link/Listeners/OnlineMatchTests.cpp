// An online match through the local server: one client seat against computer players on the
// rules engine, every match event through the hub, the client's actions back as "e23", the
// rewards at the end. The manual clock jumps from timer to timer; whenever the server has sent
// something the network is settled first, so the client's answers arrive before time moves on.
#include "Link/Listeners/CatalogueFixture.h"

#include "Engine/Core/Scheduler.h"
#include "GameCore/Shared/Models/PlayerActionDataModels.h"
#include "server/OnlineMatchService.h"

namespace {

using namespace Testing;
namespace Actions = GameCore::Shared::Models::PlayerActionDataModels;

// Plays the client's side of a match. Hub events trigger the seat's answers through Act, which
// counts them, and PlayUntil uses that count to hold the clock until the server has received them
// all.
class OnlineMatch : public CatalogueFixture {
protected:
    OnlineMatch()
    {
        // Signing in comes before RegisterAll, so the login finds no targets to call, and the
        // clear makes each test start from an empty list of calls.
        SignInAsGuest();
        targets.calls.clear();
        targets.RegisterAll();
        hub = Managers::ClientEventManager::Instance.Get();
        // The client's side of the seat: it throws whenever its seat may.
        subscriptions.push_back(hub->OnServerInitialize.Subscribe([this](const DTO::GameData& game) {
            // Collects the seats not played by the computer; the list is kept so that a test can
            // show there is exactly one.
            for (const auto& player : game.Players)
                if (!player.AI)
                    humanSeats.push_back(player.Index);
            // With no human seat or several, seat stays at -1 and the callbacks below answer
            // nothing. The list is not emptied between matches, so this setup serves one started
            // match per test.
            if (humanSeats.size() == 1)
                seat = humanSeats.front();
            humanId = game.Players.empty() ? "" : game.Players.front().Id;
        }));
        subscriptions.push_back(hub->OnDiceRollAvailable.Subscribe([this](const DTO::DiceRollAvailableData& available) {
            // The hub also announces the computer players' turns. Answering those would send
            // actions for seats that are not the client's, which the server refuses.
            if (available.PlayerIndex != seat)
                return;
            Actions::RollDiceData roll;
            roll.PlayerIndex = seat;
            Act(Actions::WritePlayerAction(roll));
        }));
        subscriptions.push_back(hub->OnPieceSelection.Subscribe([this](const DTO::PieceSelectionData& selection) {
            if (selection.PlayerIndex != seat)
                return;
            // Only the seat is filled in; the choice of piece is left at its default.
            Actions::SelectPieceData choice;
            choice.PlayerIndex = seat;
            Act(Actions::WritePlayerAction(choice));
        }));
    }

    // The cast is to a reference, so it throws std::bad_cast while a NoMatchService is installed.
    // Call it, and PlayUntil which uses it, only while the online service is in place.
    Server::OnlineMatchService& Matches() { return dynamic_cast<Server::OnlineMatchService&>(server->Matches()); }

    void Act(const std::string& action)
    {
        // Counted before the action leaves, so that the total is already right if the server
        // receives it during Invoke.
        ++actionsSent;
        hub->OnPlayerAction.Invoke(action);
    }
    [[nodiscard]] std::size_t ActionsReceived() const
    {
        // Counts over the session's whole record, just as actionsSent counts from the start of the
        // test. Equal totals mean that no action is still on its way.
        return static_cast<std::size_t>(std::count_if(Session().Received().begin(), Session().Received().end(),
                                                      [](const Server::ReceivedEvent& e) { return e.Name == "e23"; }));
    }
    // Runs the server's timers and the network together until `done` holds or nothing is due.
    template <class Done>
    void PlayUntil(Done&& done)
    {
        // Remembers how far the server had got, so that a rise in the count shows new frames to be
        // settled.
        std::uint64_t framesSeen = Matches().FramesSent();
        // The step limit ends a match that would otherwise go on for ever; callers therefore check
        // their own condition afterwards.
        for (int step = 0; step < 500000 && !done(); ++step) {
            // Loops because an answer from the client can make the server send more frames, which
            // may call for another answer. Time must not move until both sides are quiet, or the
            // seat's turn could time out with its action in transit.
            while (Matches().FramesSent() != framesSeen || ActionsReceived() != actionsSent) {
                framesSeen = Matches().FramesSent();
                Settle();
                ASSERT_TRUE(PumpUntil([&] { return ActionsReceived() == actionsSent; })) << "an action was lost";
            }
            // Settling may itself have met the condition, so it is asked again before the clock
            // jumps. RunNextTimer returns false when nothing is due.
            if (done() || !RunNextTimer())
                return;
        }
    }
    [[nodiscard]] std::size_t IndexOf(std::string_view call) const
    {
        // Gives the size of the list when the call was never made, so an index has to be compared
        // with that size before it proves anything.
        return static_cast<std::size_t>(std::find(targets.calls.begin(), targets.calls.end(), call) - targets.calls.begin());
    }

    Managers::ClientEventManager* hub = nullptr;
    // Declared in the derived fixture, so these are destroyed before the base fixture and its
    // targets.
    std::vector<Engine::Core::Subscription> subscriptions;
    std::vector<int> humanSeats;
    int seat = -1;
    std::string humanId;
    std::size_t actionsSent = 0;
};

TEST_F(OnlineMatch, OneClientSeatPlaysComputerPlayersToTheEndAndTheRewardsArrive)
{
    Request("e2", std::string("casual"));
    // An account starts with 500 coins, as the cancelling test shows after its refund, so a fee of
    // 50 leaves 450.
    EXPECT_EQ(ClientData::Coins, 450) << "the entry fee";
    ASSERT_FALSE(targets.calls.empty());
    EXPECT_TRUE(targets.calls.back().starts_with("Menu.EnableMatchmakingPanel(3, true, ")) << targets.calls.back();

    PlayUntil([&] { return targets.MatchController.Rewards.has_value(); });
    // PlayUntil also returns when it runs out of timers or steps, so the end of the match has to
    // be confirmed before Rewards is dereferenced below.
    ASSERT_TRUE(targets.MatchController.Rewards.has_value()) << "the match never ended";
    Settle();

    EXPECT_EQ(humanSeats, std::vector<int>{0}) << "exactly one seat is the client's";
    EXPECT_EQ(humanId, std::to_string(SignedInAccount().Id));
    EXPECT_GT(actionsSent, 0U);
    EXPECT_TRUE(std::none_of(serverLog.begin(), serverLog.end(),
                             [](const std::string& line) { return line.find("refused") != std::string::npos; }));

    const std::size_t start = IndexOf("Hub.OnServerInitialize(4)");
    const std::size_t chat = IndexOf("Hub.OnSetChatItems(5)");
    const std::size_t ended = IndexOf("Hub.OnGameEnded(4)");
    const std::size_t rewards = IndexOf("MatchController.ShowEndGameRewards(" + std::to_string(*targets.MatchController.Rewards->Coin) + ")");
    // An absent call has the list's size as its index. The chain below ends with rewards below
    // that size, which proves the calls before it present as well as in order.
    ASSERT_LT(start, targets.calls.size());
    EXPECT_LT(start, chat);
    EXPECT_LT(chat, ended);
    EXPECT_LT(ended, rewards);
    EXPECT_LT(rewards, targets.calls.size());
    EXPECT_GT(std::count(targets.calls.begin(), targets.calls.end(), "Hub.OnDiceRoll(0)"), 0) << "the client's seat threw";
    EXPECT_GT(std::count(targets.calls.begin(), targets.calls.end(), "Hub.OnAddCards(3)"), 0);

    const Server::Account& account = SignedInAccount();
    EXPECT_EQ(ClientData::Coins, account.Coins);
    // 450 is what was left after the fee, so more than that means the reward was paid into the
    // server's account, not just shown.
    EXPECT_GT(account.Coins, 450);
    EXPECT_EQ(ClientData::XpProgress, account.XpProgress());
    EXPECT_GT(account.Score, 0);
    EXPECT_EQ(account.MissionProgress.at("play-3"), 1);

    // The rewards go out while the match still counts as running; a timer drops the board a moment
    // later, hence this small step.
    RunTimersFor(0.01);
    EXPECT_EQ(Matches().RunningMatches(), 0U);
    EXPECT_EQ(Matches().FinishedMatches(), 1U);
}

TEST_F(OnlineMatch, ActionsForAnotherSeatAreRefused)
{
    Request("e2", std::string("casual"));
    PlayUntil([&] { return seat >= 0; });
    ASSERT_EQ(seat, 0);
    Actions::RollDiceData roll;
    // Seat 2 belongs to a computer player. The fixture goes on answering for seat 0 meanwhile, so
    // the log is searched for the refusal of this seat by number.
    roll.PlayerIndex = 2;
    Act(Actions::WritePlayerAction(roll));
    PlayUntil([&] {
        return std::any_of(serverLog.begin(), serverLog.end(),
                           [](const std::string& line) { return line.find("e23 for seat 2: refused") != std::string::npos; });
    });
    EXPECT_TRUE(std::any_of(serverLog.begin(), serverLog.end(),
                            [](const std::string& line) { return line.find("e23 for seat 2: refused") != std::string::npos; }));
}

TEST_F(OnlineMatch, CancellingTheWaitGivesTheFeeBack)
{
    Request("e2", std::string("casual"));
    targets.calls.clear();
    Request("e3", std::string());
    EXPECT_EQ(ClientData::Coins, 500);
    // The refund reaches the coins view before the menu closes the wait.
    EXPECT_EQ(targets.calls, (Calls{"CoinsView.UpdateCoins(500)", "Menu.HandleCancelMatchmaking"}));
    // Well past the announced wait of 3 seconds, so a delay that survived the cancel would have
    // started a match.
    RunTimersFor(10);
    Settle();
    EXPECT_EQ(std::count(targets.calls.begin(), targets.calls.end(), "Hub.OnServerInitialize(4)"), 0) << "no match starts";
}

TEST_F(OnlineMatch, AWaitStartedAgainAfterACancelKeepsOnlyItsOwnDelay)
{
    Request("e2", std::string("casual"));
    RunTimersFor(2);
    Request("e3", std::string());
    Request("e2", std::string("casual"));
    // Now 4 seconds after the first request but 2 after the second. A leftover first delay would
    // have fired at 3; the second one is due within the next 1.5 seconds, at 3 of its own.
    RunTimersFor(2);
    Settle();
    EXPECT_EQ(Matches().RunningMatches(), 0U) << "the cancelled wait's delay ended with it";
    RunTimersFor(1.5);
    Settle();
    EXPECT_EQ(Matches().RunningMatches(), 1U);
}

TEST_F(OnlineMatch, TheServiceMayGoDuringAWaitOrBeforeAnEndedBoardIsDropped)
{
    Request("e2", std::string("casual"));
    // Destroys the service while its delay is still pending. Running the clock past that delay
    // must neither start a match nor reach the destroyed object.
    server->SetMatchService(std::make_unique<Server::NoMatchService>());
    RunTimersFor(10);
    Settle();
    EXPECT_EQ(std::count(targets.calls.begin(), targets.calls.end(), "Hub.OnServerInitialize(4)"), 0) << "no match starts";

    server->SetMatchService(std::make_unique<Server::OnlineMatchService>(*server));
    Request("e2", std::string("casual"));
    PlayUntil([&] { return targets.MatchController.Rewards.has_value(); });
    ASSERT_TRUE(targets.MatchController.Rewards.has_value()) << "the match never ended";
    // Makes sure that the drop timer is still pending, since otherwise replacing the service next
    // would not exercise that moment.
    ASSERT_EQ(Matches().RunningMatches(), 1U) << "the ended board waits to be dropped";
    server->SetMatchService(std::make_unique<Server::NoMatchService>());
    RunTimersFor(1);
    Settle();
}

TEST_F(OnlineMatch, WithoutTheEntryFeeNoWaitBegins)
{
    // Changed on the server's account alone and below the fee of 50. The toast is the sole call
    // expected, so no coins update and no matchmaking panel may come with it.
    SignedInAccount().Coins = 10;
    Request("e2", std::string("casual"));
    EXPECT_EQ(targets.calls, (Calls{"Notices.ShowToast(سکه کافی نداری!, 5, tap, none, none)"}));
}

} // namespace
