// The prize, trap and item views on their tiles.

#include "Engine/Core/World.h"
#include "Engine/Render/Material.h"
#include "Engine/Scene3D/Renderer.h"
#include "Engine/Physics/Rigidbody.h"
#include "GameCore/Shared/GameSettings.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/Prizes/NewPrizeBoxView.h"
#include "Match/Views/Prizes/PrizeBoxView.h"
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

    [[nodiscard]] static Engine::Render::Material* MineMaterial(const Views::Traps::LandMineView& mine)
    {
        for (auto* renderer : mine.gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
            if (auto* material = renderer->GetSharedMaterial(); material != nullptr && material->name.find("Land Mine") != std::string::npos)
                return material;
        return nullptr;
    }


    [[nodiscard]] static float Cutoff(const Views::Prizes::CrystalView& crystal)
    {
        auto* renderer = crystal.gameObject().Children().front()->GetComponentInChildren<Engine::Scene3D::Renderer>();
        return renderer->GetMaterial()->GetFloat(Views::Prizes::CrystalView::CutoffHeight);
    }

};

TEST_F(PrizeAndTrapViewsTest, AMineTakesItsOwnersColourAndALevelsMineKeepsItsOwn)
{
    auto& levels = Tile(2).LoadLandMine({1, 2, TrapType::LandMine, -1});
    const auto radar = registry->landmineRadarEffect.prefab;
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
    auto& crystal = Tile(5).LoadCrystal(9, 0.34f);
    Frames(31);
    EXPECT_FLOAT_EQ(crystal.transform().localScale.x, 0.34f * crystal.defaultScale.x);
    crystal.SetCharge(1);
    Frames(31);
    EXPECT_EQ(crystal.transform().localScale, crystal.defaultScale);
    crystal.Health = 3;
    crystal.OnDamage(1);
    EXPECT_EQ(crystal.Health, 2);
    crystal.OnDestruct();
    Frame();
    EXPECT_TRUE(Tile(5).Prizes.empty());
}

TEST_F(PrizeAndTrapViewsTest, AnItemIsClaimedOnceAndAMergedPileGoesWhole)
{
    auto& tank = SpawnTank(0, 1);
    Tile(7).LoadClaimables({{1, 7, ClaimableType::Health, 1}});
    Views::ClaimableView* health = ObjectManager::Claimables().front();
    health->OnClaimed(&tank.gameObject());
    EXPECT_TRUE(health->IsClaimed);
    health->OnClaimed(&tank.gameObject());
    Engine::Core::Ref<Views::ClaimableView> flown = health;
    Frames(49);
    EXPECT_FALSE(flown) << "gone once its flight and shrink are over";
    EXPECT_TRUE(Tile(7).Claimables.empty());

    std::vector<GameCore::Shared::DTO::ClaimableData> pile;
    for (int k = 0; k < 70; ++k)
        pile.push_back({100 + k, 8, ClaimableType::Gem, 1});
    Tile(8).LoadClaimables(pile);
    Frames(2);
    ASSERT_EQ(Tile(8).Claimables.size(), 70U);
    Views::ClaimableView& merged = *Tile(8).Claimables.front();
    EXPECT_EQ(merged.ChildClaimables.size(), 69U);
    merged.OnClaimed(&tank.gameObject());
    Frames(240);
    EXPECT_TRUE(ObjectManager::Claimables().empty()) << "the pile and every gem merged into it";
}

TEST_F(PrizeAndTrapViewsTest, AMineFlashesSwellsAndBlowsUpOverItsActivationTime)
{
    auto& mine = Tile(3).LoadLandMine({2, 3, TrapType::LandMine, 1});
    const Engine::Core::Ref<Views::Traps::LandMineView> live = &mine;
    const Engine::Core::Vector3 scale = mine.transform().localScale;
    const float swell = GameCore::Shared::GameSettings::Instance().LandMineActivationTime;
    auto* material = MineMaterial(mine);
    const int blasts = Live(registry->trapExplosionEffect.prefab);
    mine.Tasks().Spawn(mine.Activate());

    Play(0.2);
    const auto flashed = material->GetColor();
    EXPECT_NEAR(flashed.r, mine.triggerColor.r, 0.02f);
    EXPECT_NEAR(flashed.g, mine.triggerColor.g, 0.02f);
    EXPECT_NEAR(flashed.b, mine.triggerColor.b, 0.02f);
    EXPECT_GT(mine.transform().localScale.x, scale.x);
    Play(swell - 0.2 - 1.0 / 60.0);
    ASSERT_TRUE(live) << "still swelling";
    EXPECT_LT(mine.transform().localScale.x, mine.onExplosionScale * scale.x);
    Play(2.0 / 60.0);
    EXPECT_FALSE(live);
    EXPECT_TRUE(Tile(3).Traps.empty());
    EXPECT_EQ(Live(registry->trapExplosionEffect.prefab), blasts + 1);
}

TEST_F(PrizeAndTrapViewsTest, TheFlashReturnsToTheOwnersColourWhenTheSwellOutlastsIt)
{
    auto& settings = GameCore::Shared::GameSettings::Instance();
    const struct Restore {
        float& field;
        float value;
        ~Restore() { field = value; }
    } restore{settings.LandMineActivationTime, settings.LandMineActivationTime};
    settings.LandMineActivationTime = 1;
    auto& mine = Tile(3).LoadLandMine({2, 3, TrapType::LandMine, 1});
    auto* material = MineMaterial(mine);
    const auto owner = material->GetColor();
    mine.Tasks().Spawn(mine.Activate());
    Play(0.45);
    EXPECT_EQ(material->GetColor(), owner);
}

TEST_F(PrizeAndTrapViewsTest, TheCrystalDissolvesInAndGrowsToEachCharge)
{
    auto& crystal = Tile(5).LoadCrystal(9, 0.5f);
    EXPECT_EQ(Cutoff(crystal), 0);
    EXPECT_EQ(crystal.transform().localScale, crystal.defaultScale) << "it grows from where it stood";
    Play(1);
    EXPECT_GT(Cutoff(crystal), 0.1f);
    EXPECT_LT(Cutoff(crystal), 1);
    EXPECT_FLOAT_EQ(crystal.transform().localScale.x, 0.5f * crystal.defaultScale.x);
    Play(1.02);
    EXPECT_EQ(Cutoff(crystal), 1);
    crystal.SetCharge(0.84f);
    Play(0.25);
    EXPECT_GT(crystal.transform().localScale.x, 0.5f * crystal.defaultScale.x);
    EXPECT_LT(crystal.transform().localScale.x, 0.84f * crystal.defaultScale.x);
    Play(0.27);
    EXPECT_FLOAT_EQ(crystal.transform().localScale.x, 0.84f * crystal.defaultScale.x);
}

TEST_F(PrizeAndTrapViewsTest, APrizeBoxPopsInAndIsRemovedJustAfterItsBlast)
{
    auto& box = Tile(2).LoadPrizeBox(501);
    const Engine::Core::Ref<Views::Prizes::PrizeView> live = &box;
    EXPECT_EQ(box.transform().localScale, Engine::Core::Vector3::Zero());
    Play(0.25);
    EXPECT_GT(box.transform().localScale.x, 0);
    EXPECT_LT(box.transform().localScale.x, 1);
    Play(0.27);
    EXPECT_EQ(box.transform().localScale, Engine::Core::Vector3::One());
    const int blasts = Live(registry->boxExplosionEffect.prefab);
    box.OnDestruct();
    EXPECT_EQ(Live(registry->boxExplosionEffect.prefab), blasts + 1) << "the blast comes first";
    EXPECT_EQ(Tile(2).Prizes.size(), 1U);
    Play(2.0 / 60.0);
    EXPECT_TRUE(Tile(2).Prizes.empty());
    EXPECT_FALSE(live);
}

TEST_F(PrizeAndTrapViewsTest, ACarriedBoxDescendsFromTheSkyAndItsCarrierFliesApartBurning)
{
    registry->prizeBoxPrefab = std::string(Content::SceneTemplates::CarrierPrizeBox);
    auto& box = dynamic_cast<Views::Prizes::NewPrizeBoxView&>(Tile(2).LoadPrizeBox(601));
    GameObject& carrier = *box.drone;
    EXPECT_TRUE(box.IsSpawning());
    EXPECT_EQ(carrier.transform().localPosition.y, Views::Prizes::NewPrizeBoxView::DescentHeight);
    EXPECT_EQ(box.shadow->transform().localScale, Engine::Core::Vector3::Zero());
    Play(3.05);
    EXPECT_FALSE(box.IsSpawning());
    EXPECT_LT(std::abs(carrier.transform().localPosition.y - 0.95f), box.floatingDistance / 2 + 1e-4f) << "bobbing at rest";
    EXPECT_EQ(box.shadow->transform().localScale, Engine::Core::Vector3::One());

    box.Health = 1;
    box.OnDamage(1);
    EXPECT_EQ(box.Health, 0) << "damage changes its health silently";
    const auto parts = box.droneParts;
    ASSERT_FALSE(parts.empty());
    box.OnDestruct();
    for (const auto& part : parts) {
        ASSERT_TRUE(part);
        EXPECT_NE(part->Parent(), &box.gameObject());
        auto* body = part->GetComponent<Engine::Physics::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetVelocity().y, 6);
        EXPECT_NE(part->FindChild(registry->partFireEffect.prefab), nullptr) << "it burns";
    }
    Play(1);
    EXPECT_TRUE(Tile(2).Prizes.empty());
    for (const auto& part : parts)
        EXPECT_TRUE(part) << "the parts outlive the box";
    Play(14.5, 0.25);
    for (const auto& part : parts)
        EXPECT_FALSE(part) << "and go 15 s later";
}

} // namespace

