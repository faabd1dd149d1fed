// The controller on the real game scene, with the board of a level's match start and one tank
// placed: the timing of a claim and of a tank's destruction, the highlight of the dice's tiles.
#include "Match/Support/MatchSceneFixture.h"

#include "GameCore/Shared/DTO/MatchRecords.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"

#include <chrono>

namespace {

using namespace Testing;
namespace DTO = GameCore::Shared::DTO;

// The JSON texts in the tests repeat this tile as a literal 3 in TileIndex and Index, so a change
// here has to be made there too.
constexpr int SpawnTile = 3;
constexpr int TankId = 500;

// The constructor brings the scene to a settled start: first the board, then the piece that needs
// one of its tiles to stand on. A test begins with tank 500 on tile 3, at 3 of 3 health, and with
// empty records.
class OneTankSceneTest : public MatchSceneFixture {
protected:
    OneTankSceneTest()
    {
        hub->OnServerInitialize.Invoke(MatchStart(Level("Heavenly Fish")));
        DTO::PieceSelectedData selected;
        selected.PlayerIndex = 0;
        selected.Piece.Id = TankId;
        selected.Piece.Index = SpawnTile;
        selected.Piece.Health = selected.Piece.MaxHealth = 3;
        selected.SpawnTileIndex = SpawnTile;
        hub->OnPieceSelected.Invoke(selected);
        // Thirty frames of 0.1 s give the spawn 3 s to finish, so that it does not run into a
        // test's timing.
        Frames(30, 0.1);
        // The start's own log lines and HUD calls are dropped, because tests compare whole lists
        // of them.
        log.Clear();
        targets.calls.clear();
    }
    // Measured on the fixture's clock, which frames and timer runs advance, not on the time the
    // test really takes.
    [[nodiscard]] double Since(Engine::Core::UtcTime start) const
    {
        return std::chrono::duration<double>(clock.UtcNow() - start).count();
    }
};

TEST_F(OneTankSceneTest, AClaimOfThreeHandsThemToTheTankAtZeroPointZeroEightAndPointSixteenSeconds)
{
    ASSERT_TRUE(controller->Players[0]->Piece) << "the tank stands on its tile";
    hub->OnRoundPlayed.Invoke({R"({"Action":21,"WaitTime":0,"TileIndex":3,"Claimables":[)"
                               R"({"Id":601,"Index":3,"Type":1,"Amount":1},{"Id":602,"Index":3,"Type":1,"Amount":1},)"
                               R"({"Id":603,"Index":3,"Type":1,"Amount":1}]})"});
    Frames(10, 0.1);
    // Refs instead of raw pointers: an item may be destroyed during the loop below, and its Ref
    // then tests as empty, which counts as claimed.
    std::vector<Engine::Core::Ref<Views::ClaimableView>> items;
    for (Views::ClaimableView* item : Managers::ObjectManager::Claimables())
        items.emplace_back(item);
    ASSERT_EQ(items.size(), 3U);

    const auto start = clock.UtcNow();
    hub->OnRoundPlayed.Invoke({R"({"Action":5,"WaitTime":1,"PlayerIndex":0,"ClaimableIds":[601,602,603],"Health":3,"Gems":0})"});
    // -1 marks an item not yet seen claimed. The first frame that finds it claimed sets its time,
    // and later frames leave that alone.
    std::vector<double> claimedAt(items.size(), -1);
    for (int frame = 0; frame < 40; ++frame) {
        Frame(0.01);
        for (std::size_t k = 0; k < items.size(); ++k)
            if (claimedAt[k] < 0 && (!items[k] || items[k]->IsClaimed))
                claimedAt[k] = Since(start);
    }
    const double expected[] = {0, 0.08, 0.16};
    // The state is read once per 0.01 s frame, so item 0, due at 0, is first seen at 0.01; the
    // tolerance is that one frame plus rounding. k follows the order of Claimables(), not that of
    // the ids in the text.
    for (std::size_t k = 0; k < items.size(); ++k)
        EXPECT_NEAR(claimedAt[k], expected[k], 0.0101) << "item " << k;
    EXPECT_TRUE(ClientLines(Engine::Core::LogLevel::Error).empty());
}

TEST_F(OneTankSceneTest, APileClaimedAsItDropsLeavesNothingBehind)
{
    std::string drop = R"({"Action":21,"WaitTime":0,"TileIndex":3,"Claimables":[)";
    std::string ids;
    for (int id = 701; id <= 707; ++id) {
        // The first id goes without a leading comma, which keeps the array valid JSON.
        drop += (id == 701 ? "" : ",") + std::string(R"({"Id":)") + std::to_string(id) + R"(,"Index":3,"Type":0,"Amount":1})";
        ids += (id == 701 ? "" : ",") + std::to_string(id);
    }
    drop += "]}";
    // The drop has a wait of 0, so the claim follows at once, while the seven items are still
    // dropping.
    hub->OnRoundPlayed.Invoke({drop, R"({"Action":5,"WaitTime":1.16,"PlayerIndex":0,"ClaimableIds":[)" + ids +
                                         R"(],"Health":3,"Gems":7})"});
    PlayFast([&] { return controller->RunningRoundPlayers() == 0; }, 10);
    Frame();
    EXPECT_TRUE(Managers::ObjectManager::Claimables().empty());
    EXPECT_TRUE(ClientLines(Engine::Core::LogLevel::Error).empty());
}

TEST_F(OneTankSceneTest, ADestroyedTankHoldsTheRoundItsWaitAndATenthThenItsSeatHasNone)
{
    Managers::PlayerViewManager& seat = *controller->Players[0];
    ASSERT_TRUE(seat.Piece);
    // With one cycle done, the seat's progress at its lap start is the tile count; with none it
    // could not be told from the other seat's 0.
    seat.TotalCycles = 1;
    const auto start = clock.UtcNow();
    hub->OnRoundPlayed.Invoke({R"({"Action":3,"WaitTime":0.5,"PlayerIndex":0,"DestroyerPlayerIndex":null,"KeptGems":4})",
                               R"({"Action":24,"WaitTime":0})"});
    EXPECT_TRUE(targets.Starting("Hud.UpdateProgressBar").empty()) << "the race bar waits for the wreck";
    RunTimersUntil([&] { return controller->RunningRoundPlayers() == 0; });
    // 0.5 s of wait and 0.1 s on top; the wait action that follows adds 0.
    EXPECT_NEAR(Since(start), 0.6, 1e-6);
    EXPECT_FALSE(seat.Piece);
    const int tiles = Managers::ObjectManager::Tiles().Count();
    const std::string atLapStart = "Hud.UpdateProgressBar([" + std::to_string(tiles) + ",0])";
    // One refresh belongs to the destruction and one to the wait action. Both show the same
    // values, as the tank is gone by then.
    EXPECT_EQ(targets.Starting("Hud.UpdateProgressBar"), (Calls{atLapStart, atLapStart}));
    // The prefix matches the progress bar calls too, so front() also proves that the kept gems are
    // shown before the bar changes.
    EXPECT_EQ(targets.Starting("Hud.Update").front(), "Hud.UpdateGems(0, 4)");
    EXPECT_TRUE(ClientLines(Engine::Core::LogLevel::Error).empty());
}

TEST_F(OneTankSceneTest, AShotWithoutATargetFailsAndIsLogged)
{
    hub->OnRoundPlayed.Invoke({"{\"Action\":1,\"WaitTime\":0,\"PieceId\":" + std::to_string(TankId) +
                               ",\"DamageableId\":null,\"Damage\":1,\"QuickShoot\":false}"});
    // Read straight after the event: the shot fails inside Invoke, with no frame or timer needed.
    const auto errors = ClientLines(Engine::Core::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors.front().find("The shot names no target"), std::string::npos) << errors.front();
}

TEST_F(OneTankSceneTest, TheDiceHighlightTheTilesTheyWouldReachWrappingOnceAtTheStart)
{
    const auto tiles = Managers::ObjectManager::Tiles();
    // Collects the marked tiles in track order, each with whether it was marked for the first die.
    const auto highlighted = [&] {
        std::vector<std::pair<int, bool>> marked;
        for (Views::TileView* tile : Managers::ObjectManager::Tiles())
            if (tile->IsHighlighted())
                marked.emplace_back(tile->Index(), tile->HighlightedForFirstDice());
        return marked;
    };
    Managers::PlayerViewManager& seat = *controller->Players[0];
    controller->HighlightMovableTiles(seat, 2, 5);
    EXPECT_EQ(highlighted(), (std::vector<std::pair<int, bool>>{{SpawnTile + 2, true}, {SpawnTile + 5, false}}));
    // A call replaces the marks of the one before: tiles 5 and 8 are cleared, and 3 + 4 = 7 is
    // marked for the second die.
    controller->HighlightMovableTiles(seat, -1, 4);
    EXPECT_EQ(highlighted(), (std::vector<std::pair<int, bool>>{{SpawnTile + 4, false}})) << "a die of -1 marks nothing";
    controller->HighlightMovableTiles(seat, 0, std::nullopt);
    EXPECT_TRUE(highlighted().empty()) << "nor does a die below 1, nor one without a value";

    seat.Piece->ForceUpdateIndex(tiles.Count() - 2);
    Frame(0.02);
    controller->HighlightMovableTiles(seat, 3, std::nullopt);
    // From tile count - 2, three steps lead to count + 1, which wraps to tile 1.
    EXPECT_EQ(highlighted(), (std::vector<std::pair<int, bool>>{{1, true}})) << "past the last tile to the start";
    controller->ResetHighlightedTiles();
    EXPECT_TRUE(highlighted().empty());
}

} // namespace
