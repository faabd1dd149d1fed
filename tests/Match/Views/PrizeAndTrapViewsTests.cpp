// The prize, trap and item views on their tiles.

#include "Engine/Core/World.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene3D/Renderer.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/Prizes/CrystalView.h"
#include "Match/Views/SceneFixture.h"
#include "Match/Views/Traps/LandMineView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::Core::GameObject;
using GameCore::Shared::ClaimableType;
using GameCore::Shared::TrapType;
using Managers::ObjectManager;

class PrizeAndTrapViewsTest : public Testing::SceneFixture {
protected:
    PrizeAndTrapViewsTest() { StartMatch(StartData("Heavenly Fish")); }

    // Matches part of the name, so a material with a prefix or suffix around it is still found.
    // Gives null when no renderer carries one, which callers must rule out before reading the
    // colour.
    [[nodiscard]] static Engine::Render::Material* MineMaterial(const Views::Traps::LandMineView& mine)
    {
        for (auto* renderer : mine.gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
            if (auto* material = renderer->GetSharedMaterial(); material != nullptr && material->name.find("Land Mine") != std::string::npos)
                return material;
        return nullptr;
    }

    // An object marked for destruction can still be in the world's list, so it is left out of the
    // count.
    [[nodiscard]] static int Live(const std::string& name)
    {
        const auto objects = Engine::Core::World::Main().Objects();
        return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                              [&name](const GameObject* o) { return o->Name() == name && !o->IsDestroying(); }));
    }
};

// The last value of each record is the owner: -1 for a mine of the level, 1 for a seated player,
// and 7 for an index beyond the four seats (0 to 3).
TEST_F(PrizeAndTrapViewsTest, AMineTakesItsOwnersColourAndALevelsMineKeepsItsOwn)
{
    auto& levels = Tile(2).LoadLandMine({1, 2, TrapType::LandMine, -1});
    const auto radar = registry->landmineRadarEffect.prefab;
    // Taken after the level's mine is loaded, so the comparison below covers the owned and the
    // stray mine, and only one of them may add a radar.
    const int radarsBefore = Live(radar);
    auto& owned = Tile(3).LoadLandMine({2, 3, TrapType::LandMine, 1});
    auto& stray = Tile(4).LoadLandMine({3, 4, TrapType::LandMine, 7});
    ASSERT_NE(MineMaterial(levels), nullptr);
    EXPECT_EQ(MineMaterial(owned)->GetColor(), seats[1]->ColorRGB);
    EXPECT_NE(MineMaterial(levels)->GetColor(), seats[1]->ColorRGB);
    EXPECT_EQ(MineMaterial(stray)->GetColor(), MineMaterial(levels)->GetColor()) << "an owner off the seats tints nothing";
    EXPECT_EQ(Live(radar), radarsBefore + 1) << "only the owned mine pulses";
    EXPECT_EQ(owned.OwnerIndex(), 1);
}

TEST_F(PrizeAndTrapViewsTest, ACrystalShowsAtItsCharge)
{
    // The charge scales the default size, so 0.34 shows the crystal at 34 percent and the full
    // charge of 1 gives exactly the default.
    auto& crystal = Tile(5).LoadCrystal(9, 0.34f);
    EXPECT_FLOAT_EQ(crystal.transform().localScale.x, 0.34f * crystal.defaultScale.x);
    crystal.SetCharge(1);
    EXPECT_EQ(crystal.transform().localScale, crystal.defaultScale);
    crystal.Health = 3;
    crystal.OnDamage(1);
    EXPECT_EQ(crystal.Health, 2);
    crystal.OnDestruct();
    // The tile drops the prize inside OnDestruct itself, as no frame is played in between.
    EXPECT_TRUE(Tile(5).Prizes.empty());
}

TEST_F(PrizeAndTrapViewsTest, AnItemIsClaimedOnceAndAMergedPileGoesWhole)
{
    auto& tank = SpawnTank(0, 1);
    Tile(7).LoadClaimables({{1, 7, ClaimableType::Health, 1}});
    Views::ClaimableView* health = ObjectManager::Claimables().front();
    health->OnClaimed(&tank.gameObject());
    EXPECT_TRUE(health->IsClaimed);
    EXPECT_TRUE(health->gameObject().IsDestroying());
    // No frame has run since the first claim, so the object is marked for destruction but can
    // still be called. The second claim has to pass without effect.
    health->OnClaimed(&tank.gameObject());
    EXPECT_TRUE(Tile(7).Claimables.empty());

    std::vector<GameCore::Shared::DTO::ClaimableData> pile;
    for (int k = 0; k < 70; ++k)
        pile.push_back({100 + k, 8, ClaimableType::Gem, 1});
    Tile(8).LoadClaimables(pile);
    // The gems merge during these frames, not while they are loaded.
    Frames(2);
    // Merging does not take gems off the tile: all 70 stay listed, and the front one holds the
    // other 69 as its children.
    ASSERT_EQ(Tile(8).Claimables.size(), 70U);
    Views::ClaimableView& merged = *Tile(8).Claimables.front();
    EXPECT_EQ(merged.ChildClaimables.size(), 69U);
    merged.OnClaimed(&tank.gameObject());
    // Checked without playing a frame, so claiming the front gem must take its children out of the
    // registry at once.
    EXPECT_TRUE(ObjectManager::Claimables().empty()) << "the pile and every gem merged into it";
}

} // namespace
