// The scene's templates side by side, drawn offscreen through the scene's own camera rig over the
// desert scenery, and saved for a person to look at.

#include "Content/Galleries/BoardGallery.h"
#include "Content/SceneLayout.h"
#include "Content/SceneTemplates.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Templates.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/OffscreenContext.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/Scene3D/Light.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/SceneRenderer.h"
#include "Engine/Scene3D/SpriteRenderer.h"
#include "Engine/Text/GlyphAtlas.h"
#include "SceneTemplateLibrary.h"
#include "Support/EngineFixture.h"
#include "Support/PixelProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Content;
using namespace Content::SceneTemplates;
using namespace Engine::Core;
using namespace Engine::Scene3D;

namespace {

constexpr Engine::Platform::Size Size{720, 1080};

struct Item {
    std::string_view name;
    float scale = 1;
    float lift = 0; // above the ground
};

class SceneTemplatesPicture : public Testing::EngineFixture {
protected:
    std::string error;
    std::unique_ptr<Engine::Render::OffscreenContext> context;
    Engine::Text::GlyphAtlas atlas;
    std::unique_ptr<Engine::Render::Renderer> renderer;
};

TEST_F(SceneTemplatesPicture, EveryBoardTemplateSideBySide)
{
    context = Engine::Render::OffscreenContext::Create(Size, error);
    if (!context)
        GTEST_SKIP() << "offscreen drawing unavailable (EGL surfaceless): " << error;
    Models::ModelLibrary& library = Testing::SceneTemplateLibrary();
    renderer = Engine::Render::CreateGlRenderer(library.Textures(), atlas, error);
    ASSERT_TRUE(renderer) << error;
    // The particles' spreads: the same picture every run.
    CosmeticRandom::Seed(5);

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetRotation(Quaternion::Euler(52, -28, 0));
    sun.AddComponent<Light>().shadowStrength = 0.45f;
    Templates::Instantiate(DesertScenery);
    GameObject& rig = Templates::Instantiate(SceneLayout::CameraRig);
    auto* camera = rig.FindChild(SceneLayout::MainCamera)->GetComponent<Camera>();
    camera->orthographicSize = 5.6f;

    // Tanks first: the parachute rises over the row above it on the screen.
    const std::vector<Item> items{
        {Tanks[0], 1.4f},          {Tanks[1], 1.4f},        {Tanks[2], 1.4f},        {Drones[0], 2.4f, 0.5f}, {Drones[1], 2.4f, 0.5f},
        {CarrierAirplane, 0.8f, 0.6f}, {DesertTile, 1, 0.14f}, {IceTile, 1, 0.14f}, {DesertPillar},       {IcePillar},
        {CrystalLeftover, 2},      {PassingAirplane, 1, 0.6f}, {PrizeBox, 1.6f},     {CarrierPrizeBox, 1.2f}, {Crystal, 1.6f},
        {LandMine, 2},             {Barricade, 1.4f},       {BarricadePieces, 1.4f}, {ExplosiveTank, 2},   {Gem, 2.5f, 0.3f},
        {Health, 2.5f, 0.3f},      {Shield, 2.5f, 0.3f},    {GemMagnet, 1},          {RangedShotScope, 1, 0.05f},
        {TurnPointer, 1.6f, 0.5f}, {Bullet, 4, 0.3f},       {Die, 1.5f, 0.3f},       {"Desert Rock", 1.3f}, {"Desert Cactus", 1.3f},
        {"Desert Bush", 1.3f},     {"Desert Rock Pile", 0.9f}, {"Ice Pine", 1.3f},   {"Ice Rock Pile", 0.9f}, {"Desert Dune", 0.9f},
        {"Tank Explosion", 1, 0.2f}, {"Confetti", 0.6f, 0.4f}, {"Landmine Radar", 1, 0.05f}, {"Part Fire", 1.5f}, {"Tank Stun", 1.5f, 0.4f},
        {"Gem Shatter", 1, 0.4f},  {"Bullet Hit", 1.2f, 0.3f}, {"Level Up", 1, 0.3f},
    };
    // A grid turned with the rig, so its rows run across the screen.
    const float yaw = SceneLayout::CameraRigRotation.y * Deg2Rad;
    const Vector3 across{std::cos(yaw), 0, -std::sin(yaw)};
    const Vector3 up{std::sin(yaw), 0, std::cos(yaw)};
    constexpr int columns = 6;
    constexpr float spacing = 1.25f;
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    std::vector<GameObject*> made;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float col = static_cast<float>(static_cast<int>(i) % columns) - (columns - 1) * 0.5f;
        const float row = (rows - 1) * 0.5f - static_cast<float>(static_cast<int>(i) / columns);
        const Vector3 at = across * (col * spacing) + up * (row * spacing * 1.3f) + Vector3{0, items[i].lift, 0};
        GameObject& object = Templates::Instantiate(items[i].name, at, Quaternion::Euler(0, SceneLayout::CameraRigRotation.y + 200, 0));
        object.transform().localScale = Vector3::Scale(object.transform().localScale, Vector3::One() * items[i].scale);
        made.push_back(&object);
    }
    rig.transform().localPosition = {0, 0, 0};

    // What the views do to them, so the picture shows the looks in use: seat colours, a highlighted
    // tile with its die number, a corner tile's edges and marking, a parachute, a shield.
    auto find = [&made, &items](std::string_view name) -> GameObject& {
        const auto it = std::find_if(items.begin(), items.end(), [name](const Item& item) { return item.name == name; });
        return *made[static_cast<std::size_t>(it - items.begin())];
    };
    Galleries::TintForSeat(find(Tanks[0]), Galleries::SeatColors[0]);
    Galleries::TintForSeat(find(Tanks[1]), Galleries::SeatColors[1]);
    Galleries::TintForSeat(find(Tanks[2]), Galleries::SeatColors[2]);
    Galleries::TintForSeat(find(Drones[0]), Galleries::SeatColors[3]);
    Galleries::TintForSeat(find(Drones[1]), Galleries::SeatColors[1]);
    find(LandMine).GetComponent<MeshRenderer>()->GetMaterial()->SetColor(Galleries::SeatColors[2]);
    find(TurnPointer).GetComponent<SpriteRenderer>()->color = Galleries::SeatColors[0];
    GameObject& tile = find(IceTile);
    tile.FindChild("Highlight")->SetActive(true);
    tile.FindChildByPath("Highlight/Dice Number")->GetComponent<SpriteRenderer>()->sprite = library.GetTexture("Die 5");
    for (auto* piece : tile.FindChildByPath("Highlight/Outline")->GetComponentsInChildren<SpriteRenderer>())
        piece->color = {1, 0.2f, 0.2f, 1};
    for (const char* edge : {"Edge Left", "Edge Up", "Overlay", "StartingTile"})
        find(DesertTile).FindChild(edge)->SetActive(true);
    // The barricade's pieces held where they stand, to be seen laid out. (Bodies falling for many
    // frames beside the EGL driver's threads also trip LeakSanitizer's thread tracer on Debian 12.)
    for (auto* body : find(BarricadePieces).GetComponentsInChildren<Engine::Physics::Rigidbody>())
        body->SetKinematic(true);
    find(Tanks[1]).FindChild("Shield")->SetActive(true);
    find(Tanks[2]).FindChild("Parachute")->SetActive(true);

    Frames(20);
    SceneRenderer scene;
    renderer->BeginFrame(Size, Color::Black());
    scene.Render(*renderer, Size);
    renderer->EndFrame();
    const auto image = renderer->ReadPixels();
    const auto path = std::filesystem::path(TANKDICE_TEST_OUTPUT_DIR) / "scene-templates.png";
    ASSERT_EQ(Engine::Render::SaveScreenshot(*renderer, path), "");

    // Every template stands inside the picture, and something is drawn where it stands.
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Vector3 screen = camera->WorldToScreenPoint(made[i]->transform().GetPosition());
        const int x = static_cast<int>(screen.x);
        const int y = Size.height - 1 - static_cast<int>(screen.y);
        EXPECT_GT(x, 40) << items[i].name;
        EXPECT_LT(x, Size.width - 40) << items[i].name;
        EXPECT_GT(y, 40) << items[i].name;
        EXPECT_LT(y, Size.height - 40) << items[i].name;
    }
    EXPECT_GT(Testing::DistinctColours(image), 400u);
}

} // namespace
