#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Engine::Core;
using namespace Engine::Physics;

namespace {

// What a tap looks for: an interface that a view component implements.
class Tappable {
public:
    virtual ~Tappable() = default;
    virtual void OnClick() = 0;
};

class TankViewStandIn final : public Component, public Tappable {
public:
    int clicks = 0;
    void OnClick() override { ++clicks; }
};

class HitComponentTests : public Testing::EngineFixture {};

// The view sits on the tank's root; the colliders on its parts. A ray from above hits a part and
// finds the view through the part's ancestors, whichever part it hits.
TEST_F(HitComponentTests, AHitOnAPartsColliderFindsTheViewOnItsObject)
{
    GameObject& tank = GameObject::Create("Tank");
    tank.transform().localPosition = {2, 0, 0};
    auto& view = tank.AddComponent<TankViewStandIn>();
    GameObject& hull = GameObject::Create("Hull", &tank);
    GameObject& turret = GameObject::Create("Turret", &hull);
    turret.transform().localPosition = {0, 0.3f, 0};
    turret.AddComponent<BoxCollider>().size = {0.3f, 0.2f, 0.3f};

    GameObject& tile = GameObject::Create("Tile");
    tile.AddComponent<BoxCollider>().size = {0.9f, 0.2f, 0.9f};

    const auto onTank = Physics::Raycast({2, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(onTank);
    EXPECT_EQ(&onTank->gameObject(), &turret);
    EXPECT_EQ(onTank->GetComponentInParent<TankViewStandIn>(), &view);
    Tappable* tappable = onTank->GetComponentInParent<Tappable>();
    ASSERT_EQ(tappable, &view) << "found through the interface it implements";
    tappable->OnClick();
    EXPECT_EQ(view.clicks, 1);

    // A hit on something without a view finds none.
    const auto onTile = Physics::Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(onTile);
    EXPECT_EQ(onTile->GetComponentInParent<Tappable>(), nullptr);
    EXPECT_EQ(RaycastHit{}.GetComponentInParent<Tappable>(), nullptr);
}

} // namespace
