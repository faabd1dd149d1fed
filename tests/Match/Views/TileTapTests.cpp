// The tile highlight and tap as the match controller drives them: the reachable tiles of a throw,
// and a tap that plays the die.

#include "Link/Managers/ClientEventManager.h"
#include "Match/Managers/GameViewManager.h"
#include "Match/Views/SceneFixture.h"
#include "Match/Support/RecordingTargets.h"

#include <gtest/gtest.h>

namespace {

using Managers::ObjectManager;

class TileTapTest : public Testing::SceneFixture {
protected:
    // The match has to start first, because the controller's players are copied from the seats it
    // fills. The subscription has to wait for the frame after that, since the hub does not exist
    // before it.
    TileTapTest()
    {
        StartMatch(StartData("Heavenly Fish"));
        controller = &Engine::Core::GameObject::Create("GameViewManager").AddComponent<Managers::GameViewManager>();
        for (std::size_t k = 0; k < seats.size(); ++k)
            controller->Players[k] = seats[k];
        Frame(); // the controller starts and makes its hub
        subscription = controller->ListenerEvents()->OnPlayerAction.Subscribe([this](const std::string& text) { sent.push_back(text); });
        // Seat 0 is both under control and on turn, so the taps in these tests are made as that
        // player.
        seats[0]->UnderControl = true;
        controller->CurrentPlayerTurn = 0;
    }

    [[nodiscard]] static std::vector<int> Highlighted()
    {
        std::vector<int> found;
        for (const auto* tile : ObjectManager::Tiles())
            if (tile->IsHighlighted())
                found.push_back(tile->Index());
        return found;
    }

    Testing::RecordingTargets targets;
    Managers::GameViewManager* controller = nullptr;
    std::vector<std::string> sent;
    // Declared after the list its handler writes to, so it is destroyed before that list.
    Engine::Core::Subscription subscription;
};

TEST_F(TileTapTest, TheReachableTilesWrapOnceAndADieOfMinusOneHighlightsNone)
{
    const int n = ObjectManager::Tiles().Count();
    SpawnTank(0, n - 2);
    struct Case {
        std::optional<int> dice1, dice2;
        std::vector<int> tiles;
    };
    // The tank stands two tiles before the end, so a die of 1 reaches n - 1, 2 reaches 0, 3
    // reaches 1 and 5 reaches 3. Nothing is cleared between the cases, so each call must also take
    // away the highlights of the one before.
    for (const Case& c : {Case{3, 5, {1, 3}}, Case{1, -1, {n - 1}}, Case{-1, 2, {0}}, Case{-1, -1, {}}, Case{std::nullopt, std::nullopt, {}}}) {
        controller->HighlightMovableTiles(*seats[0], c.dice1, c.dice2);
        auto found = Highlighted();
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, c.tiles) << Testing::Text(c.dice1) << ", " << Testing::Text(c.dice2);
    }
    controller->HighlightMovableTiles(*seats[0], 2, 4);
    EXPECT_TRUE(Tile(0).HighlightedForFirstDice());
    EXPECT_FALSE(Tile(2).HighlightedForFirstDice());
}

TEST_F(TileTapTest, ASnapMovesTheTileTheHighlightCountsFrom)
{
    auto& tank = SpawnTank(0, 2);
    tank.ForceUpdateIndex(9);
    Frames(3);
    EXPECT_EQ(tank.Index(), 9);
    EXPECT_EQ(tank.CurrentTile.Get(), &Tile(9));
    EXPECT_EQ(tank.transform().GetPosition(), tank.StandPoint(Tile(9)));
    controller->HighlightMovableTiles(*seats[0], 3, std::nullopt);
    // Tile 12 is 9 + 3; counting from the tile the tank was spawned on would give 5.
    EXPECT_EQ(Highlighted(), (std::vector<int>{12}));

    // These are the nearest indices outside the track on either side, as the valid ones run from 0
    // to Count() - 1.
    tank.ForceUpdateIndex(-1);
    tank.ForceUpdateIndex(ObjectManager::Tiles().Count());
    Frames(3);
    EXPECT_EQ(tank.Index(), 9) << "an index off the track changes nothing";
}

TEST_F(TileTapTest, ATapOnAHighlightedTilePlaysItsDieOnce)
{
    SpawnTank(0, 0);
    // The first argument names the die: false is the second one, which the sent text must repeat.
    Tile(4).Highlight(false, *seats[0], 4);
    Tile(4).OnClick();
    // The first tap took the highlight away, so this one must send nothing.
    Tile(4).OnClick();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_NE(sent[0].find("\"IsFirstDice\":false"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("\"PlayerIndex\":0"), std::string::npos) << sent[0];
    EXPECT_FALSE(Tile(4).IsHighlighted());
}

TEST_F(TileTapTest, ATapDoesNothingOnAPlainTileOnAShownOnlyTileOrWhileATankMoves)
{
    auto& tank = SpawnTank(0, 0);
    Tile(3).OnClick();
    // A highlight with no die only shows the tile, so there is nothing for a tap to play.
    Tile(5).Highlight(std::nullopt, *seats[0], 5);
    Tile(5).OnClick();
    Tile(6).Highlight(true, *seats[0], 6);
    tank.IsMoving = true;
    Tile(6).OnClick();
    EXPECT_TRUE(sent.empty());
    tank.IsMoving = false;
    // The tap refused during the move must not have used up the highlight: the same tile now sends
    // once.
    Tile(6).OnClick();
    EXPECT_EQ(sent.size(), 1U);
}

} // namespace
