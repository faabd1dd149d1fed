#include "Content/SceneTemplates.h"

#include "Engine/Core/Templates.h"

#include <algorithm>

namespace Content::SceneTemplates {

using Engine::Core::GameObject;
using Engine::Core::Templates;
using Models::DecorativeModel;
using Models::Environment;
using Models::ModelLibrary;

namespace {

constexpr auto DesertDecoratives = std::to_array<DecorativeRecord>({
    {"Desert Rock", DecorativeSize::D1X1, {0, 0, 0}},
    {"Desert Cactus", DecorativeSize::D1X1, {0, 0, 0}},
    {"Desert Bush", DecorativeSize::D1X1, {0, 0, 0}},
    {"Desert Rock Pile", DecorativeSize::D2X2, {0, 0, 0}},
});

constexpr auto IceDecoratives = std::to_array<DecorativeRecord>({
    {"Ice Rock", DecorativeSize::D1X1, {0, 0, 0}},
    {"Ice Pine", DecorativeSize::D1X1, {0, 0, 0}},
    {"Ice Bush", DecorativeSize::D1X1, {0, 0, 0}},
    {"Ice Rock Pile", DecorativeSize::D2X2, {0, 0, 0}},
});

constexpr auto EnvironmentTable = std::to_array<EnvironmentRecord>({
    {Environment::Desert, DesertScenery, DesertTile, DesertPillar, "Tile Even", "Tile Start", "Tile Corner", "Tile Flashing",
     0.35f, DesertDecoratives, {0.93f, 0.8f, 0.6f, 1}},
    {Environment::Ice, IceScenery, IceTile, IcePillar, "Ice Tile Even", "Ice Tile Start", "Ice Tile Corner", "Tile Flashing",
     0.35f, IceDecoratives, {0.78f, 0.86f, 0.95f, 1}},
});

} // namespace

std::span<const EnvironmentRecord> Environments() { return EnvironmentTable; }

const EnvironmentRecord* FindEnvironment(Environment environment)
{
    const auto it = std::find_if(EnvironmentTable.begin(), EnvironmentTable.end(),
                                 [environment](const EnvironmentRecord& e) { return e.environment == environment; });
    return it != EnvironmentTable.end() ? &*it : nullptr;
}

void RegisterSceneTemplates(ModelLibrary& library)
{
    ModelLibrary* lib = &library;
    for (const Environment environment : {Environment::Desert, Environment::Ice}) {
        const EnvironmentRecord& record = *FindEnvironment(environment);
        Templates::Register(std::string(record.tile), [lib, environment](GameObject* parent) -> GameObject& {
            return lib->CreateTile(environment, parent);
        });
        Templates::Register(std::string(record.pillar), [lib, environment](GameObject* parent) -> GameObject& {
            return lib->CreatePillar(environment, parent);
        });
        Templates::Register(std::string(record.scenery), [lib, environment](GameObject* parent) -> GameObject& {
            return lib->CreateGround(environment, parent);
        });
    }
    const std::array<std::pair<std::string_view, DecorativeModel>, 8> decoratives{{
        {"Desert Rock", DecorativeModel::Rock},
        {"Desert Cactus", DecorativeModel::Cactus},
        {"Desert Bush", DecorativeModel::Bush},
        {"Desert Rock Pile", DecorativeModel::RockPile},
        {"Ice Rock", DecorativeModel::Rock},
        {"Ice Pine", DecorativeModel::Pine},
        {"Ice Bush", DecorativeModel::Bush},
        {"Ice Rock Pile", DecorativeModel::RockPile},
    }};
    for (const auto& [name, model] : decoratives) {
        const Environment environment = name.starts_with("Ice") ? Environment::Ice : Environment::Desert;
        Templates::Register(std::string(name), [lib, environment, model = model](GameObject* parent) -> GameObject& {
            return lib->CreateDecorative(environment, model, 1, parent);
        });
    }
    for (std::size_t type = 0; type < Tanks.size(); ++type)
        Templates::Register(std::string(Tanks[type]), [lib, type](GameObject* parent) -> GameObject& {
            return lib->CreateTank(static_cast<Models::TankModel>(type), parent);
        });
    for (const std::string_view drone : Drones)
        Templates::Register(std::string(drone), [lib](GameObject* parent) -> GameObject& { return lib->CreateDrone(parent); });
    Templates::Register(std::string(PrizeBox), [lib](GameObject* parent) -> GameObject& { return lib->CreatePrizeBox(parent); });
    Templates::Register(std::string(CarrierPrizeBox), [lib](GameObject* parent) -> GameObject& { return lib->CreateCarrierPrizeBox(parent); });
    Templates::Register(std::string(Crystal), [lib](GameObject* parent) -> GameObject& { return lib->CreateCrystal(parent); });
    Templates::Register(std::string(LandMine), [lib](GameObject* parent) -> GameObject& { return lib->CreateLandMine(parent); });
    Templates::Register(std::string(Gem), [lib](GameObject* parent) -> GameObject& { return lib->CreateGem(parent); });
    Templates::Register(std::string(Health), [lib](GameObject* parent) -> GameObject& { return lib->CreateHealthItem(parent); });
    Templates::Register(std::string(ExplosiveTank), [lib](GameObject* parent) -> GameObject& { return lib->CreateExplosiveTank(parent); });
    Templates::Register(std::string(Barricade), [lib](GameObject* parent) -> GameObject& { return lib->CreateBarricade(parent); });
    Templates::Register(std::string(Bullet), [lib](GameObject* parent) -> GameObject& { return lib->CreateBullet(parent); });
    Templates::Register(std::string(Die), [lib](GameObject* parent) -> GameObject& { return lib->CreateDie(0.4f, parent); });
}

} // namespace Content::SceneTemplates
