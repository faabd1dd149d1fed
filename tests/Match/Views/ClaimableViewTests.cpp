// Items on their tiles: the drop bounce, the flight into the claiming tank and the burst of a merged
// pile of gems, on the manual clock.

#include "Match/Views/ClaimableView.h"

#include "Engine/Core/World.h"
#include "Match/Views/SceneFixture.h"
#include "Match/Views/ViewMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Ref;
using Engine::Core::Vector3;
using GameCore::Shared::ClaimableType;
using Views::ClaimableView;
using Views::Present;

// Every test here starts with the match already begun, so the tiles and the registry's prefabs are
// in place before anything is dropped.
class ClaimableViewTest : public Testing::SceneFixture {
protected:
    ClaimableViewTest() { StartMatch(StartData("Heavenly Fish")); }


    ClaimableView& DropOne(int tile, ClaimableType type)
    {
        // The id is derived from the tile, so drops on different tiles never share one. The new
        // item is the last in the tile's list.
        Tile(tile).LoadClaimables({{900 + tile, tile, type, 1}});
        return *Tile(tile).Claimables.back();
    }

    // A pile of `count` gems dropped at once on `tile`, merged into its first gem.
    ClaimableView& DropPile(int tile, int count)
    {
        std::vector<GameCore::Shared::DTO::ClaimableData> pile;
        for (int k = 0; k < count; ++k)
            pile.push_back({1000 + k, tile, ClaimableType::Gem, 1});
        Tile(tile).LoadClaimables(pile);
        // The merge needs these two frames. After it the first gem stands for the pile and holds
        // the others in ChildClaimables.
        Frames(2);
        return *Tile(tile).Claimables.front();
    }

};

struct FlightCase {
    ClaimableType type;
    const char* effectOnTank; // the claim effect hung on the tank, or null
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << (c.type == ClaimableType::Gem ? "gem" : "health"); }

class ClaimFlightTest : public ClaimableViewTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(ClaimFlightTest, AClaimedItemShrinksIntoTheTankAndIsGoneAfterItsFlight)
{
    auto& tank = SpawnTank(0, 1);
    ClaimableView& item = DropOne(7, GetParam().type);
    Play(1.5); // the drop bounce is over
    // The Ref turns false once the item is destroyed, whereas the plain reference would dangle.
    // Hence each check of the item is preceded by one of the Ref.
    const Ref<ClaimableView> flying = &item;
    const Vector3 tankAt = tank.transform().GetPosition();
    const float startDistance = (item.transform().GetPosition() - tankAt).Length();
    item.OnClaimed(&tank.gameObject());

    // Part of the way through the flight, the item must be strictly between its two ends in both
    // distance and size.
    Play(0.25);
    ASSERT_TRUE(flying);
    const float halfway = (item.transform().GetPosition() - tankAt).Length();
    EXPECT_LT(halfway, startDistance);
    EXPECT_GT(halfway, 0.3f);
    EXPECT_LT(item.transform().localScale.x, 1.0f);
    EXPECT_GT(item.transform().localScale.x, 0.4f);

    // Now 0.51 s after the claim, the item has arrived and shrunk to 0.4 but has not been removed
    // yet.
    Play(0.26);
    ASSERT_TRUE(flying);
    EXPECT_LT((item.transform().GetPosition() - tankAt).Length(), 0.35f) << "it reached the tank";
    EXPECT_NEAR(item.transform().localScale.x, 0.4f, 0.05f);
    EXPECT_TRUE(Tile(7).Claimables.empty()) << "off its tile since the claim";
    if (GetParam().effectOnTank != nullptr) {
        GameObject* effect = tank.gameObject().FindChild(GetParam().effectOnTank);
        ASSERT_NE(effect, nullptr);
    } else {
        // The gem's effect is not looked up on the tank, so it is found by counting the live
        // copies of its prefab.
        EXPECT_EQ(Live(registry->gemClaimEffect.prefab), 1);
    }

    // At 0.83 s after the claim the item must be gone altogether.
    Play(0.32);
    EXPECT_FALSE(flying);
    EXPECT_TRUE(Tile(7).Claimables.empty());
}

INSTANTIATE_TEST_SUITE_P(Items, ClaimFlightTest,
                         ::testing::Values(FlightCase{ClaimableType::Gem, nullptr}, FlightCase{ClaimableType::Health, "Health Claim"}));

TEST_F(ClaimableViewTest, AnItemClaimedDuringItsBounceStopsBouncingAndFliesAtOnce)
{
    auto& tank = SpawnTank(0, 1);
    ClaimableView& item = DropOne(7, ClaimableType::Gem);
    Play(0.25); // the bounce began 0.1 s after the drop and is rising
    // Two heights 0.05 s apart prove that the claim comes while the item is still moving up, which
    // is the situation this test needs.
    const float risen = item.transform().GetPosition().y;
    Play(0.05);
    ASSERT_GT(item.transform().GetPosition().y, risen) << "still rising";
    item.OnClaimed(&tank.gameObject());
    const Ref<ClaimableView> flying = &item;
    Play(0.5);
    ASSERT_TRUE(flying);
    EXPECT_LT((item.transform().GetPosition() - tank.transform().GetPosition()).Length(), 0.35f)
        << "the bounce no longer pulls it away";
    Play(0.32);
    EXPECT_FALSE(flying);
}

struct BurstCase {
    int dropped;
    int flying; // gems that fly on their own, the merged one included
    float radius;
    float step;
};
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.dropped << " gems"; }

class BurstTest : public ClaimableViewTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, AMergedPileBurstsIntoARingOverTheTankAndItsGemsFlyInOneStepApart)
{
    const BurstCase c = GetParam();
    auto& tank = SpawnTank(0, 1);
    ClaimableView& pile = DropPile(8, c.dropped);
    // The pile itself is one of the dropped gems, so 70 dropped gems give 69 children.
    ASSERT_EQ(pile.ChildClaimables.size(), static_cast<std::size_t>(c.dropped - 1));
    EXPECT_FLOAT_EQ(ClaimableView::BurstRadius(c.flying), c.radius);
    EXPECT_FLOAT_EQ(ClaimableView::BurstStep(c.flying), c.step);
    // The Refs are collected before the claim, because the claim removes some of these gems and
    // their Refs must then read as gone.
    std::vector<Ref<ClaimableView>> gems{&pile};
    for (const auto& child : pile.ChildClaimables)
        gems.push_back(child);
    pile.OnClaimed(&tank.gameObject());
    EXPECT_TRUE(Tile(8).Claimables.empty()) << "every gem of the pile leaves the tile at once";
    // Of 70 gems, the merged one and 60 children fly, which makes 61; the other nine are dropped
    // from the list here.
    gems.erase(std::remove_if(gems.begin(), gems.end(), [](const Ref<ClaimableView>& g) { return !Present(g); }), gems.end());
    EXPECT_EQ(gems.size(), static_cast<std::size_t>(c.flying)) << "gems past the sixtieth go with the pile";
    // The ring is complete after 1.1 s and the stream starts at 1.5 s, so 1.2 s falls where every
    // gem stands still on the ring.
    Play(1.2); // rise 0.4 s, hold 0.4 s, the ring forms over 0.3 s
    // The ring lies flat, one unit above the tank's origin, so each gem's offset has no height and
    // a horizontal length equal to the radius.
    const Vector3 centre = tank.transform().GetPosition() + Vector3{0, 1, 0};
    for (const auto& gem : gems) {
        ASSERT_TRUE(gem);
        ASSERT_TRUE(gem->gameObject().ActiveInHierarchy());
        const Vector3 offset = gem->transform().GetPosition() - centre;
        EXPECT_NEAR(offset.y, 0, 1e-4f);
        EXPECT_NEAR(std::hypot(offset.x, offset.z), c.radius, 1e-3f);
    }

    // The stream starts 0.7 s after the ring; each gem arrives 0.3 s after it leaves.
    const double dt = 1.0 / 600.0;
    // The clock continues from the 1.2 s already played, so arrival times count from the claim.
    double now = 1.2;
    std::vector<double> arrivals;
    std::vector<bool> seen(gems.size(), false);
    // The end lies past the last arrival: for three gems the loop runs to 2.3 s and the last one
    // is due at 2.0 s; for 61 gems it runs to 4.0 s against about 3.77 s.
    while (now < 1.5 + c.step * c.flying + 0.5) {
        Frame(dt);
        now += dt;
        for (std::size_t k = 0; k < gems.size(); ++k)
            if (!seen[k] && !gems[k]) {
                seen[k] = true;
                arrivals.push_back(now);
            }
    }
    ASSERT_EQ(arrivals.size(), static_cast<std::size_t>(c.flying));
    // The first arrival is due at 1.8 s. The tolerance adds one frame of 1/60 s to two fine
    // frames, because the first 1.2 s were played in coarser steps.
    EXPECT_NEAR(arrivals.front(), 0.4 + 0.4 + 0.7 + 0.3, 2 * dt + 1.0 / 60.0);
    for (std::size_t k = 1; k < arrivals.size(); ++k)
        EXPECT_NEAR(arrivals[k] - arrivals[k - 1], c.step, 2 * dt) << "gem " << k;
    EXPECT_TRUE(Tile(8).Claimables.empty());
    EXPECT_EQ(Live(registry->gemPrefab.prefab), 0);
}

// The large pile has the widest ring and spreads its 61 gems over two seconds. The small one has a
// radius of about 0.316 and a step of 0.1 s.
INSTANTIATE_TEST_SUITE_P(Piles, BurstTest,
                         ::testing::Values(BurstCase{70, 61, 0.9f, 2.0f / 61.0f},
                                           BurstCase{3, 3, 0.3f + 0.6f * 0.5f / 19.0f, 0.1f}));

TEST_F(ClaimableViewTest, GemsOfABurstWhoseTankIsGoneShrinkAwayAndLeaveTheirTile)
{
    auto& tank = SpawnTank(0, 1);
    ClaimableView& pile = DropPile(8, 30);
    pile.OnClaimed(&tank.gameObject());
    Play(1.6); // the stream has begun
    // Many gems must still be alive at this point, or the tank's removal would have nothing left
    // to affect.
    ASSERT_GT(Live(registry->gemPrefab.prefab), 20);
    GameObject::Destroy(tank.gameObject());
    Play(2.5);
    EXPECT_EQ(Live(registry->gemPrefab.prefab), 0) << "the gems still waiting shrank away";
    EXPECT_TRUE(Tile(8).Claimables.empty());
}

TEST_F(ClaimableViewTest, AnItemDestroyedInFlightEndsItSilently)
{
    auto& tank = SpawnTank(0, 1);
    ClaimableView& item = DropOne(7, ClaimableType::Health);
    item.OnClaimed(&tank.gameObject());
    Play(0.2);
    item.Remove();
    // One second is well past the time the flight would have ended, so an effect from a flight
    // still running would be hanging on the tank by now.
    Play(1);
    EXPECT_TRUE(Tile(7).Claimables.empty());
    EXPECT_EQ(tank.gameObject().FindChild("Health Claim"), nullptr) << "nothing reached the tank";
}

} // namespace
