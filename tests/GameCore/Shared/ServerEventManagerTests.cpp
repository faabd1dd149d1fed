// The event outlet's forwarding to the hub, and the local match factory.

#include "Engine/Core/GameObject.h"
#include "GameCore/Card.h"
#include "GameCore/ServerInitializer.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/Models/CardInstance.h"
#include "GameCore/MatchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <type_traits>

using namespace Testing;
using GameCore::Shared::Models::CardId;

namespace {

class OutletTests : public MatchFixture {
protected:
    // A level missing from the catalogue throws with its name, so a renamed level fails the test
    // that asks for it instead of ending in a null dereference.
    static const GameCore::Shared::Models::Level& BuiltIn(const std::string& name)
    {
        if (const auto* level = GameCore::Shared::LevelManager::FindLevel(name))
            return *level;
        throw std::logic_error("no level " + name);
    }
    // Keeps the order of the hand, so comparing the result with a list checks the order of the
    // cards as well as which ones were dealt.
    static std::vector<CardId> Hand(const GameCore::Player& player)
    {
        std::vector<CardId> ids;
        for (const auto& card : player.CurrentCards)
            ids.push_back(card->Instance->Id);
        return ids;
    }
};

// Raises an event with default arguments.
template <class... Args>
void RaiseWithDefaults(const Engine::Core::Event<Args...>& event)
{
    // The event's argument types may be const references, which cannot be value-initialised.
    // Stripping them first turns a `const Data&` parameter into a `Data{}` temporary, and an event
    // without parameters is invoked with an empty list.
    event.Invoke(std::remove_cvref_t<Args>{}...);
}

TEST_F(OutletTests, TheHubHearsEveryEventBeforeLaterSubscribers)
{
    Build();
    // The lambda is generic because the rows have different types. The row value itself is not
    // read: its type gives the event's name, its payload type and, through Of, the matching event
    // of a given outlet.
    GameCore::Shared::ForEachMatchEvent([&](auto row) {
        using Row = decltype(row);
        SCOPED_TRACE(std::string(Row::Name));
        // The log is emptied for each row, otherwise the names of earlier rows would show up in
        // the comparison below.
        events.Clear();
        std::vector<std::string> heardBefore;
        // Copies what the hub's log holds at the moment this subscriber runs. If the relay ran
        // after it, the copy would still be empty and the comparison would fail, so the one
        // expected name proves the order and not just the delivery.
        auto later = Row::Of(*board->EventManager).Subscribe([&](const auto&...) { heardBefore = events.Names(); });
        RaiseWithDefaults(Row::Of(*board->EventManager));
        EXPECT_EQ(heardBefore, std::vector<std::string>{std::string(Row::Name)});
    });

    // As the board raises them, with a computer player listening: the hub still comes first.
    Build({.Seats = 2, .ComputerSeats = 1});
    std::vector<std::string> order;
    // The two subscriptions sit on different events, the hub's and the outlet's, so the order in
    // which they are made here does not decide the result. "hub" comes first because the outlet
    // relays before it reaches this later subscriber.
    auto hub = events.OnDiceRollAvailable.Subscribe([&](const Dto::DiceRollAvailableData&) { order.push_back("hub"); });
    auto later = board->EventManager->OnDiceRollAvailable.Subscribe(
        [&](const Dto::DiceRollAvailableData&) { order.push_back("later"); });
    Tank(1, 3);
    // The current index is set to the same seat that is handed to StartNewRound, so board state
    // and argument agree on whose round it is.
    board->CurrentPlayerIndex = 1;
    board->StartNewRound(Seat(1));
    EXPECT_EQ(order, (std::vector<std::string>{"hub", "later"}));

    // The hub's game-ended event carries the end record alone.
    board->ForceEndGame(1);
    // Ending the game for seat 1 puts index 1 at the head of the ordered players. Both at(0) calls
    // throw when nothing was recorded, so a missing event fails the test instead of reading past
    // the end.
    EXPECT_EQ(events.Payloads<Dto::GameEndedData>("OnGameEnded").at(0).OrderedPlayers.at(0).Index, 1);
}

TEST_F(OutletTests, EveryEventOfTheTableReachesTheHubsEventOfTheSameNameOnce)
{
    Build();
    GameCore::Shared::ForEachMatchEvent([&](auto row) {
        using Row = decltype(row);
        SCOPED_TRACE(std::string(Row::Name));
        events.Clear();
        RaiseWithDefaults(Row::Of(*board->EventManager));
        // Comparing the whole list covers both the name and the count: a second delivery would
        // make it two entries long. A failed ASSERT leaves just this lambda call, so the remaining
        // rows still run, and it guards the raised[0] reads below.
        ASSERT_EQ(events.Names(), std::vector<std::string>{std::string(Row::Name)});
        // A void payload cannot be constructed, so this has to be a compile-time branch. Events
        // without data are logged as the text "null", the others as the JSON of their default
        // payload.
        if constexpr (std::is_void_v<typename Row::Payload>)
            EXPECT_EQ(events.raised[0].Payload, "null");
        else
            EXPECT_EQ(events.raised[0].Payload, Engine::Json::Write(typename Row::Payload{}));
    });
}

TEST_F(OutletTests, EventsWithoutAListeningHubAreDropped)
{
    Build();
    Tank(0, 0);
    // The outlet raises each event all the same; only the relay to the hub is left out.
    int raisedByTheBoard = 0;
    // This counter runs through the whole test. It goes 1, 2, 3 over the three rounds, showing
    // that the outlet raises the event with no hub, with a destroyed hub and with a hub that does
    // not subscribe to it.
    auto outlet = board->EventManager->OnDiceRollAvailable.Subscribe([&](const Dto::DiceRollAvailableData&) { ++raisedByTheBoard; });
    board->EventManager->SetListenerEvents(nullptr);
    board->StartNewRound(Seat(0));
    EXPECT_EQ(raisedByTheBoard, 1);
    EXPECT_TRUE(events.raised.empty());

    // A hub destroyed before its board is no longer reached.
    auto gone = std::make_unique<EventLog>();
    board->EventManager->SetListenerEvents(gone.get());
    gone.reset();
    // Nobody detached the hub here. The outlet itself has to notice that the object is gone and
    // report null, or the next round would relay into freed memory.
    EXPECT_EQ(board->EventManager->ListenerEvents(), nullptr);
    board->StartNewRound(Seat(0));
    EXPECT_EQ(raisedByTheBoard, 2);
    EXPECT_TRUE(events.raised.empty());

    // A hub hears only the events it subscribes to; the others are skipped.
    GameCore::Shared::MatchEvents quiet;
    // Just OnTurnSkip has a subscriber on this hub. The round start therefore relays to a hub
    // event that nobody hears, which must do nothing, and the skip raised by hand is counted once.
    int skips = 0;
    auto skip = quiet.OnTurnSkip.Subscribe([&] { ++skips; });
    board->EventManager->SetListenerEvents(&quiet);
    board->StartNewRound(Seat(0));
    board->EventManager->OnTurnSkip.Invoke();
    EXPECT_EQ(raisedByTheBoard, 3);
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(events.raised.empty());
}

TEST_F(OutletTests, ALocalMatchOfOnePersonAndOneComputerPlayer)
{
    // The empty name takes the default player name, while "Sara" is kept as given. The rest of the
    // match must be the same for both.
    for (const std::string name : {"", "Sara"}) {
        const auto made = ServerInitializer::InitializeServer(BuiltIn("Butterfly"), 1, 1, name);
        // An ASSERT, because the two lines after it index the players. The person takes the first
        // seat and the computer player the second, and colours and drones follow the seat.
        ASSERT_EQ(made->Players.size(), 2u);
        const auto& person = *made->Players[0];
        const auto& computer = *made->Players[1];
        EXPECT_EQ(person.Name, name.empty() ? "بازیکن" : name);
        EXPECT_FALSE(person.Ai);
        EXPECT_EQ(person.Id, "0");
        EXPECT_EQ(person.Color, GameCore::Shared::PlayerColor::Red);
        EXPECT_EQ(person.Drone->DroneViewType, GameCore::Shared::DroneViewType::Drone1);
        EXPECT_EQ(computer.Name, "مبارز اژدها");
        EXPECT_TRUE(computer.Ai);
        EXPECT_EQ(computer.Color, GameCore::Shared::PlayerColor::Blue);
        EXPECT_EQ(computer.Drone->DroneViewType, GameCore::Shared::DroneViewType::Drone2);
        const std::vector<CardId> standard{CardId::RangedShot, CardId::Barricade, CardId::DefensiveShield};
        EXPECT_EQ(Hand(person), standard);
        EXPECT_EQ(Hand(computer), standard);
        EXPECT_EQ(made->AiPlayers.size(), 1u);
        EXPECT_TRUE(made->GameSettings->RollSingleDice);
        EXPECT_TRUE(made->GameSettings->PlayBothDicesAutomatically);
        // BuiltIn returns a reference to the manager's own level, so a cycle count written through
        // it by one match would leak into later ones.
        EXPECT_EQ(BuiltIn("Butterfly").TotalCycles, std::nullopt) << "the board works on its own copy";
    }
}

TEST_F(OutletTests, TheTutorialAndTheMenuDemo)
{
    // The tutorial deals its own hands: one InstantHealth card for the person and nothing for the
    // computer player, in place of the three standard cards.
    const auto tutorial = ServerInitializer::InitializeServer(BuiltIn("Tutorial"), 1, 1);
    EXPECT_EQ(Hand(*tutorial->Players[0]), (std::vector<CardId>{CardId::InstantHealth}));
    EXPECT_TRUE(Hand(*tutorial->Players[1]).empty());

    // With no people asked for, the computer players fill the seats from the first one on, as the
    // menu demo needs.
    const auto demo = ServerInitializer::InitializeServer(BuiltIn("SMALL Comet"), 0, 4);
    ASSERT_EQ(demo->Players.size(), 4u);
    for (const auto& player : demo->Players)
        EXPECT_TRUE(player->Ai);
    EXPECT_EQ(demo->Players[2]->Name, "جنگجوی آهنین");
    EXPECT_EQ(demo->Players[3]->Name, "Player 4 W");
    EXPECT_EQ(demo->Players[3]->Color, GameCore::Shared::PlayerColor::Yellow);

    // Two people and five computer players make seven, which is cut to the four seats.
    const auto crowded = ServerInitializer::InitializeServer(BuiltIn("SMALL Comet"), 2, 5);
    EXPECT_EQ(crowded->Players.size(), 4u) << "a local match has four seats";
}

TEST_F(OutletTests, SeatCountsNearTheIntLimitStillMakeAtMostFourSeats)
{
    constexpr int most = std::numeric_limits<int>::max();
    // One request and its outcome. People are seated first and computer players take what is left,
    // so {1, most} gives one person and three computers, while {most, 1} gives four people.
    struct Case {
        int people, computers;
        std::size_t seats;
        int peopleSeated;
        std::string logged; // empty: no line about the count
    };
    // The logged count must be added up in a type wider than int: 2147483647 twice is 4294967294,
    // which would overflow an int. A negative number of people counts as none, so the lowest int
    // with 3 computers gives three seats and no line in the log.
    const Case cases[] = {
        {most, most, 4, 4, "InitializeServer | 4294967294 participants asked for, a local match has 4 seats"},
        {1, most, 4, 1, "InitializeServer | 2147483648 participants asked for, a local match has 4 seats"},
        {most, 1, 4, 4, "InitializeServer | 2147483648 participants asked for, a local match has 4 seats"},
        {std::numeric_limits<int>::min(), 3, 3, 0, ""},
        {2, 2, 4, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.people << " people, " << c.computers << " computers");
        // Without this, the line logged by an earlier case could satisfy or break the check of a
        // later one.
        logs.Clear();
        const auto made = ServerInitializer::InitializeServer(BuiltIn("Butterfly"), c.people, c.computers);
        ASSERT_EQ(made->Players.size(), c.seats);
        EXPECT_EQ(std::count_if(made->Players.begin(), made->Players.end(), [](const auto& p) { return !p->Ai; }),
                  c.peopleSeated);
        if (c.logged.empty())
            EXPECT_FALSE(logs.Contains("participants asked for"));
        else
            EXPECT_TRUE(Logged(c.logged)) << ::testing::PrintToString(logs.Texts());
    }
}

TEST_F(OutletTests, TheFactoryComponentKeepsTheLastBoardWhileItLives)
{
    EXPECT_EQ(ServerInitializer::Instance.Get(), nullptr);
    auto& object = Engine::Core::GameObject::Create("ServerInitializer");
    auto& factory = object.AddComponent<ServerInitializer>();
    EXPECT_EQ(ServerInitializer::Instance.Get(), &factory);
    // InitializeServer is static, yet the living component afterwards returns this very board and
    // its event manager.
    auto made = ServerInitializer::InitializeServer(BuiltIn("Butterfly"), 1, 1);
    EXPECT_EQ(factory.GameBoard(), made);
    EXPECT_EQ(factory.EventManager(), made->EventManager.get());
    // `made` is the owning pointer. Once it is dropped the component must report null, which shows
    // that it observes the board without keeping it alive.
    made.reset();
    EXPECT_EQ(factory.GameBoard(), nullptr) << "the controller owns the board";
    Engine::Core::GameObject::Destroy(object);
    // A frame runs between Destroy and the check, so the test does not require Instance to be
    // cleared inside Destroy itself.
    Frame();
    EXPECT_EQ(ServerInitializer::Instance.Get(), nullptr);
}

} // namespace
