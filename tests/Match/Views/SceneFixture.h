/*
 * Prepares what board and view tests share and gives them the steps to start a match. The
 * constructor seeds the random sources, registers the templates, creates the registry, the board
 * and the seats, and last fills in empty objects for names without a template. A test then usually
 * takes a record from StartData, passes it to StartMatch, and only afterwards uses Tile or
 * SpawnTank, since both need the tiles that StartMatch builds. A test may also call the board's
 * InitializeGameBoard directly when it needs no players.
 */
#pragma once
// A game scene's board side on the headless engine and the manual clock: the art's templates, the
// object registry filled with them, the board builder, four seat records, and a match-start record
// of a real level made by the rules.

#include "Content/SceneTemplates.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Templates.h"
#include "GameCore/GameBoard.h"
#include "GameCore/ServerInitializer.h"
#include "GameCore/Shared/DTO/GameData.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Views/GameBoardView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Support/EngineFixture.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Testing {

class SceneFixture : public EngineFixture {
protected:
    // Fixed seeds make random choices repeat from run to run. The cosmetic source is separate from
    // the installed one and gets its own seed in the body.
    SceneFixture() : seeded(7), randomInstalled(seeded)
    {
        Engine::Core::CosmeticRandom::Seed(7);
        Content::SceneTemplates::RegisterSceneTemplates();
        auto& root = Engine::Core::GameObject::Create("Objects");
        registry = &root.AddComponent<Managers::ObjectManager>();
        registry->UseSceneTemplates();
        registry->itemsParent = &root;
        auto& boardObject = Engine::Core::GameObject::Create("Board");
        board = &boardObject.AddComponent<Views::GameBoardView>();
        board->UseSceneTemplates();
        board->tilesParent = &Engine::Core::GameObject::Create("Tiles", &boardObject);
        board->decorativesParent = &Engine::Core::GameObject::Create("Decoratives", &boardObject);
        for (std::size_t k = 0; k < seats.size(); ++k)
            seats[k] = &Engine::Core::GameObject::Create("Player " + std::to_string(k)).AddComponent<Managers::PlayerViewManager>();
        // Has to come last: it reads the prefab names that the two UseSceneTemplates calls set,
        // and it must see which templates are already registered.
        StandInForMissingArt();
    }

    // Names the art does not register (yet) stand for empty objects, so the views' own steps run.
    void StandInForMissingArt()
    {
        std::vector<std::string> names{registry->prizeBoxPrefab,   registry->crystalPrefab,      registry->landMinePrefab,
                                       registry->healthPrefab.prefab, registry->shieldPrefab.prefab, registry->gemPrefab.prefab,
                                       registry->carrierAirplane,  registry->explosiveTankPrefab, registry->barricadePrefab,
                                       registry->gemMagnetPrefab,  registry->rangedShotScope,     board->crystalLeftover};
        names.insert(names.end(), registry->tankPrefabs.begin(), registry->tankPrefabs.end());
        names.insert(names.end(), registry->dronePrefabs.begin(), registry->dronePrefabs.end());
        // A dual effect names a second prefab that the base type does not show, so the cast is
        // needed to collect it as well.
        for (auto* effect : registry->Effects()) {
            names.push_back(effect->prefab);
            if (auto* dual = dynamic_cast<Managers::DualEffectPrefab*>(effect))
                names.push_back(dual->secondPrefab);
        }
        for (const auto& environment : board->gameEnvironments) {
            names.insert(names.end(), {environment.scenery, environment.tile, environment.pillar});
            for (const auto& decorative : environment.decoratives)
                names.push_back(decorative.prefab);
        }
        // Empty names are skipped, and a registered template is never replaced. A name collected
        // twice is harmless, because the first registration makes Has true for the second.
        for (const auto& name : names)
            if (!name.empty() && !Engine::Core::Templates::Has(name))
                Engine::Core::Templates::Register(name, [name](Engine::Core::GameObject* parent) -> Engine::Core::GameObject& {
                    // The name is captured by value because the template outlives the local list.
                    // The object carries the prefab's name, so tests can count live effects by
                    // name.
                    return Engine::Core::GameObject::Create(name, parent);
                });
    }

    // The match-start record the rules give for `levelName` with four computer players.
    static GameCore::Shared::DTO::GameData StartData(std::string_view levelName)
    {
        for (const auto& level : GameCore::Shared::LevelManager::Levels())
            if (level.LevelName == levelName) {
                // No human players and four computer ones, so the record can fill the four seats.
                auto rules = ServerInitializer::InitializeServer(level, 0, 4);
                GameCore::Shared::DTO::GameData data;
                // Subscribed before StartGame so that the record is not missed. The handler copies
                // it, which lets it outlive the rules disposed of below.
                auto subscription = rules->EventManager->OnServerInitialize.Subscribe([&data](const auto& game) { data = game; });
                rules->StartGame();
                rules->Dispose();
                return data;
            }
        // A misspelt level name fails here at once rather than giving an empty record.
        throw std::invalid_argument("no level of that name");
    }

    // Builds the board and the seats of a match start; gives the pop-in duration.
    float StartMatch(const GameCore::Shared::DTO::GameData& data)
    {
        const float popIn = board->InitializeGameBoard(data.Level);
        // Stops at the shorter of the two lists, so a record with fewer players leaves the
        // remaining seats uninitialized, though SetPlayers still receives all four.
        for (std::size_t k = 0; k < data.Players.size() && k < seats.size(); ++k)
            seats[k]->Initialize(data.Players[k]);
        registry->SetPlayers({seats.begin(), seats.end()});
        return popIn;
    }

    // Indexes the registry's tiles in track order with no check of its own, so a board must have
    // been built and the index must lie on it.
    [[nodiscard]] static Views::TileView& Tile(int index) { return *Managers::ObjectManager::Tiles()[index]; }

    // A tank of `type` for the seat, spawned onto tile `tile`.
    Views::TankView& SpawnTank(int seat, int tile, GameCore::Shared::PieceType type = GameCore::Shared::PieceType::RegularTank)
    {
        // The id depends on the seat alone, so a seat 2 tank gets 102, and a second tank for that
        // seat would get 102 too. Health starts one below the maximum, at 3 of 4.
        GameCore::Shared::DTO::PieceData piece;
        piece.Id = 100 + seat;
        piece.Type = type;
        piece.Health = 3;
        piece.MaxHealth = 4;
        piece.Damage = 1;
        seats[static_cast<std::size_t>(seat)]->CreatePiece(piece, Tile(tile));
        // Read back from the seat, so CreatePiece must have set Piece by the time it returns.
        return *seats[static_cast<std::size_t>(seat)]->Piece;
    }

    // Must stay declared before randomInstalled: members are built in this order and destroyed in
    // reverse, so the source exists for as long as it is installed.
    Engine::Core::SeededRandomSource seeded;
    Engine::Core::ScopedRandomSource randomInstalled;
    // These pointers own nothing; the components belong to the game objects the constructor
    // created.
    Managers::ObjectManager* registry = nullptr;
    Views::GameBoardView* board = nullptr;
    std::array<Managers::PlayerViewManager*, 4> seats{};
};

} // namespace Testing
