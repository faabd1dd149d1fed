/*
 * Checks two card objects, the explosive tank and the barricade, on a small hand-made track whose
 * corners are known. The tank tests compare the recorded tiles and turns with the loop's geometry,
 * and the barricade test follows it from growing up to its removal from the destructibles.
 * BuildLoop must run first, since both objects are placed on its tiles.
 */
#include "Match/Views/Cards/BarricadeView.h"
#include "Match/Views/Cards/ExplosiveTank.h"

#include "Engine/Core/Log.h"
#include "Match/Views/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using GameCore::XY;
using Managers::ObjectManager;
using namespace GameCore::Shared::DTO;

class CardViewsTest : public Testing::SceneFixture {
protected:
    // A 5 by 2 loop of ten tiles: corners at 0, 4, 5 and 9.
    void BuildLoop()
    {
        GameData data;
        data.Level.Name = "Loop";
        for (int i = 0; i < 10; ++i) {
            // Tiles 0 to 4 run right along row 0 and 5 to 9 come back along row 1: tile 5 is at
            // (4, 1) and tile 9 at (0, 1), next to tile 0, which closes the loop.
            const XY cell = i < 5 ? XY{i, 0} : XY{9 - i, 1};
            data.Level.Tiles.push_back({i + 1, i, cell});
        }
        data.Level.Decoratives = std::vector<XY>{};
        StartMatch(data);
    }
};

TEST_F(CardViewsTest, TheExplosiveTankDrivesRoundTheLoopTurningOnlyAtCornersAndBlowsUpOnItsTarget)
{
    BuildLoop();
    Engine::Core::ScopedLogCapture log;
    auto& tank = registry->CreateExplosiveTank(5, 2);
    // No frame runs before these checks, so the route is already complete when the call returns.
    // It includes both start and target and wraps from 9 to 0.
    EXPECT_EQ(tank.Visited(), (std::vector<int>{5, 6, 7, 8, 9, 0, 1, 2}));
    EXPECT_EQ(tank.Turns(), (std::vector<int>{9, 0})) << "the first step never turns";
    EXPECT_TRUE(tank.gameObject().IsDestroying()) << "it exploded";
    EXPECT_TRUE(log.Contains("Client | ExplosiveTank | MoveToEnumerator | Target: 2"));
    // This is the turn on tile 9: arriving from (1, 1) is direction (-1, 0), leaving for (0, 0) is
    // (0, -1).
    EXPECT_TRUE(log.Contains("(-1, 0) - (0, -1)"));

    auto& still = registry->CreateExplosiveTank(3, 3);
    EXPECT_EQ(still.Visited(), (std::vector<int>{3}));
    EXPECT_TRUE(still.gameObject().IsDestroying());
    EXPECT_EQ(still.transform().GetPosition(), still.StandPoint(Tile(3)));

    auto& stray = registry->CreateExplosiveTank(-1, 3);
    EXPECT_TRUE(stray.Visited().empty()) << "a start off the track drives nowhere";
    EXPECT_TRUE(stray.gameObject().IsDestroying());
}

TEST_F(CardViewsTest, AHitBarricadeStandsUntilItsDestroyActionArrives)
{
    BuildLoop();
    auto& barricade = registry->CreateBarricade({40, 6});
    EXPECT_EQ(barricade.Health, 1);
    EXPECT_EQ(barricade.transform().localScale, Engine::Core::Vector3::Zero());
    Frame();
    // Six frames of 0.3 s make 1.8 s, enough for the barricade to reach full size.
    Frames(6, 0.3);
    EXPECT_EQ(barricade.transform().localScale, Engine::Core::Vector3::One()) << "it stands 1.5 s later without a tank";
    barricade.OnDamage(1);
    EXPECT_EQ(barricade.Health, 1);
    EXPECT_EQ(ObjectManager::Destructibles().Count(), 1);
    barricade.OnDestruct();
    EXPECT_TRUE(ObjectManager::Destructibles().Empty());
    EXPECT_TRUE(barricade.gameObject().IsDestroying());
}

} // namespace
