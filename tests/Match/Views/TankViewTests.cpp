#include "Match/Views/TankView.h"

#include "Engine/Core/Layers.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Scene/Animation.h"
#include "Engine/Scene3D/Renderer.h"
#include "Match/Managers/SoundManager.h"
#include "Services/ClientSettings.h"
#include "Match/Support/RecordingTargets.h"
#include "Match/Views/DroneView.h"
#include "Match/Views/Prizes/PrizeView.h"
#include "Match/Views/SceneFixture.h"
#include "Match/Views/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Vector3;
using Managers::ObjectManager;

class TankViewTest : public Testing::SceneFixture {
protected:
    TankViewTest() { StartMatch(StartData("Heavenly Fish")); }

    [[nodiscard]] bool Called(const std::string& call) const
    {
        return std::find(targets.calls.begin(), targets.calls.end(), call) != targets.calls.end();
    }

    Testing::RecordingTargets targets;
};

TEST_F(TankViewTest, SetUpTintsTheTankAndTellsTheDisplay)
{
    auto& tank = SpawnTank(1, 0);
    EXPECT_TRUE(Called("Hud.SetMaxHealth(1, 4)"));
    EXPECT_TRUE(Called("Hud.UpdateGemsMultiplier(1, 1)"));
    EXPECT_TRUE(Called("Hud.UpdateGems(1, 0)"));
    EXPECT_TRUE(Called("Hud.UpdateHealth(1, 3)")) << "when it lands";
    const auto seat = seats[1]->ColorRGB;
    int bodies = 0;
    for (auto* renderer : tank.gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
        for (const auto& material : renderer->sharedMaterials) {
            if (material->name.find("Tank Body") != std::string::npos) {
                EXPECT_EQ(material->GetColor(), seat);
                ++bodies;
            }
            if (material->name.find("XRay") != std::string::npos) {
                EXPECT_EQ(material->GetColor("_XRayColor"), (Engine::Core::Color{seat.r * 2, seat.g * 2, seat.b * 2, 2}));
            }
        }
    EXPECT_GT(bodies, 0);
    EXPECT_FALSE(tank.Renderers().empty());
}

TEST_F(TankViewTest, AStepEndsOnTheTargetTile)
{
    auto& tank = SpawnTank(0, 3);
    tank.MoveTo(Tile(3), Tile(4));
    // A duration of 0 ends in the next frame, never inside the call.
    EXPECT_TRUE(tank.IsMoving);
    EXPECT_EQ(tank.CurrentTile.Get(), &Tile(3));
    Frame();
    EXPECT_FALSE(tank.IsMoving);
    EXPECT_EQ(tank.CurrentTile.Get(), &Tile(4));
    EXPECT_EQ(tank.Index(), 4);
    EXPECT_EQ(tank.transform().GetPosition(), tank.StandPoint(Tile(4)));

    tank.RotateTowards(Tile(5));
    Frame();
    const Vector3 ahead = (tank.StandPoint(Tile(5)) - tank.StandPoint(Tile(4))).Normalized();
    EXPECT_GT(Vector3::Dot(tank.transform().Forward(), ahead), 0.999f);
}

TEST_F(TankViewTest, HealthGemsAndDamageReachTheDisplay)
{
    auto& tank = SpawnTank(2, 1);
    tank.AddHealth(10);
    EXPECT_EQ(tank.Health, 4) << "clamped to the maximum";
    tank.AddHealth(-10);
    EXPECT_EQ(tank.Health, 0);
    tank.AddGems(5);
    tank.AddGems(2);
    EXPECT_EQ(tank.Gems, 7);
    tank.Health = 2;
    tank.OnDamage(3);
    EXPECT_EQ(tank.Health, -1) << "a hit does not clamp";
    EXPECT_TRUE(Called("Hud.UpdateHealth(2, 4)"));
    EXPECT_TRUE(Called("Hud.UpdateGems(2, 7)"));
    EXPECT_TRUE(Called("Hud.UpdateHealth(2, -1)"));
}

TEST_F(TankViewTest, ADestroyedTankLeavesTheRegistryAndItsSeat)
{
    auto& tank = SpawnTank(3, 2);
    // The shield's crown takes the bubble's material in place of the one tinted at set-up.
    tank.ActivateShield();
    for (const auto& record : tank.Renderers())
        EXPECT_NE(record.material, nullptr);
    tank.OnDestruct();
    EXPECT_TRUE(ObjectManager::Pieces().Empty());
    Frame();
    EXPECT_FALSE(seats[3]->Piece);
}

TEST_F(TankViewTest, ASnapToTileZeroKeepsTheHeading)
{
    auto& tank = SpawnTank(0, 5);
    const auto heading = tank.transform().GetRotation();
    tank.ForceUpdateIndex(0);
    Frames(3);
    EXPECT_EQ(tank.transform().GetPosition(), tank.StandPoint(Tile(0)));
    EXPECT_EQ(tank.transform().GetRotation(), heading);
}

TEST_F(TankViewTest, TheShieldShowsUntilItIsDestroyed)
{
    auto& tank = SpawnTank(0, 1);
    ASSERT_TRUE(tank.shield);
    tank.ActivateShield();
    EXPECT_TRUE(tank.HasShield());
    EXPECT_TRUE(tank.shield->gameObject().ActiveSelf());
    EXPECT_EQ(tank.shieldHead->GetSharedMaterial(), tank.shield->GetSharedMaterial());
    tank.DamageShield();
    EXPECT_TRUE(tank.HasShield());
    tank.DestroyShield();
    EXPECT_FALSE(tank.HasShield());
    EXPECT_FALSE(tank.shield->gameObject().ActiveSelf());
    EXPECT_FALSE(tank.shieldHead->gameObject().ActiveSelf());
}

TEST_F(TankViewTest, AShotExplodesAtTheTankAnchorOfADestructiblesTileElseAtTheTarget)
{
    auto& shooter = SpawnTank(0, 1);
    auto& box = Tile(3).LoadPrizeBox(30);
    EXPECT_EQ(Views::Weapon::HitPoint(box.gameObject()), Tile(3).GetTankPosition());
    GameObject& rock = GameObject::Create("Rock");
    rock.transform().SetPosition({7, 0, 7});
    EXPECT_EQ(Views::Weapon::HitPoint(rock), (Vector3{7, 0, 7}));

    auto shot = shooter.Shoot(&box.gameObject(), 1, false);
    Frames(4);
    EXPECT_TRUE(shot.Done());
    const Vector3 toBox = box.transform().GetPosition() - shooter.weapon->transform().GetPosition();
    EXPECT_GT(Vector3::Dot(shooter.weapon->transform().Forward(), Vector3{toBox.x, 0, toBox.z}.Normalized()), 0.9f)
        << "the turret faces what it shot";
    EXPECT_FALSE(shooter.weapon->IsRandomRotationActive()) << "it idles again 2 s after the shot";
    Frames(7, 1.0 / 3.0);
    EXPECT_FALSE(shooter.weapon->IsShooting()) << "the recoil is over";
    EXPECT_TRUE(shooter.weapon->IsRandomRotationActive());
}

TEST_F(TankViewTest, ADroneHoldsATankUpUntilItSetsItDownOnItsTile)
{
    auto& lifted = SpawnTank(1, 4);
    Views::DroneView& drone = *seats[0]->DroneView;
    const Vector3 stand = lifted.transform().GetPosition();
    drone.Lift(lifted);
    EXPECT_FALSE(drone.randomMovement);
    Frames(180);
    EXPECT_EQ(lifted.transform().GetPosition(), (stand + Vector3{0, Views::DroneView::LiftHeight, 0}));
    drone.Drop();
    Frames(60);
    EXPECT_EQ(lifted.transform().GetPosition(), lifted.StandPoint(Tile(4)));
    EXPECT_TRUE(drone.randomMovement);
}

TEST_F(TankViewTest, ADroneWaitsForItsTankThenWandersNearTheBoardCorner)
{
    Views::DroneView& drone = *seats[2]->DroneView;
    const Vector3 parked = drone.transform().GetPosition();
    Frames(40, 1.0 / 3.0);
    EXPECT_EQ(drone.transform().GetPosition(), parked) << "no tank has landed";
    SpawnTank(2, 0);
    for (int k = 0; k < 5; ++k) {
        Frames(21, 1.0 / 3.0);
        const Vector3 p = drone.transform().GetPosition() - drone.groundOffset;
        EXPECT_LE(std::abs(p.x - 5), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(p.z + 5), 2.0f + 1e-4f);
        EXPECT_NEAR(p.y, 0, 1e-4f);
    }
}

int Count(std::string_view name)
{
    int n = 0;
    for (const GameObject* object : Engine::Core::World::Main().Objects())
        if (object->Name() == name && !object->IsDestroying())
            ++n;
    return n;
}

TEST_F(TankViewTest, AStepDrivesOverItsDurationScrollingTheTracksAndANewOneCompletesItFirst)
{
    auto& tank = SpawnTank(0, 3, GameCore::Shared::PieceType::RegularTank, TimedPiece());
    tank.MoveTo(Tile(3), Tile(4));
    Frames(10, 0.05);
    EXPECT_TRUE(tank.IsMoving);
    const Vector3 middle = (tank.StandPoint(Tile(3)) + tank.StandPoint(Tile(4))) * 0.5f;
    EXPECT_LT((tank.transform().GetPosition() - middle).Length(), 1e-3f);
    ASSERT_FALSE(tank.tracksRenderers.empty());
    EXPECT_LT(tank.tracksRenderers.front()->GetMaterials().front()->GetTextureOffset("_MainTex").x, 0.0f);
    ASSERT_FALSE(tank.wheels.empty());
    EXPECT_NE(tank.wheels.front()->transform().localRotation, Engine::Core::Quaternion::Identity());
    // The next step completes this one: the tank stands on tile 4 before it drives on.
    tank.MoveTo(Tile(4), Tile(5));
    EXPECT_EQ(tank.CurrentTile.Get(), &Tile(4));
    EXPECT_EQ(tank.Index(), 4);
    Frames(21, 0.05);
    EXPECT_FALSE(tank.IsMoving);
    EXPECT_EQ(tank.Index(), 5);
    EXPECT_EQ(tank.transform().GetPosition(), tank.StandPoint(Tile(5)));
    // Facing the tile it stands on keeps the heading (no NaN from a look along nothing).
    const auto heading = tank.transform().GetRotation();
    tank.RotateTowards(Tile(5));
    Frames(12, 0.05);
    EXPECT_EQ(tank.transform().GetRotation(), heading);
}

TEST_F(TankViewTest, TheDropFallsUnderTheParachuteAndLandsFacingAlongTheTrack)
{
    const int last = Managers::ObjectManager::Tiles().Count() - 1;
    auto& tank = DropTank(0, last, GameCore::Shared::PieceType::RegularTank, TimedPiece());
    for (auto* renderer : tank.gameObject().GetComponentsInChildren<Engine::Scene3D::Renderer>(true))
        EXPECT_FALSE(renderer->Enabled()) << "hidden while the airplane brings it";
    // The fall starts once the airplane has passed (TankSpawnDelay), from 10 units up.
    int frames = 0;
    while (tank.transform().GetPosition().y <= 3.0f && frames < 200) {
        Frame(0.05);
        ++frames;
    }
    const float delay = GameCore::Shared::GameSettings::Instance().TankSpawnDelay;
    EXPECT_NEAR(static_cast<float>(frames) * 0.05f, delay, 0.16f);
    EXPECT_TRUE(tank.tankHull->GetComponentInChildren<Engine::Scene3D::Renderer>()->Enabled()) << "shown as it falls";
    EXPECT_FALSE(tank.parachute->ActiveSelf());
    Frames(7, 0.05);
    EXPECT_TRUE(tank.parachute->ActiveSelf()) << "the canopy opens 0.3 s into the fall";
    const Vector3 p = tank.StandPoint(Tile(last));
    Frames(10, 0.05);
    EXPECT_LT((tank.transform().GetPosition() - p).Length(), 1e-3f) << "landed after 0.75 x SpawnDuration";
    EXPECT_TRUE(tank.parachute->ActiveSelf());
    EXPECT_TRUE(tank.parachute->GetComponent<Engine::Scene::Animation>()->IsPlaying("Parachute Land"));
    Frames(7, 0.05);
    EXPECT_FALSE(tank.parachute->ActiveSelf()) << "packed away 0.25 x SpawnDuration later";
    EXPECT_TRUE(seats[0]->DroneView->randomMovement);
    const Vector3 toFirst = (Tile(0).GetTankPosition() - Tile(last).GetTankPosition());
    EXPECT_GT(Vector3::Dot(tank.transform().Forward(), Vector3{toFirst.x, 0, toFirst.z}.Normalized()), 0.99f);
}

TEST_F(TankViewTest, TheBulletFliesAfterTheAimAndHitsWhenItArrives)
{
    for (const bool quick : {false, true}) {
        auto& shooter = SpawnTank(0, 1, GameCore::Shared::PieceType::RegularTank, TimedPiece());
        auto& box = Tile(3).LoadPrizeBox(30 + static_cast<int>(quick));
        const int hitsBefore = Count("Bullet Hit");
        auto shot = shooter.Shoot(&box.gameObject(), 1, quick);
        if (!quick) {
            EXPECT_EQ(shooter.weapon->Bullet(), nullptr) << "aiming";
            Frames(15, 0.05);
        }
        ASSERT_NE(shooter.weapon->Bullet(), nullptr) << (quick ? "a quick shot fires at once" : "fired after the aim");
        const Vector3 start = shooter.weapon->Bullet()->transform().GetPosition();
        Frames(5, 0.05);
        const Vector3 halfway = shooter.weapon->Bullet()->transform().GetPosition();
        EXPECT_GT((halfway - start).Length(), 0.1f) << "in flight";
        EXPECT_EQ(Count("Bullet Hit"), hitsBefore);
        Frames(7, 0.05);
        EXPECT_TRUE(shot.Done());
        EXPECT_EQ(Count("Bullet Hit"), hitsBefore + 1);
        GameObject::Destroy(shooter.gameObject());
        GameObject::Destroy(box.gameObject());
        Frame();
    }
}

TEST_F(TankViewTest, AHitFlashesEveryMaterialRedAndBackAndShakesAboutTheRest)
{
    auto& tank = SpawnTank(0, 2, GameCore::Shared::PieceType::RegularTank, TimedPiece());
    const Vector3 rest = tank.transform().GetPosition();
    tank.OnDamage(1);
    Frames(2, 0.05);
    for (const auto& record : tank.Renderers())
        EXPECT_EQ(record.material->GetColor(), (Engine::Core::Color{1, 0, 0, 1})) << record.material->name;
    EXPECT_NE(tank.transform().GetPosition(), rest);
    Frames(10, 0.05);
    for (const auto& record : tank.Renderers()) {
        const Engine::Core::Color c = record.material->GetColor();
        EXPECT_NEAR(c.r, record.color.r, 1e-5f) << record.material->name;
        EXPECT_NEAR(c.g, record.color.g, 1e-5f) << record.material->name;
        EXPECT_NEAR(c.b, record.color.b, 1e-5f) << record.material->name;
        EXPECT_NEAR(c.a, record.color.a, 1e-5f) << record.material->name;
    }
    EXPECT_LT((tank.transform().GetPosition() - rest).Length(), 1e-4f);
}

TEST_F(TankViewTest, DestroyedItsPartsFlyOffOnTheirOwnLayerAndGoAMinuteLater)
{
    auto& tank = SpawnTank(1, 2, GameCore::Shared::PieceType::RegularTank, TimedPiece());
    const Engine::Core::Ref<GameObject> object = &tank.gameObject();
    tank.OnDestruct();
    EXPECT_TRUE(ObjectManager::Pieces().Empty()) << "the registry lets go at once";
    Frames(19, 0.05);
    ASSERT_TRUE(object) << "it shows its end for DestroyDuration";
    Frames(2, 0.05);
    EXPECT_FALSE(object);
    std::vector<Engine::Core::Ref<GameObject>> parts;
    for (const char* name : {"Turret", "Hull", "Tracks", "Exhaust"}) {
        GameObject* part = Engine::Core::World::Main().Find(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_EQ(part->Parent(), nullptr) << name;
        EXPECT_EQ(part->layer, Engine::Core::Layers::NameToLayer("TanksParts")) << name;
        EXPECT_NE(part->GetComponent<Engine::Physics::Rigidbody>(), nullptr) << name;
        parts.emplace_back(part);
    }
    Frames(5, 0.05);
    EXPECT_GT(parts[1]->transform().GetPosition().y, Tile(2).GetTankPosition().y + 0.1f) << "thrown up";
    Frames(20 * 61, 0.05);
    for (const auto& part : parts)
        EXPECT_FALSE(part);
}

// The caller of an operation awaits a task that is not the view's: the view or the target may go
// while it waits, and the caller must go on without anything resuming into them.
Engine::Core::Task<void> AwaitThen(Engine::Core::Task<void> operation, bool& resumed)
{
    co_await operation;
    resumed = true;
}

TEST_F(TankViewTest, AnOperationWhoseTankOrTargetGoesEndsSilently)
{
    enum class Gone { Shooter, Target, DroppingTank };
    for (const Gone gone : {Gone::Shooter, Gone::Target, Gone::DroppingTank}) {
        auto& tank = gone == Gone::DroppingTank ? DropTank(0, 1, GameCore::Shared::PieceType::RegularTank, TimedPiece())
                                                : SpawnTank(0, 1, GameCore::Shared::PieceType::RegularTank, TimedPiece());
        auto& box = Tile(3).LoadPrizeBox(40 + static_cast<int>(gone));
        bool resumed = false;
        const int hitsBefore = Count("Bullet Hit");
        auto caller = AwaitThen(gone == Gone::DroppingTank ? tank.Spawn(&Tile(1)) : tank.Shoot(&box.gameObject(), 1, true), resumed);
        Frames(3, 0.05);
        GameObject::Destroy(gone == Gone::Target ? box.gameObject() : tank.gameObject());
        Frames(40, 0.05);
        EXPECT_TRUE(resumed) << static_cast<int>(gone);
        EXPECT_EQ(Count("Bullet Hit"), hitsBefore) << static_cast<int>(gone);
        if (gone == Gone::Target)
            GameObject::Destroy(tank.gameObject());
        else
            GameObject::Destroy(box.gameObject());
        Frame();
    }
}

TEST_F(TankViewTest, WithTheSoundMutedTheEngineFadesToSilenceWhateverItIsAsked)
{
    auto& sound = GameObject::Create("Sound Manager").AddComponent<Managers::SoundManager>();
    auto& tank = SpawnTank(0, 1, GameCore::Shared::PieceType::RegularTank, TimedPiece());
    ASSERT_TRUE(tank.audioSource);
    for (const bool muted : {false, true}) {
        sound.IsMuted = muted;
        for (const float level : {0.16f, 0.6f, 1.0f}) {
            tank.SetEngineVolume(level, 0.2f);
            Frames(6, 0.05);
            EXPECT_NEAR(tank.audioSource->GetVolume(), muted ? 0.0f : level * ClientSettings::SfxVolume(), 1e-4f) << level;
        }
    }
}

TEST_F(TankViewTest, TheShieldFadesInAndAHitFlashesItsOverlayOnce)
{
    auto& tank = SpawnTank(0, 1);
    tank.ActivateShield();
    auto& material = *tank.shield->GetMaterials().front();
    EXPECT_FLOAT_EQ(material.GetColor().a, 0.0f);
    Frames(21, 0.05);
    EXPECT_NEAR(material.GetColor().a, 0.8f, 1e-4f);
    tank.DamageShield();
    Frames(2, 0.05);
    EXPECT_EQ(material.GetColor("_OverlayColor"), (Engine::Core::Color{0, 1, 1, 1}));
    Frames(3, 0.05);
    EXPECT_EQ(material.GetColor("_OverlayColor").a, 0.0f);
}

} // namespace
