// The computer player: its die choice, its give-up rule, its cards, its scripted choices, and its
// answers arriving after the board has moved on.

#include "GameCore/AIPlayer.h"
#include "GameCore/LandMine.h"
#include "GameCore/Shared/LevelManager.h"
#include "MatchFixture.h"

#include <gtest/gtest.h>

using namespace Testing;
using GameCore::Shared::Models::CardId;
using GameCore::Shared::PieceType;

namespace {

class AIPlayerTests : public MatchFixture {
protected:
    // The index counts computer players, and at() throws when there are fewer than asked for. Like
    // Mine, this needs a board built beforehand.
    GameCore::AIPlayer& Ai(int index = 0) { return *board->AiPlayers.at(static_cast<std::size_t>(index)); }
    void Mine(int tile) { board->AddThing(std::make_shared<GameCore::LandMine>(*board, board->TileAt(tile), -1)); }
};

TEST_F(AIPlayerTests, TheDestinationOfADieStopsAtTheFirstTileOfTheNextLap)
{
    Build({.Tiles = 10, .ComputerSeats = 1});
    EXPECT_EQ(Ai().GetDestinationTile(3, 4).Index(), 7);
    // 8 + 4 would pass the end of the 10 tiles and wrap to 2, but the move is cut short at tile 0.
    EXPECT_EQ(Ai().GetDestinationTile(8, 4).Index(), 0);
    EXPECT_EQ(Ai().GetDestinationTile(8, 1).Index(), 9);
}

TEST_F(AIPlayerTests, DieChoiceByScore)
{
    Build({.Tiles = 12, .Seats = 2, .ComputerSeats = 2});
    Tank(0, 0);
    Tank(1, 5);
    auto& ai = Ai(0);
    // From tile 0 the 5 hits the other tank and the 3 lands on an empty tile. The next check swaps
    // the dice to show that the score decides, not the position.
    EXPECT_FALSE(ai.ChooseFirstDice(3, 5)) << "a tank 5 tiles ahead: the second die first";
    EXPECT_TRUE(ai.ChooseFirstDice(5, 3));
    EXPECT_FALSE(ai.ChooseFirstDice(4, 4)) << "equal scores: the second die first";
    EXPECT_TRUE(ai.ChooseFirstDice(2, std::nullopt)) << "a single die is the only one";
    Mine(2);
    EXPECT_FALSE(ai.ChooseFirstDice(2, 1)) << "a trap scores against its die";
}

TEST_F(AIPlayerTests, GivesUpTheRoundOnlyWithLowHealthBeforeATrap)
{
    // The two values lie on either side of the limit: 2 gives up, 3 plays on.
    for (const int health : {2, 3}) {
        settings->RollSingleDice = false;
        Build({.Tiles = 12, .LandMines = {7}, .Seats = 2, .ComputerSeats = 2});
        level->Scenario = GameCore::Shared::Models::LevelScenario{};
        // The fixed throw of 3 and 4 adds up to 7, the tile of the mine. It must be in place
        // before the round starts.
        level->Scenario->Dices = {{3, 4}};
        auto tank = Tank(0, 0);
        Tank(1, 10);
        tank->SetHealth(health);
        EXPECT_EQ(Ai().WouldGiveUp(3, 4), health < 3);
        board->StartNewRound(Seat(0));
        RunTimersFor(0.95); // the throw comes within 0.9 s
        ASSERT_EQ(events.Count("OnDiceRoll"), 1);
        RunTimersFor(1.35);
        if (health < 3) {
            EXPECT_EQ(events.Count("OnTurnSkip"), 1);
            EXPECT_EQ(events.Count("OnDicePlayed"), 0);
        } else {
            EXPECT_EQ(events.Count("OnTurnSkip"), 0);
            EXPECT_EQ(events.Count("OnDicePlayed"), 1);
        }
        // The next pass builds its own board, and the counts have to start from zero or its first
        // throw would be counted as the second. Clearing last also drops whatever the old board
        // raised while going away.
        board.reset();
        events.Clear();
    }
}

TEST_F(AIPlayerTests, UsesTheBestAffordableCardBeforeThrowing)
{
    // Health 1 makes the shield urgent, but 10 gems cannot pay for it.
    for (const int gems : {10, 100}) {
        Build({.Tiles = 12, .Seats = 2, .ComputerSeats = 2, .Cards = {CardId::DefensiveShield}});
        auto tank = Tank(0, 0, gems);
        Tank(1, 6);
        tank->SetHealth(1);
        board->StartNewRound(Seat(0));
        RunTimersFor(0.95);
        if (gems == 10) {
            EXPECT_EQ(events.Count("OnDiceRoll"), 1);
            EXPECT_EQ(events.Count("OnCardUsed"), 0);
        } else {
            EXPECT_EQ(events.Count("OnDiceRoll"), 0);
            // This brings the total to 1.05 s, just past the second of thought before a card is
            // used.
            RunTimersFor(0.1);
            EXPECT_EQ(events.Count("OnCardUsed"), 1) << "after a second's thought";
            // The use restarts the round; with the card gone the computer player throws.
            RunTimersFor(3);
            EXPECT_EQ(events.Count("OnDiceRoll"), 1);
        }
        board.reset();
        events.Clear();
    }
}

TEST_F(AIPlayerTests, TheTutorialScriptFixesTheFirstChoicesAcrossComputerSeats)
{
    settings->SingleTankType = false;
    const auto* tutorial = GameCore::Shared::LevelManager::FindLevel("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    // The level is copied because the match uses up the scripted lists, which would otherwise be
    // missing from the shared definition.
    BuildOn(std::make_shared<GameCore::Shared::Models::Level>(*tutorial), 3, 3);
    for (int seat = 0; seat < 2; ++seat) {
        Dto::PieceSelectionData selection;
        selection.PlayerIndex = seat;
        // The turn is set by hand, since an answer is dropped when it is no longer that seat's
        // turn.
        board->CurrentPlayerIndex = seat;
        Ai(seat).OnPieceSelection(selection);
        RunTimersFor(0.95);
        ASSERT_TRUE(Seat(seat).Piece) << "seat " << seat;
        EXPECT_EQ(Seat(seat).Piece->Type, PieceType::FastTank);
        // Tile 2 puts a tank where the third seat's die of 2 will land; tile 8 is out of reach of
        // both its dice.
        Seat(seat).Piece->SetIndex(seat == 0 ? 8 : 2);
    }
    // Two different computer players emptied the list, so the script is shared between them and
    // not kept per player.
    EXPECT_TRUE(level->Scenario->AiTankSelection.empty());

    // The scripted die order overrides the choice by score once.
    Tank(2, 0);
    board->CurrentPlayerIndex = 2;
    // The seat is put in the state after a throw without rolling, so its dice must match the event
    // passed to OnDiceRoll below.
    Seat(2).ThrownDices = true;
    Seat(2).FirstDice = 5;
    Seat(2).SecondDice = 2; // lands on a tank: the score would play it first
    Dto::DiceRollData roll;
    roll.PlayerIndex = 2;
    roll.Dice1 = 5;
    roll.Dice2 = 2;
    Ai(2).OnDiceRoll(roll);
    RunTimersFor(1.35);
    const auto played = events.Payloads<Dto::DicePlayedData>("OnDicePlayed");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].IsFirstDice);
    // The entry is used up, so later throws go back to the choice by score.
    EXPECT_TRUE(level->Scenario->AiDicePlayOrder.empty());
}

TEST_F(AIPlayerTests, AnAnswerWhoseTurnHasPassedIsDropped)
{
    // Think times longer than the round: the computer player would throw in the next seat's turn.
    settings->AIPlayer.DiceThrowDelayMin = 25;
    settings->AIPlayer.DiceThrowDelayMax = 26;
    Build({.Tiles = 12, .Seats = 2, .ComputerSeats = 1});
    Tank(0, 0);
    Tank(1, 6);
    board->StartGame();
    // 54 s in all: two rounds run out, and a throw planned in either of them comes due, at the
    // latest 26 s after its round began.
    RunTimersFor(3 + 20 + 0.5 + 20 + 0.5 + 10);
    EXPECT_GE(events.Count("OnTurnTimeout"), 2);
    EXPECT_EQ(events.Count("OnDiceRoll"), 0);
    // A throw that was attempted and rejected would raise no event but leave this text in the log,
    // so the count above is not enough.
    for (const auto& text : logs.Texts())
        EXPECT_EQ(text.find("RollDice | Invalid"), std::string::npos) << text;
}

} // namespace
