// An accepted challenge at the local server: the challenger and the challenged player, two raw
// peers, wait together and then play one board in two seats. Each peer plays its own seat as the
// client does (a tank when offered, a throw when its seat may); the manual clock jumps from timer
// to timer once everything sent has arrived on both sides.
#include "tools/server/ServerFixture.h"

#include "Engine/Json/Json.h"
#include "GameCore/Shared/DTO/ChallengeRecords.h"
#include "GameCore/Shared/DTO/MatchRecords.h"
#include "GameCore/Shared/Models/PlayerActionDataModels.h"
#include "Protocol/Brisko/Core/Dto/Packet.h"
#include "server/CatalogueHandlers.h"
#include "server/OnlineMatchService.h"

#include <set>

namespace {

namespace DTO = GameCore::Shared::DTO;
namespace Actions = GameCore::Shared::Models::PlayerActionDataModels;

// The peers listen to every event "eN" under the id N + 10, above the reserved ids.
Brisko::Core::NameMap EveryEvent()
{
    Brisko::Core::NameMap map{{"probe", 4}};
    // The ids run from 12 for "e2" to 90 for "e80", so they fit a byte and stay clear of the
    // probe's 4. The offset must match the one in Id.
    for (int n = 2; n <= 80; ++n)
        map.Add("e" + std::to_string(n), static_cast<std::uint8_t>(n + 10));
    return map;
}
// Takes the event's number, not its id: Id(45) is 55, the id of "e45", while "e55" arrives under
// 65.
constexpr std::uint8_t Id(int n) { return static_cast<std::uint8_t>(n + 10); }

class Duel : public Testing::ServerFixture {
protected:
    struct Player {
        std::unique_ptr<Peer> Connection;
        std::int64_t AccountId = 0;
        // Stays -1 until the start message names the seat; Answer ignores offers before that.
        int Seat = -1;
        // An index into Packets, moved by Answer alone. Counting or reading records leaves it
        // where it is, so a check between two steps cannot make a peer miss an offer.
        std::size_t Read = 0; // packets already looked at
        // PlayUntil compares this with the "e23" events the server has received, to know whether
        // an action is still on its way.
        std::size_t ActionsSent = 0;
        // The decoded packets in order of arrival. Its size also marks how far Collect has come in
        // the connection's raw packets.
        std::vector<Brisko::Core::Dto::Packet> Packets;
    };

    Duel()
    {
        Server::InstallCatalogueHandlers(*server);
        // Device 1 is the challenger and device 2 the challenged player, which keeps their
        // accounts apart.
        for (std::uint8_t device : {1, 2}) {
            Player& player = device == 1 ? challenger : challenged;
            player.Connection = ReadyPeer(0, EveryEvent());
            auto& store = server->GetStore().Catalogue;
            DTO::Guid guid;
            guid.Bytes.fill(device);
            Server::Account& account = store.CreateAccount(guid, std::nullopt);
            // Ten fees, so the tests can write balances in fees: 9 after one is paid, 10 again
            // after it is returned.
            account.Coins = 10 * store.GameEntryFee;
            // Ties the session to the account directly in the store, so no login event has to be
            // sent.
            store.Bind(SessionOf(*player.Connection)->Id(), account.Id);
            player.AccountId = account.Id;
        }
    }

    // A cast to a reference throws std::bad_cast if the server runs another kind of match service,
    // so a wrong setup cannot go unnoticed.
    Server::OnlineMatchService& Matches() { return dynamic_cast<Server::OnlineMatchService&>(server->Matches()); }
    Server::Account& AccountOf(const Player& player) { return *server->GetStore().Catalogue.FindAccount(player.AccountId); }

    void Send(Player& player, const char* eventName, const std::string& json)
    {
        player.Connection->SendEvent(ServerId(eventName), json);
    }
    template <class Action>
    void Act(Player& player, Action action)
    {
        // An action followed by PlayUntil has to be sent through here. An "e23" sent directly is
        // missing from this count, and the sent and received totals would then differ.
        ++player.ActionsSent;
        Send(player, "e23", Engine::Json::Write(Actions::WritePlayerAction(action)));
    }

    // Returns with both players waiting and their fees paid. A failed ASSERT leaves this helper
    // but not the calling test, which goes on to its own checks.
    void ChallengeAccepted()
    {
        Send(challenger, "e40", Engine::Json::Write(DTO::ChallengeRequestDto{challenged.AccountId}));
        // The card has to arrive before it is answered, as the answer refers to the challenge
        // behind it.
        ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return Count(challenged, 40) == 1; })) << "no card";
        Send(challenged, "e41", Engine::Json::Write(DTO::ChallengeResponseDto{challenger.AccountId, true}));
        ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return Count(challenger, 2) == 1 && Count(challenged, 2) == 1; }))
            << "no wait";
    }

    std::size_t Count(Player& player, int event)
    {
        // Decodes what has arrived since the last look, so the count is current without the caller
        // collecting first. It does not poll the network itself.
        Collect(player);
        return static_cast<std::size_t>(std::count_if(player.Packets.begin(), player.Packets.end(),
                                                      [&](const auto& packet) { return packet.EventId == Id(event); }));
    }
    // The raw texts, for comparing what two players received word for word and in order.
    std::vector<std::string> Messages(Player& player, int event)
    {
        Collect(player);
        std::vector<std::string> messages;
        for (const auto& packet : player.Packets)
            if (packet.EventId == Id(event))
                messages.push_back(packet.Message);
        return messages;
    }
    template <class Record>
    std::vector<Record> Records(Player& player, int event)
    {
        Collect(player);
        std::vector<Record> records;
        // Member names must match in exact case, so a record whose keys differ in case from the
        // DTO is not read as if it were right.
        for (const auto& packet : player.Packets)
            if (packet.EventId == Id(event))
                records.push_back(Engine::Json::Read<Record>(packet.Message, Engine::Json::KeyMatch::ExactCase));
        return records;
    }
    static void Collect(Player& player)
    {
        const auto packets = player.Connection->Packets();
        // Goes on from the number already decoded: with 5 packets stored and 8 received it adds
        // indexes 5, 6 and 7. This relies on the connection's list only growing.
        for (std::size_t i = player.Packets.size(); i < packets.size(); ++i)
            player.Packets.push_back(Brisko::Core::Dto::Packet::FromBytes(packets[i]));
    }

    // The client's side of a seat: its seat from the start, a tank when offered, a throw when it may.
    void Answer(Player& player)
    {
        Collect(player);
        // Starts at the first packet not yet looked at, so an offer is answered once however often
        // this is called.
        for (; player.Read < player.Packets.size(); ++player.Read) {
            // The reference stays valid through the loop body, because Act sends but adds nothing
            // to Packets.
            const auto& packet = player.Packets[player.Read];
            if (packet.EventId == Id(11)) {
                // A start message marks every seat but the receiver's own as a computer player.
                // The challenged player sees seat 0 with AI set and seat 1 without, and so takes
                // seat 1.
                for (const auto& seat : Engine::Json::Read<DTO::GameData>(packet.Message, Engine::Json::KeyMatch::ExactCase).Players)
                    if (!seat.AI)
                        player.Seat = seat.Index;
            } else if (packet.EventId == Id(16) && player.Seat >= 0 &&
                       Engine::Json::Read<DTO::PieceSelectionData>(packet.Message, Engine::Json::KeyMatch::ExactCase).PlayerIndex == player.Seat) {
                // Only the seat is filled in; the rest of the choice keeps its default values.
                Actions::SelectPieceData choice;
                choice.PlayerIndex = player.Seat;
                Act(player, choice);
            } else if (packet.EventId == Id(18) && player.Seat >= 0 &&
                       Engine::Json::Read<DTO::DiceRollAvailableData>(packet.Message, Engine::Json::KeyMatch::ExactCase).PlayerIndex == player.Seat) {
                Actions::RollDiceData roll;
                roll.PlayerIndex = player.Seat;
                Act(player, roll);
            }
        }
    }
    // The actions the server has from the sessions of these players.
    [[nodiscard]] std::size_t ActionsReceived(const std::vector<Player*>& players) const
    {
        std::size_t n = 0;
        // A player whose connection has no session adds nothing to the total.
        for (const Player* player : players)
            if (const Server::Session* session = SessionOf(*player->Connection))
                n += static_cast<std::size_t>(std::count_if(session->Received().begin(), session->Received().end(),
                                                            [](const Server::ReceivedEvent& e) { return e.Name == "e23"; }));
        return n;
    }
    // Runs the server's timers and the network together until `done` holds or nothing is due.
    template <class Done>
    void PlayUntil(Done&& done, std::vector<Player*> players = {})
    {
        // A test in which one player has left names the remaining one, so that nobody answers or
        // waits for the closed connection.
        if (players.empty())
            players = {&challenger, &challenged};
        const auto sent = [&] {
            std::size_t n = 0;
            for (const Player* player : players)
                n += player->ActionsSent;
            return n;
        };
        std::uint64_t framesSeen = 0;
        // The step limit stops a match that never ends. Reaching it is not reported as a failure,
        // nor is running out of timers, so callers check afterwards that what they waited for has
        // happened.
        for (int step = 0; step < 500000 && !done(); ++step) {
            // The clock may move only when nothing is under way: no new frames from the match
            // service and no action still travelling. Answering can cause new frames, so both
            // conditions are tested again after every round. Without this a timer could fire
            // before a player's answer had arrived.
            while (Matches().FramesSent() != framesSeen || ActionsReceived(players) != sent()) {
                // Noted before draining, so frames sent during the drain or in reply to an answer
                // start another round.
                framesSeen = Matches().FramesSent();
                Testing::DrainNetwork(2);
                for (Player* player : players)
                    Answer(*player);
                ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return ActionsReceived(players) == sent(); })) << "an action was lost";
            }
            // The messages just handled may have fulfilled the condition, and running one more
            // timer would carry the match past the state the caller asked for.
            if (done() || !RunNextTimer())
                return;
        }
    }

    Player challenger;
    Player challenged;
};

TEST_F(Duel, BothPlayersPlayOneBoardInTheirOwnSeatsToTheEndAndEachGetsItsRewards)
{
    const int fee = server->GetStore().Catalogue.GameEntryFee;
    ChallengeAccepted();
    EXPECT_EQ(AccountOf(challenger).Coins, 9 * fee);
    EXPECT_EQ(AccountOf(challenged).Coins, 9 * fee);

    // Waits for both reward messages, as the one for the other player may still be missing when
    // the first arrives.
    PlayUntil([&] { return Count(challenger, 45) == 1 && Count(challenged, 45) == 1; });
    ASSERT_EQ(Count(challenger, 45), 1U) << "no rewards for the challenger";
    ASSERT_EQ(Count(challenged, 45), 1U) << "no rewards for the challenged player";

    // One board: the same start, two seats, each client's own the one seat not a computer player's.
    const auto startA = Records<DTO::GameData>(challenger, 11);
    const auto startB = Records<DTO::GameData>(challenged, 11);
    ASSERT_EQ(startA.size(), 1U);
    ASSERT_EQ(startB.size(), 1U);
    ASSERT_EQ(startA.front().Players.size(), 2U) << "the arena has two seats and no computer players";
    // Pairs each player's own start message with the seat and account it should show: seat 0 for
    // the challenger, seat 1 for the challenged player.
    for (const auto& [start, seat, account] : {std::tuple{startA.front(), 0, challenger.AccountId},
                                               std::tuple{startB.front(), 1, challenged.AccountId}}) {
        // Seen from seat 0, player 0 has AI false and player 1 has AI true, although a person
        // plays both. Seen from seat 1 it is the other way round.
        for (const auto& player : start.Players)
            EXPECT_EQ(player.AI, player.Index != seat) << "seat " << player.Index << " as seen from seat " << seat;
        // Uses the seat as an index, so the players must be listed in seat order. The Id is the
        // account number as decimal text.
        EXPECT_EQ(start.Players[static_cast<std::size_t>(seat)].Id, std::to_string(account));
    }
    EXPECT_EQ(challenger.Seat, 0);
    EXPECT_EQ(challenged.Seat, 1);

    // Every board event reaches both, in the same order; a hand only its own seat.
    for (int event : {10, 12, 13, 14, 17, 19})
        EXPECT_EQ(Messages(challenger, event), Messages(challenged, event)) << "e" << event;
    // A set, because the number of throws depends on the game; what matters is that both seats
    // occur.
    std::set<int> throwsSeenByB;
    for (const auto& roll : Records<DTO::DiceRollData>(challenged, 19))
        throwsSeenByB.insert(roll.PlayerIndex);
    EXPECT_EQ(throwsSeenByB, (std::set<int>{0, 1})) << "the challenger's throws reach the challenged player";
    for (Player* player : {&challenger, &challenged}) {
        // A match without any hand would pass the loop below unchecked, hence the test for empty
        // first.
        const auto hands = Records<DTO::AddCardsData>(*player, 26);
        ASSERT_FALSE(hands.empty());
        for (const auto& hand : hands)
            EXPECT_EQ(hand.PlayerIndex, player->Seat);
    }
    EXPECT_EQ(LinesWith("refused"), 0U);

    // The rewards of each account, after the board's end, with its balance and progress.
    for (Player* player : {&challenger, &challenged}) {
        const Server::Account& account = AccountOf(*player);
        EXPECT_GT(account.Score, 0);
        // The last balance sent must be the final one; earlier messages may hold older balances.
        EXPECT_EQ(Records<int>(*player, 55).back(), account.Coins);
        EXPECT_EQ(Records<float>(*player, 66).back(), account.XpProgress());
        const auto rewards = Records<DTO::GameEndedRewardsData>(*player, 45).front();
        // Nine fees were left after paying for the match. A reward without coins counts as 0, so
        // the balance then stays at nine fees.
        EXPECT_EQ(account.Coins, 9 * fee + rewards.Coin.value_or(0));
    }

    // Gives timers due right at the end of the match a chance to run before the matches are
    // counted.
    RunTimersFor(0.01);
    Testing::DrainNetwork();
    EXPECT_EQ(Matches().RunningMatches(), 0U);
    EXPECT_EQ(Matches().FinishedMatches(), 1U);
}

TEST_F(Duel, AnActionForTheOtherSeatIsRefused)
{
    ChallengeAccepted();
    // The seats must be known first: with -1 the expression below would give seat 2 instead of the
    // opponent's.
    PlayUntil([&] { return challenger.Seat >= 0 && challenged.Seat >= 0; });
    ASSERT_EQ(challenged.Seat, 1);
    for (Player* player : {&challenged, &challenger}) {
        Actions::RollDiceData roll;
        // Swaps the seats: 0 becomes 1 and 1 becomes 0.
        roll.PlayerIndex = 1 - player->Seat;
        // Goes through Send and not Act, so ActionsSent does not count it; PlayUntil is not called
        // again in this test.
        Send(*player, "e23", Engine::Json::Write(Actions::WritePlayerAction(roll)));
        // The text contains the seat, so the two refusals are told apart and each is expected
        // exactly once.
        const std::string refusal = "e23 for seat " + std::to_string(roll.PlayerIndex) + ": refused";
        ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return LinesWith(refusal) == 1; })) << refusal;
    }
}

// How the challenged player ends the wait: "e3", or its connection breaks.
struct WaitEndCase {
    const char* name;
    // True breaks the connection, false sends "e3".
    bool leaves;
};
void PrintTo(const WaitEndCase& c, std::ostream* out) { *out << c.name; }

class DuelWait : public Duel, public ::testing::WithParamInterface<WaitEndCase> {};

TEST_P(DuelWait, EndsForBothAndGivesBothFeesBack)
{
    const int fee = server->GetStore().Catalogue.GameEntryFee;
    ChallengeAccepted();
    if (GetParam().leaves)
        challenged.Connection->Reset();
    else
        Send(challenged, "e3", "\"\"");
    // Waits on the challenger alone, since a player whose connection broke cannot receive the
    // message.
    ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return Count(challenger, 3) == 1; })) << "the challenger still waits";
    Testing::DrainNetwork();
    EXPECT_EQ(Count(challenged, 3), GetParam().leaves ? 0U : 1U);
    // Each paid one fee when the challenge was accepted, so the balance goes from 9 fees back to
    // 10, also for the player who is gone.
    EXPECT_EQ(AccountOf(challenger).Coins, 10 * fee);
    EXPECT_EQ(AccountOf(challenged).Coins, 10 * fee);
    EXPECT_EQ(Records<int>(challenger, 55).back(), 10 * fee);
    // A start timer left over from the cancelled wait would get its chance to fire here.
    RunTimersFor(10);
    Testing::DrainNetwork();
    EXPECT_EQ(Matches().RunningMatches(), 0U) << "no match starts";
    EXPECT_EQ(Count(challenger, 11), 0U);
}

const WaitEndCase waitEndCases[] = {{"Cancelled", false}, {"Left", true}};
INSTANTIATE_TEST_SUITE_P(Ends, DuelWait, ::testing::ValuesIn(waitEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Duel, APlayerWhoLeavesIsPlayedByTheComputerAndTheOtherPlaysToTheEnd)
{
    ChallengeAccepted();
    // The challenged player leaves once its seat has played a turn.
    PlayUntil([&] {
        // A throw by seat 1 proves that the challenged player's seat has had a turn before it is
        // left.
        const auto rolls = Records<DTO::DiceRollData>(challenged, 19);
        return std::any_of(rolls.begin(), rolls.end(), [](const auto& roll) { return roll.PlayerIndex == 1; });
    });
    // A copy, not a reference, so that it keeps the values from before the player left.
    const Server::Account before = AccountOf(challenged);
    challenged.Connection->Reset();
    ASSERT_TRUE(Testing::PumpNetworkUntil([&] { return LinesWith("a computer player takes its seat") == 1; }));
    // Marks where the throws after the departure begin in the challenger's list.
    const std::size_t throwsBefore = Records<DTO::DiceRollData>(challenger, 19).size();

    // Only the challenger answers from here on; the other seat moves through the server's own
    // timers.
    PlayUntil([&] { return Count(challenger, 45) == 1; }, {&challenger});
    ASSERT_EQ(Count(challenger, 45), 1U) << "the match never ended";
    const auto rolls = Records<DTO::DiceRollData>(challenger, 19);
    // Skips the earlier throws, among which seat 1 already occurs because its player threw before
    // leaving.
    EXPECT_TRUE(std::any_of(rolls.begin() + static_cast<std::ptrdiff_t>(throwsBefore), rolls.end(),
                            [](const auto& roll) { return roll.PlayerIndex == 1; }))
        << "the computer player throws for the seat that was left";
    EXPECT_GT(AccountOf(challenger).Score, 0);
    EXPECT_EQ(AccountOf(challenged).Score, before.Score) << "no rewards for the one who left";
    // The copy was taken after the fee was paid, so equal coins also mean that leaving a running
    // match does not return the fee.
    EXPECT_EQ(AccountOf(challenged).Coins, before.Coins);
}

} // namespace
