// The six player actions with their refusals, the JSON entry point, chat and card costs.

#include "GameCore/Barricade.h"
#include "GameCore/Card.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/Models/Cards.h"
#include "GameCore/Shared/Models/PlayerActionDataModels.h"
#include "MatchFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Testing;
using GameCore::Shared::Models::CardId;
using GameCore::Shared::PieceType;
namespace Actions = GameCore::Shared::Models::PlayerActionDataModels;

namespace {

// Calls the board's player actions, directly or as JSON text through its event manager, and judges
// them by the recorded events, the log lines and the seat's fields. A test builds a board with
// Build or BuildOn, puts tanks on tiles with Tank and then acts; actions that wait are handed to
// board->Spawn and go on only when RunTimersFor moves the clock. The refusal tests run a table in
// which every case gets a new board, so one case's seat state cannot reach the next. Events and
// logs outlive the board and are cleared between cases.
class PlayerActionsTests : public MatchFixture {
protected:
    // Returns a copy, because a board takes scripted throws off the level it plays on; handing out
    // the table's own level would use them up for later tests. An unknown name throws instead of
    // giving a null level.
    std::shared_ptr<GameCore::Shared::Models::Level> BuiltIn(const std::string& name)
    {
        if (const auto* level = GameCore::Shared::LevelManager::FindLevel(name))
            return std::make_shared<GameCore::Shared::Models::Level>(*level);
        throw std::logic_error("no level " + name);
    }
    // Throws for the current seat and gives the first die; the dice are then put away again, as
    // if played, for the next throw.
    std::optional<int> ThrowAndClear(int seat)
    {
        // RollDice refuses a seat that is not the current one, so the turn is handed over first.
        board->CurrentPlayerIndex = seat;
        board->RollDice(seat);
        // Copied before the resets below. A refused throw would leave it empty, which a caller can
        // tell from any real die.
        const auto die = Seat(seat).FirstDice;
        // Either die still in hand, or ThrownDices left true, would have the next RollDice
        // refused.
        Seat(seat).FirstDice.reset();
        Seat(seat).SecondDice.reset();
        Seat(seat).ThrownDices = false;
        return die;
    }
};

TEST_F(PlayerActionsTests, RollDiceRefusalsInTheirOrder)
{
    struct Case {
        const char* log;
        std::function<void(PlayerActionsTests&)> setup;
    };
    // The first case leaves the seat without a tank. Each later one adds a tank to get past that
    // check and then breaks a single further condition, so the expected line names the check that
    // stopped the throw.
    const std::vector<Case> cases{
        {"RollDice | Invalid | player.Piece == null", [](PlayerActionsTests&) {}},
        {"RollDice | Invalid | piece.Health <= 0", [](PlayerActionsTests& t) { t.Tank(0, 0)->SetHealth(0); }},
        {"RollDice | Invalid | player.Index != CurrentPieceIndex",
         [](PlayerActionsTests& t) {
             t.Tank(0, 0);
             t.board->CurrentPlayerIndex = 1;
         }},
        {"RollDice | Invalid | player.FirstDice != null || player.SecondDice != null",
         [](PlayerActionsTests& t) {
             t.Tank(0, 0);
             t.Seat(0).SecondDice = 2;
         }},
        {"RollDice | Invalid | player.ThrownDices",
         [](PlayerActionsTests& t) {
             t.Tank(0, 0);
             t.Seat(0).ThrownDices = true;
         }},
        {"RollDice | Invalid | player.PlayedRounds >= GameSettings.RoundsPerTurn + player.ExtraRounds",
         [](PlayerActionsTests& t) {
             t.Tank(0, 0);
             // One played round already reaches the limit, so RoundsPerTurn plus ExtraRounds is at
             // most 1 here.
             t.Seat(0).PlayedRounds = 1;
         }},
    };
    for (const auto& c : cases) {
        Build();
        // Cleared after Build, so a line written while the board was set up cannot pass for the
        // refusal.
        logs.Clear();
        c.setup(*this);
        board->RollDice(0);
        EXPECT_TRUE(Logged(c.log)) << c.log;
        EXPECT_EQ(events.Count("OnDiceRoll"), 0) << c.log;
        board.reset();
        // The count of OnDiceRoll above is meant per case, so nothing may be carried over.
        events.Clear();
    }
}

TEST_F(PlayerActionsTests, AThrowGivesTwoDiceOrOneAndIsHeard)
{
    Build();
    Tank(0, 0);
    board->RollDice(0);
    const auto roll = events.Payloads<Dto::DiceRollData>("OnDiceRoll").at(0);
    // Fatal on failure, since both optionals are dereferenced next.
    ASSERT_TRUE(roll.Dice1 && roll.Dice2);
    EXPECT_GE(*roll.Dice1, 1);
    EXPECT_LE(*roll.Dice2, 6);
    EXPECT_TRUE(Seat(0).ThrownDices);

    // Set before the second Build, so that the new board is made with single throws on.
    settings->RollSingleDice = true;
    Build();
    events.Clear();
    Tank(0, 0);
    board->DiceCheat = 6;
    board->RollDice(0);
    const auto single = events.Payloads<Dto::DiceRollData>("OnDiceRoll").at(0);
    EXPECT_EQ(single.Dice1, 6);
    EXPECT_FALSE(single.Dice2) << "the second die is absent, not 0";
    EXPECT_EQ(board->DiceCheat, 0) << "the cheat is used once";
    Seat(0).ThrownDices = true;
    // The argument false asks for the second die. The single throw gave only the first, so the
    // play is refused for the missing one.
    board->Spawn(board->PlayPiece(false));
    EXPECT_TRUE(Logged("PlayPiece | Invalid | (player.SecondDice == null"));
}

TEST_F(PlayerActionsTests, AScenarioFixesTheNextThrowsWhoeverThrows)
{
    auto fish = BuiltIn("Heavenly Fish");
    BuildOn(fish, 2, 0);
    Tank(0, 0);
    Tank(1, 3);
    // One script serves both seats: seat 0 takes 2 and 1, seat 1 takes 3 and 1, then seat 0 takes
    // 5 and 5. The entries are used up in order, whoever is throwing.
    for (const auto& [seat, expected] : std::vector<std::pair<int, std::pair<int, int>>>{{0, {2, 1}}, {1, {3, 1}}, {0, {5, 5}}}) {
        board->CurrentPlayerIndex = seat;
        board->RollDice(seat);
        EXPECT_EQ(Seat(seat).FirstDice, expected.first);
        EXPECT_EQ(Seat(seat).SecondDice, expected.second);
        Seat(seat).FirstDice.reset();
        Seat(seat).SecondDice.reset();
        Seat(seat).ThrownDices = false;
    }
    EXPECT_TRUE(level->Scenario->Dices.empty()) << "the level keeps the shortened list";
    // Reads the table itself, not the copy the board played on, to show that the two do not share
    // their list of throws.
    ASSERT_FALSE(GameCore::Shared::LevelManager::Levels().front().Scenario->Dices.empty())
        << "the built-in table is not consumed";
}

TEST_F(PlayerActionsTests, TheTutorialsSixteenScriptedThrows)
{
    // With single throws each turn takes one number, so the sixteen numbers can be compared as one
    // flat list.
    settings->RollSingleDice = true;
    BuildOn(BuiltIn("Tutorial"), 2, 0);
    Tank(0, 0);
    std::vector<int> thrown;
    for (int i = 0; i < 16; ++i)
        thrown.push_back(ThrowAndClear(0).value_or(-1));
    EXPECT_EQ(thrown, (std::vector<int>{4, 5, 1, 4, 3, 5, 2, 6, 2, 5, 2, 6, 5, 4, 1, 6}));
    EXPECT_TRUE(level->Scenario->Dices.empty());
    // The script is used up, so this throw is no longer fixed and only its presence and lower
    // bound can be checked.
    const auto seventeenth = ThrowAndClear(0);
    ASSERT_TRUE(seventeenth);
    EXPECT_GE(*seventeenth, 1);
}

TEST_F(PlayerActionsTests, ChatMessagesOfOneSeatAreSpacedByTheCooldown)
{
    Build();
    board->Chat(1, "salam");
    // The messages are sent at 0, 2.5 and 3.1 seconds. The second falls within the cooldown and is
    // dropped. The third comes only 0.6 seconds after it and is still accepted, so a dropped
    // message does not restart the cooldown.
    RunTimersFor(2.5);
    board->Chat(1, "dropped");
    RunTimersFor(0.6);
    board->Chat(1, "again");
    const auto chats = events.Payloads<Dto::ChatData>("OnChat");
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(chats[0].Message, "salam");
    EXPECT_EQ(chats[1].Message, "again");
    EXPECT_EQ(chats[1].PlayerIndex, 1);
    EXPECT_EQ(chats[1].Duration, 3.0f);
    // Another seat has its own cooldown.
    board->Chat(0, "hi");
    EXPECT_EQ(events.Count("OnChat"), 3);
}

TEST_F(PlayerActionsTests, UseCardRefusalsInTheirOrder)
{
    struct Case {
        std::string log;
        std::function<void(PlayerActionsTests&)> setup;
        CardId card = CardId::MineDrop;
    };
    // MineDrop is the card tried unless a case names another, and it is the only card the seat
    // holds; asking for GemMagnet therefore reaches the check for a missing card. The last case is
    // one gem short, 9 against a cost of 10.
    const std::vector<Case> cases{
        {"UseCard | Invalid | player.Index != CurrentPlayerIndex",
         [](PlayerActionsTests& t) {
             t.Tank(0, 0, 50);
             t.board->CurrentPlayerIndex = 1;
         }},
        {"UseCard | Invalid | player.Piece == null", [](PlayerActionsTests&) {}},
        {"UseCard | Invalid | player.FirstDice != null || player.SecondDice != null",
         [](PlayerActionsTests& t) {
             t.Tank(0, 0, 50);
             t.Seat(0).FirstDice = 1;
         }},
        {"UseCard | Invalid | player.TurnCompleted",
         [](PlayerActionsTests& t) {
             t.Tank(0, 0, 50);
             t.Seat(0).TurnCompleted = true;
         }},
        {"UseCard | Invalid | player.ThrownDices",
         [](PlayerActionsTests& t) {
             t.Tank(0, 0, 50);
             t.Seat(0).ThrownDices = true;
         }},
        {"UseCard | Invalid | player doesn't have any card with Id == 6", [](PlayerActionsTests& t) { t.Tank(0, 0, 50); },
         CardId::GemMagnet},
        {"UseCard | Invalid | player doesn't have enough gems. 9 < 10", [](PlayerActionsTests& t) { t.Tank(0, 0, 9); }},
    };
    for (const auto& c : cases) {
        Build({.Cards = {CardId::MineDrop}});
        logs.Clear();
        c.setup(*this);
        board->UseCard(Seat(0), c.card);
        EXPECT_TRUE(Logged(c.log)) << c.log;
        EXPECT_EQ(events.Count("OnCardUsed"), 0) << c.log;
        // A refusal must leave the card in the hand, not just keep the event from being raised.
        EXPECT_EQ(Seat(0).CurrentCards.size(), 1u) << c.log;
        board.reset();
        events.Clear();
    }
}

TEST_F(PlayerActionsTests, AUsedCardIsPaidForAndTheRoundRestartsAfterItsPause)
{
    // The card must be dealt here, as using one that is not in the hand is refused.
    Build({.Cards = {CardId::DefensiveShield}});
    auto tank = Tank(0, 4, 180);
    board->UseCard(Seat(0), CardId::DefensiveShield);
    // 65 % of 180 gems in single precision is 116, not 117.
    const auto used = events.Payloads<Dto::CardUsedData>("OnCardUsed").at(0);
    EXPECT_EQ(used.Cost, 116);
    EXPECT_EQ(used.RemainingGems, 64);
    EXPECT_EQ(used.CardData.Id, static_cast<int>(CardId::DefensiveShield));
    EXPECT_TRUE(Seat(0).CurrentCards.empty());
    ASSERT_EQ(Seat(0).ActiveCards.size(), 1u);
    // The active card remembers the tile it was used on, which is where the tank was placed above.
    EXPECT_EQ(Seat(0).ActiveCards[0]->UsePieceIndex, 4);
    EXPECT_TRUE(tank->Shield);
    EXPECT_EQ(events.Payloads<Dto::PauseTimeAddedData>("OnPauseTimeAdded").at(0).Time, 2.0f);
    EXPECT_TRUE(Logged("UseCard | PlayerIndex: 0, CardId: 7"));
    // The two steps enclose the pause of 2 seconds: at 1.95 the seat may not throw yet, at 2.05 it
    // may.
    RunTimersFor(1.95);
    EXPECT_EQ(events.Count("OnDiceRollAvailable"), 0);
    RunTimersFor(0.1);
    EXPECT_EQ(events.Count("OnDiceRollAvailable"), 1);
}

TEST_F(PlayerActionsTests, CardCostIsTheShareOfTheGemsOrTheMinimum)
{
    GameCore::Shared::Models::CardInstance definition;
    definition.CostMinimum = 10;
    definition.CostPercentage = 20;
    GameCore::Card card(definition);
    // No tank is placed yet, so the share is taken of 0 gems and the minimum of 10 applies.
    Build();
    EXPECT_EQ(GameCore::GameBoard::CalculateCardCost(card, Seat(0)), 10) << "no tank counts 0 gems";
    // 20 % of 57 is 11.4, which is cut to 11 and lies above the minimum.
    Tank(0, 0, 57);
    EXPECT_EQ(GameCore::GameBoard::CalculateCardCost(card, Seat(0)), 11);
    // 20 % of 30 is 6, below the minimum, so the cost goes back to 10.
    Seat(0).Piece->Gems = 30;
    EXPECT_EQ(GameCore::GameBoard::CalculateCardCost(card, Seat(0)), 10);
}

TEST_F(PlayerActionsTests, SkipTurnRefusalsAndTheAcceptedSkip)
{
    Build();
    Tank(0, 0);
    Tank(1, 3);
    auto skip = [&](int seat) { board->Spawn(board->SkipTurn(Seat(seat))); };
    // Seat 1 has no dice either, so the logged line also shows that the turn is checked before the
    // dice.
    skip(1);
    EXPECT_TRUE(Logged("SkipTurn | Invalid | player.Index != CurrentPlayerIndex"));
    skip(0);
    EXPECT_TRUE(Logged("SkipTurn | Invalid | player.FirstDice == null && player.SecondDice == null"));
    // A die put in by hand gets past the check for missing dice while ThrownDices stays false.
    // With TurnCompleted set as well, two conditions fail at once, and the logged one is the one
    // tested first.
    Seat(0).FirstDice = 3;
    Seat(0).TurnCompleted = true;
    skip(0);
    EXPECT_TRUE(Logged("SkipTurn | Invalid | player.TurnCompleted"));
    Seat(0).TurnCompleted = false;
    skip(0);
    EXPECT_TRUE(Logged("SkipTurn | Invalid | !player.ThrownDices"));
    EXPECT_EQ(events.Count("OnTurnSkip"), 0);

    Seat(0).ThrownDices = true;
    skip(0);
    // The list is compared whole, so it also shows that the four refused skips raised nothing.
    EXPECT_EQ(events.Names(), (std::vector<std::string>{"OnTurnSkip", "OnPauseTimeAdded"}));
    EXPECT_FALSE(Seat(0).TurnCompleted);
    // The accepted skip completes the turn only after its pause, so TurnCompleted is still false
    // right after the call and turns true once about a second has passed.
    RunTimersFor(1.01);
    EXPECT_TRUE(Seat(0).TurnCompleted);
}

TEST_F(PlayerActionsTests, ASpawnTakesTheNextFreeTileAndAFullTrackFallsBackToTheStart)
{
    Build();
    // Seat 1 occupies the starting tile, which pushes the spawn of seat 0 on to tile 1.
    Tank(1, 0);
    board->Spawn(board->SelectPiece(0, PieceType::BigTank));
    ASSERT_TRUE(Seat(0).Piece);
    EXPECT_EQ(Seat(0).Piece->Index(), 1);
    EXPECT_EQ(Seat(0).Piece->Type, PieceType::BigTank);
    const auto selected = events.Payloads<Dto::PieceSelectedData>("OnPieceSelected").at(0);
    EXPECT_EQ(selected.SpawnTileIndex, 1);
    // A seat that already has a tank cannot pick another, even of a different type.
    board->Spawn(board->SelectPiece(0, PieceType::FastTank));
    EXPECT_TRUE(Logged("SelectPiece | Invalid | player.Piece != null"));

    // Every tile holds something that can be shot: one lap of search, then the starting tile.
    Build({.Tiles = 4, .Seats = 3});
    Tank(1, 0);
    Tank(2, 1);
    board->AddThing(std::make_shared<GameCore::Barricade>(*board, board->TileAt(2)));
    board->Spawn(board->SelectPiece(0, PieceType::RegularTank));
    ASSERT_TRUE(Seat(0).Piece);
    // Seat 1's tank is here already: the fallback lets two tanks share the starting tile rather
    // than leave the seat without one.
    EXPECT_EQ(Seat(0).Piece->Index(), 0);
    EXPECT_TRUE(Logged("SelectPiece | every tile is taken, spawning on the starting tile 0"));
}

TEST_F(PlayerActionsTests, AnUnknownTankTypeMakesNothing)
{
    Build();
    // The cast gives a value that names no tank type. The seat stays empty and nothing is
    // announced.
    board->Spawn(board->SelectPiece(0, static_cast<PieceType>(9)));
    EXPECT_FALSE(Seat(0).Piece);
    EXPECT_TRUE(logs.Contains("Invalid piece"));
    EXPECT_EQ(events.Count("OnPieceSelected"), 0);
}

TEST_F(PlayerActionsTests, ActionsArriveAsJsonAndBadOnesChangeNothing)
{
    Build();
    Tank(0, 0);
    Tank(1, 5);
    auto send = [&](const std::string& text) { board->EventManager->OnPlayerAction.Invoke(text); };

    // Four texts that must raise nothing: one cut off in the middle, one for a seat that does not
    // exist, one playing a die for seat 1 during seat 0's turn, and one giving the action as a
    // name instead of a number.
    send("{\"PlayerIndex\":0,");
    send("{\"PlayerIndex\":9,\"Action\":0}");
    send("{\"PlayerIndex\":1,\"Action\":2,\"IsFirstDice\":true}");
    send("{\"PlayerIndex\":0,\"Action\":\"RollDice\"}");
    EXPECT_TRUE(events.raised.empty());
    EXPECT_TRUE(Logged("OnPlayerAction | Invalid | no player with Index == 9"));
    EXPECT_TRUE(Logged("OnPlayerAction | JsonData: {\"PlayerIndex\":9,\"Action\":0}"));

    // A text without an action is a throw of its seat.
    send("{\"PlayerIndex\":0}");
    EXPECT_EQ(events.Count("OnDiceRoll"), 1);
    // Depends on the throw just made: without it seat 0 would have no first die to play.
    Actions::PlayDiceData play;
    play.PlayerIndex = 0;
    play.IsFirstDice = true;
    send(Actions::WritePlayerAction(play));
    EXPECT_EQ(events.Count("OnDicePlayed"), 1);
    Actions::ChatData chat;
    // Seat 1 is not the current seat, so this also shows that chatting is not tied to the turn.
    chat.PlayerIndex = 1;
    chat.Message = "gg";
    send(Actions::WritePlayerAction(chat));
    EXPECT_EQ(events.Payloads<Dto::ChatData>("OnChat").at(0).Message, "gg");

    // The board object still exists after Dispose, so its event manager can be invoked and only
    // the listening has stopped.
    board->Dispose();
    send("{\"PlayerIndex\":1,\"Action\":3,\"Message\":\"late\"}");
    EXPECT_EQ(events.Count("OnChat"), 1) << "a disposed board no longer listens";
}

TEST_F(PlayerActionsTests, AnyFailureInsideAnActionIsLoggedAndEndsThatActionOnly)
{
    struct Case {
        const char* what;
        // Attaches the failing handler and returns its subscription, so that the test can take the
        // handler off again.
        std::function<Engine::Core::Subscription(GameCore::Shared::ServerEventManager&)> breakIt;
        std::string action;
        std::string logged;
    };
    Actions::ChatData chat;
    chat.PlayerIndex = 1;
    chat.Message = "gg";
    // The first handler throws a std::runtime_error, whose text ends up in the log. The second
    // throws the int 5, which has no text to report and is logged as an unknown error.
    const std::vector<Case> cases = {
        {"a handler of the chat throws a standard exception",
         [](auto& outlet) {
             return outlet.OnChat.Subscribe([](const Dto::ChatData&) { throw std::runtime_error("the chat bubble broke"); });
         },
         Actions::WritePlayerAction(chat), "OnPlayerAction | Failed | the chat bubble broke"},
        {"a handler of the throw throws something else",
         [](auto& outlet) { return outlet.OnDiceRoll.Subscribe([](const Dto::DiceRollData&) { throw 5; }); },
         "{\"PlayerIndex\":0,\"Action\":0}", "OnPlayerAction | Failed | unknown error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        Tank(0, 0);
        Tank(1, 5);
        // Kept in a variable so that the handler stays attached during the action; Reset below
        // removes it before the board is used again.
        auto broken = c.breakIt(*board->EventManager);
        EXPECT_NO_THROW(board->EventManager->OnPlayerAction.Invoke(c.action));
        EXPECT_TRUE(Logged(c.logged)) << ::testing::PrintToString(logs.Texts());

        // The board goes on: the next action is handled as usual.
        broken.Reset();
        events.Clear();
        // Moves past the chat cooldown. In the first case seat 1 has just sent the same message,
        // and a second one at the same moment could be dropped for its timing alone.
        clock.Advance(10);
        board->EventManager->OnPlayerAction.Invoke(Actions::WritePlayerAction(chat));
        EXPECT_EQ(events.Count("OnChat"), 1);
    }
}

} // namespace
