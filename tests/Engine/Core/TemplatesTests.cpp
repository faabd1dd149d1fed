/*
 * Checks that a named builder function gives a new object tree on each Instantiate call, and how
 * that tree is posed and searched. BuildTile makes the tree most checks work on. The fixture
 * registers it as "Test Tile" before each test and takes it out again afterwards, since the
 * registry is reached through static calls and is not tied to a test object. The tests then
 * instantiate by name and compare the copies through FindChild, FindChildByPath and the Marker
 * value.
 */
#include "Engine/Core/Templates.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using namespace Engine::Core;

namespace {

// Degrees between two rotations.
float Angle(Quaternion a, Quaternion b)
{
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. Rounding can push it just over 1, where acos gives NaN, hence the minimum below.
    // Rotations 90 degrees apart have a dot of about 0.707, whose acos is 45 degrees, and doubling
    // gives 90.
    const float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(dot, 1.0f)) * Rad2Deg;
}

class Marker final : public Component {
public:
    int value = 0;
};

// A small tree like a tile's: a root with a marker, two children, one of them nested and inactive.
GameObject& BuildTile(GameObject* parent)
{
    GameObject& root = GameObject::Create("Tile", parent);
    // The pose test looks for exactly this turn of 90 degrees and scale of 2, so they have to
    // change together.
    root.transform().localRotation = Quaternion::Euler(0, 90, 0);
    root.transform().localScale = {2, 2, 2};
    root.AddComponent<Marker>().value = 7;
    GameObject& highlight = GameObject::Create("Highlight", &root);
    GameObject& outline = GameObject::Create("Outline", &highlight);
    // The full path is Highlight/Outline/Side 0, three steps below the root, which the path cases
    // rely on.
    GameObject::Create("Side 0", &outline).SetActive(false);
    GameObject::Create("Edge Left", &root).SetActive(false);
    return root;
}

class TemplatesTest : public Testing::EngineFixture {
protected:
    TemplatesTest() { Templates::Register("Test Tile", BuildTile); }
    // One test unregisters the name itself, so this must also work when it is already gone.
    ~TemplatesTest() override { Templates::Unregister("Test Tile"); }
};

TEST_F(TemplatesTest, EachInstanceIsAFreshIndependentTree)
{
    GameObject& a = Templates::Instantiate("Test Tile");
    GameObject& b = Templates::Instantiate("Test Tile");
    ASSERT_NE(&a, &b);
    // FindChild looks below the direct children and also returns inactive objects, as "Side 0" is
    // both nested and inactive.
    GameObject* sideA = a.FindChild("Side 0");
    GameObject* sideB = b.FindChild("Side 0");
    ASSERT_NE(sideA, nullptr);
    ASSERT_NE(sideB, nullptr);
    EXPECT_NE(sideA, sideB);

    // Changes to one copy stay on it.
    sideA->SetActive(true);
    a.GetComponent<Marker>()->value = 1;
    a.FindChild("Highlight")->transform().localPosition = {0, 3, 0};
    EXPECT_FALSE(sideB->ActiveSelf());
    EXPECT_EQ(b.GetComponent<Marker>()->value, 7);
    EXPECT_EQ(b.FindChild("Highlight")->transform().localPosition, Vector3::Zero());

    // Destroying one leaves the other whole.
    GameObject::Destroy(a);
    // Destroy only takes effect when the frame ends, so b is examined after a full frame.
    Frame();
    EXPECT_NE(b.FindChild("Side 0"), nullptr);
    EXPECT_NE(Templates::Instantiate("Test Tile").FindChild("Edge Left"), nullptr) << "the template itself is untouched";
}

TEST_F(TemplatesTest, PosesAreTheTemplatesOwnOrTheGivenWorldPose)
{
    GameObject& parent = GameObject::Create("Tiles");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = Quaternion::Euler(0, 180, 0);

    // Its own pose: the builder's local pose under the parent.
    GameObject& own = Templates::Instantiate("Test Tile", &parent);
    EXPECT_EQ(own.Parent(), &parent);
    EXPECT_EQ(own.transform().localPosition, Vector3::Zero());
    EXPECT_LT(Angle(own.transform().localRotation, Quaternion::Euler(0, 90, 0)), 0.1f);

    // A world position: placed there whatever the parent, the template's local rotation kept.
    GameObject& placed = Templates::Instantiate("Test Tile", Vector3{3, 0.6f, -2}, &parent);
    // The parent stands at x = 10 and is turned by 180 degrees, so world (3, 0.6, -2) means a
    // local position of about (7, 0.6, 2). A position stored as local would fail here.
    const Vector3 p = placed.transform().GetPosition();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 0.6f, 1e-4f);
    EXPECT_NEAR(p.z, -2, 1e-4f);
    EXPECT_LT(Angle(placed.transform().localRotation, Quaternion::Euler(0, 90, 0)), 0.1f);

    // A world pose: both replaced, the scale kept.
    GameObject& turned = Templates::Instantiate("Test Tile", Vector3{1, 2, 3}, Quaternion::Euler(0, 30, 0), &parent);
    // This is the world rotation, unlike the local one compared above. Under a parent turned by
    // 180 degrees the local turn has to be -150 to face 30.
    EXPECT_LT(Angle(turned.transform().GetRotation(), Quaternion::Euler(0, 30, 0)), 0.1f);
    EXPECT_NEAR((turned.transform().GetPosition() - Vector3{1, 2, 3}).Length(), 0, 1e-4f);
    EXPECT_EQ(turned.transform().localScale, (Vector3{2, 2, 2}));
}

TEST_F(TemplatesTest, UnknownNamesFailNamingTheTemplate)
{
    EXPECT_TRUE(Templates::Has("Test Tile"));
    EXPECT_FALSE(Templates::Has("Tile"));
    try {
        (void)Templates::Instantiate("Missing Thing");
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Missing Thing"), std::string::npos);
    }
    // A failed lookup must leave no half-built object behind, and registering a builder alone
    // creates none either.
    EXPECT_EQ(World::Main().ObjectCount(), 0u);

    // A later registration replaces the builder.
    Templates::Register("Test Tile", [](GameObject* parent) -> GameObject& { return GameObject::Create("Other", parent); });
    EXPECT_EQ(Templates::Instantiate("Test Tile").Name(), "Other");
    Templates::Unregister("Test Tile");
    EXPECT_FALSE(Templates::Has("Test Tile"));
}

TEST_F(TemplatesTest, ChildrenAreFoundByNameOrPathAndComponentsUpTheTree)
{
    GameObject& tile = Templates::Instantiate("Test Tile");
    GameObject* side = tile.FindChild("Side 0");
    ASSERT_NE(side, nullptr);

    struct Case {
        const char* path;
        GameObject* expected;
    };
    const Case cases[] = {
        {"Highlight/Outline/Side 0", side},
        {"Highlight", tile.FindChild("Highlight")},
        {"Edge Left", tile.FindChild("Edge Left")},
        {"Side 0", nullptr},                     // a path names direct children at each step
        {"Highlight/Side 0", nullptr},
        {"Highlight/Outline/Side 0/More", nullptr},
        {"", nullptr},
    };
    // The first row needs the full path to reach the object that FindChild finds by its bare name,
    // and the empty path gives null, not the tile itself.
    for (const Case& c : cases)
        EXPECT_EQ(tile.FindChildByPath(c.path), c.expected) << c.path;
    EXPECT_EQ(tile.FindChild("Missing"), nullptr);

    // From a deep, inactive part up to the marker on the root; nothing above the root.
    EXPECT_EQ(side->GetComponentInParent<Marker>(), tile.GetComponent<Marker>());
    GameObject& loose = GameObject::Create("Loose");
    // The search ends with null when it runs out of parents, here at once, since "Loose" has
    // neither a parent nor a Marker.
    EXPECT_EQ(loose.GetComponentInParent<Marker>(), nullptr);
}

} // namespace
