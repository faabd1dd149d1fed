#include "Match/Views/Cards/BarricadeView.h"
#include "Match/Views/Cards/ExplosiveTank.h"

#include "Engine/Core/Log.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Views/TileView.h"
#include "Match/Views/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Vector3;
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
            const XY cell = i < 5 ? XY{i, 0} : XY{9 - i, 1};
            data.Level.Tiles.push_back({i + 1, i, cell});
        }
        data.Level.Decoratives = std::vector<XY>{};
        StartMatch(data);
    }


    [[nodiscard]] static float Step() { return GameCore::Shared::GameSettings::Instance().Tanks.FastTank.MovementDuration; }
};

TEST_F(CardViewsTest, TheExplosiveTankDrivesRoundTheLoopTurningOnlyAtCornersAndBlowsUpOnItsTarget)
{
    BuildLoop();
    Engine::Core::ScopedLogCapture log;
    const auto run = registry->CreateExplosiveTank(5, 2).RunRecord();
    Frames(600);
    EXPECT_EQ(run->visited, (std::vector<int>{5, 6, 7, 8, 9, 0, 1, 2}));
    EXPECT_EQ(run->turns, (std::vector<int>{9, 0})) << "the first step never turns";
    EXPECT_TRUE(run->exploded);
    EXPECT_TRUE(log.Contains("Client | ExplosiveTank | MoveToEnumerator | Target: 2"));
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
    Frames(8, 0.3);
    EXPECT_EQ(barricade.transform().localScale, Engine::Core::Vector3::One()) << "it stands 1.5 s later without a tank";
    barricade.OnDamage(1);
    EXPECT_EQ(barricade.Health, 1);
    EXPECT_EQ(ObjectManager::Destructibles().Count(), 1);
    barricade.OnDestruct();
    EXPECT_TRUE(ObjectManager::Destructibles().Empty());
    EXPECT_TRUE(barricade.gameObject().IsDestroying());
}

TEST_F(CardViewsTest, TheExplosiveTankDrivesOneTileAtATimeScrollingItsTracksAndLeavesItsTrailBehind)
{
    BuildLoop();
    auto& tank = registry->CreateExplosiveTank(1, 3);
    const Engine::Core::Ref<Views::Cards::ExplosiveTank> live = &tank;
    const auto run = tank.RunRecord();
    const Engine::Core::Ref<GameObject> trail = tank.trail;
    ASSERT_TRUE(trail);
    const auto wheel = tank.wheels.front()->transform().localRotation;
    Play(Step() / 2);
    const Vector3 from = tank.StandPoint(Tile(1));
    const Vector3 to = tank.StandPoint(Tile(2));
    const Vector3 at = tank.transform().GetPosition();
    EXPECT_GT((at - from).Length(), 0.2f * (to - from).Length());
    EXPECT_LT((at - from).Length(), 0.8f * (to - from).Length());
    EXPECT_EQ(tank.Index(), 1) << "the tile it leaves until it arrives";
    EXPECT_NE(tank.wheels.front()->transform().localRotation, wheel) << "its wheels turn";
    Play(Step() / 2 + 0.02);
    EXPECT_EQ(tank.Index(), 2);
    EXPECT_LT((tank.transform().GetPosition() - to).Length(), 0.25f * (to - from).Length()) << "at tile 2, leaving for 3";
    Play(Step() + 0.02);
    EXPECT_FALSE(live) << "blown up on its target";
    EXPECT_EQ(run->visited, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(trail) << "its trail outlives it";
    EXPECT_EQ(trail->Parent(), nullptr);
    Play(2.05, 0.25);
    EXPECT_FALSE(trail);
}

TEST_F(CardViewsTest, ATargetTheTrackNeverReachesEndsTheRunAfterOneLap)
{
    BuildLoop();
    const auto run = registry->CreateExplosiveTank(4, 6).RunRecord();
    // The target's tile now answers to another index: the tank never stands on index 6.
    Tile(6).SetIndex(7);
    Play(30 * Step(), 0.05);
    Tile(6).SetIndex(6);
    EXPECT_TRUE(run->exploded);
    EXPECT_EQ(run->visited, (std::vector<int>{4, 5, 7, 8, 9, 0, 1, 2, 3, 4, 5, 7})) << "one lap and no more";
}

TEST_F(CardViewsTest, ABarricadeGrowsOverItsLastSixTenthsOfASecond)
{
    BuildLoop();
    auto& barricade = registry->CreateBarricade({41, 3});
    Play(1.5 + 0.3);
    EXPECT_GT(barricade.transform().localScale.x, 0.1f);
    EXPECT_LT(barricade.transform().localScale.x, 1);
}

} // namespace

