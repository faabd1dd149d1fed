#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/TransformMatrix.h"
#include "Engine/Scene3D/Expect.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine::Core;
using namespace Engine::Scene3D;

namespace {

using Testing::ExpectNear;

class TransformTest : public Testing::EngineFixture {};

// The matrix the renderer draws with agrees with the transform's own point mapping, through
// rotated parents with uneven scale (where a lossy scale would not).
TEST_F(TransformTest, WorldMatrixMatchesTransformPointThroughUnevenlyScaledParents)
{
    auto& a = GameObject::Create("A");
    a.transform().localPosition = {1, 2, 3};
    a.transform().localRotation = Quaternion::Euler(10, 40, -20);
    a.transform().localScale = {2, 0.5f, 1.5f};
    auto& b = GameObject::Create("B", &a);
    b.transform().localPosition = {-0.5f, 1, 0.25f};
    b.transform().localRotation = Quaternion::Euler(-35, 15, 70);
    b.transform().localScale = {0.3f, 3, 1};
    auto& c = GameObject::Create("C", &b);
    c.transform().localPosition = {0.2f, -0.4f, 0.6f};
    c.transform().localRotation = Quaternion::Euler(5, -80, 12);

    const auto matrix = LocalToWorldMatrix(c.transform());
    for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.3f, -2, 5}})
        ExpectNear(matrix.MultiplyPoint3x4(p), c.transform().TransformPoint(p), 1e-3f);
    ExpectNear(matrix.Inverse().MultiplyPoint3x4(c.transform().TransformPoint({1, 2, 3})), {1, 2, 3}, 1e-3f);
}

TEST_F(TransformTest, TranslateAndRotateInOwnOrWorldAxes)
{
    auto& parent = GameObject::Create("Parent");
    parent.transform().localRotation = Quaternion::Euler(0, 90, 0);
    auto& child = GameObject::Create("Child", &parent);

    // Turned 90 degrees about y, the child's forward is the world's right.
    ExpectNear(child.transform().Forward(), {1, 0, 0});
    child.transform().Translate({0, 0, 2});
    ExpectNear(child.transform().GetPosition(), {2, 0, 0});
    child.transform().Translate({0, 0, 2}, Space::World);
    ExpectNear(child.transform().GetPosition(), {2, 0, 2});

    ExpectNear(child.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(child.transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    // A wheel turns about its own x axis whatever its parent's heading; a world turn about y adds
    // to the heading.
    child.transform().Rotate({90, 0, 0});
    ExpectNear(child.transform().Up(), {1, 0, 0});
    ExpectNear(child.transform().Right(), {0, 0, -1});
    child.transform().Rotate({0, 90, 0}, Space::World);
    ExpectNear(child.transform().Right(), {-1, 0, 0});
}

TEST_F(TransformTest, ComponentListsFollowTheHierarchyAndSkipInactiveObjects)
{
    auto& root = GameObject::Create("Root");
    auto& first = GameObject::Create("First", &root);
    auto& hidden = GameObject::Create("Hidden", &root);
    auto& underHidden = GameObject::Create("Under Hidden", &hidden);
    auto& last = GameObject::Create("Last", &first);
    auto* a = &root.AddComponent<MeshRenderer>();
    auto* b = &first.AddComponent<MeshRenderer>();
    auto* c = &last.AddComponent<MeshRenderer>();
    underHidden.AddComponent<MeshRenderer>();
    auto* second = &root.AddComponent<MeshRenderer>();
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponents<MeshRenderer>(), (std::vector<MeshRenderer*>{a, second}));
    EXPECT_EQ(root.GetComponentsInChildren<MeshRenderer>(), (std::vector<MeshRenderer*>{a, second, b, c}));
    EXPECT_EQ(root.GetComponentsInChildren<Renderer>(true).size(), 5u);
    EXPECT_TRUE(hidden.CompareTag("Untagged"));
}

// A look along nothing (a tank asked to face the tile it stands on) keeps a usable rotation:
// identity, never NaN, and a transform turned so keeps its axes.
TEST_F(TransformTest, LookRotationOfAZeroOrTinyVectorIsFinite)
{
    for (const Vector3 direction : {Vector3{0, 0, 0}, Vector3{1e-30f, 0, 0}, Vector3{0, -1e-20f, 1e-20f}}) {
        const Quaternion q = Quaternion::LookRotation(direction);
        for (const float c : {q.x, q.y, q.z, q.w})
            EXPECT_TRUE(std::isfinite(c));
        EXPECT_EQ(q, Quaternion::Identity());
    }
    auto& tank = GameObject::Create("Tank");
    tank.transform().localPosition = {2, 0, 2};
    tank.transform().LookAt({2, 0, 2});
    ExpectNear(tank.transform().Forward(), Vector3::Forward(), 1e-6f);
}

} // namespace
