/*
 * Checks how a board is built from a level record: the order and place of its tiles, their
 * materials, pillars and edges, the decoratives around them, and the failure when the environment
 * is absent. Levels come either from the rules through StartData or from a hand-made six-tile loop
 * whose corners are known in advance. The tests that build a board first adjust the level or the
 * board's environment list, then call InitializeGameBoard, and read the outcome back through the
 * registry's tiles, their named children and the decoratives parent. The footprint test calls a
 * static function and needs no level.
 */
#include "Match/Views/GameBoardView.h"

#include "Engine/Core/Templates.h"
#include "Engine/Scene3D/MeshRenderer.h"
#include "Engine/Scene3D/SpriteRenderer.h"
#include "Match/Views/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Templates;
using GameCore::XY;
using Managers::ObjectManager;
using Views::GameBoardView;
using namespace GameCore::Shared::DTO;

class GameBoardViewTest : public Testing::SceneFixture {
protected:
    // A 3 by 2 loop: corners at 0, 2, 3 and 5, straight stretches at 1 and 4.
    static LevelData Rectangle()
    {
        LevelData level;
        level.Name = "Rectangle";
        const XY cells[] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
        int i = 0;
        for (const XY cell : cells) {
            level.Tiles.push_back({10 + i, i, cell});
            ++i;
        }
        // An empty list means no decoratives at all; leaving the optional unset would instead let
        // the board fill the free cells itself.
        level.Decoratives = std::vector<XY>{};
        return level;
    }

    // Returns the shared material so that tests can compare pointers with the environment's own
    // materials. The tile must have a Top child with a mesh renderer, as neither is checked.
    [[nodiscard]] static const Engine::Render::Material* TopMaterial(int index)
    {
        return Tile(index).gameObject().FindChild("Top")->GetComponent<Engine::Scene3D::MeshRenderer>()->GetSharedMaterial();
    }

    // A child that does not exist counts as inactive, so a false result does not tell the two
    // apart.
    [[nodiscard]] static bool Active(int index, const char* child)
    {
        const GameObject* found = Tile(index).gameObject().FindChild(child);
        return found != nullptr && found->ActiveSelf();
    }

    // One plain decorative of one cell, placed on every candidate.
    void OneCellDecoratives()
    {
        // Environments refer to decoratives by template name, so the name has to be registered
        // before a board is built with it.
        Templates::Register("Test Decorative", [](GameObject* parent) -> GameObject& { return GameObject::Create("Test Decorative", parent); });
        for (auto& environment : board->gameEnvironments) {
            // Replacing the whole list leaves one kind with a single-cell footprint, and a spawn
            // chance of 1 takes luck out of it, so the number placed can be predicted exactly.
            environment.decoratives = {{"Test Decorative", Views::DecorativeSize::D1X1, {}}};
            environment.decorativeSpawnChance = 1;
        }
    }
};

TEST_F(GameBoardViewTest, ARealLevelGivesItsTilesInTrackOrderAndPopsThemInOverOneSecond)
{
    const GameData data = StartData("Heavenly Fish");
    const float popIn = board->InitializeGameBoard(data.Level);
    EXPECT_NEAR(popIn, 1.0f, 1e-4f);
    const auto tiles = ObjectManager::Tiles();
    ASSERT_EQ(tiles.Count(), static_cast<int>(data.Level.Tiles.size()));
    for (int i = 0; i < tiles.Count(); ++i) {
        const TileData& record = data.Level.Tiles[static_cast<std::size_t>(i)];
        EXPECT_EQ(tiles[i]->Index(), record.Index);
        EXPECT_EQ(tiles[i]->Id(), record.Id);
        EXPECT_EQ(tiles[i]->Position, record.Position);
        EXPECT_EQ(tiles[i]->gameObject().Name(), "Tile (" + std::to_string(i) + ")");
        // The level's Y becomes the world's z, and the tiles stand at a fixed height of 0.6.
        EXPECT_EQ(tiles[i]->transform().GetPosition(),
                  (Engine::Core::Vector3{static_cast<float>(record.Position.X), 0.6f, static_cast<float>(record.Position.Y)}));
    }
    EXPECT_EQ(tiles[tiles.Count() - 1]->transform().localScale, Engine::Core::Vector3::Zero()) << "waiting for its pop-in";
    Frame();
    // 70 frames of 1/60 s are about 1.17 s, enough to outlast the one-second pop-in.
    Frames(70, 1.0 / 60.0);
    for (const auto* tile : tiles)
        EXPECT_EQ(tile->transform().localScale, Engine::Core::Vector3::One());
    EXPECT_EQ(board->LevelData, data.Level);
    ASSERT_NE(board->Environment(), nullptr);
    EXPECT_EQ(board->Environment()->environment, data.Level.Environment);
}

TEST_F(GameBoardViewTest, CornersGetPillarsAndTheCornerMaterialNeverTwiceInARow)
{
    board->InitializeGameBoard(Rectangle());
    const auto& environment = *board->Environment();
    ASSERT_TRUE(environment.tileCornerMaterial);
    struct Expect {
        int index;
        bool pillar;
        const Engine::Render::Material* material;
    };
    const Engine::Render::Material* corner = environment.tileCornerMaterial.get();
    const Engine::Render::Material* even = environment.tileEvenMaterial.get();
    const Engine::Render::Material* start = environment.tileStartMaterial.get();
    // Read from the board itself, so the row for tile 4 cannot prove its material on its own; the
    // two inequalities after the loop show that it is neither the corner nor the even one.
    const Engine::Render::Material* plain = TopMaterial(4);
    // Tile 0 is a corner, but the start material wins. Tile 2 follows the straight tile 1 and gets
    // the corner material. Tile 3 is a corner right after tile 2, so it keeps the even material
    // yet still has its pillar. Tile 5 follows the straight tile 4 and gets the corner material
    // again.
    for (const Expect e : {Expect{0, true, start}, Expect{1, false, even}, Expect{2, true, corner}, Expect{3, true, even},
                           Expect{4, false, plain}, Expect{5, true, corner}}) {
        EXPECT_EQ(Tile(e.index).gameObject().FindChild("Pillar") != nullptr, e.pillar) << "tile " << e.index;
        EXPECT_EQ(TopMaterial(e.index), e.material) << "tile " << e.index;
        // The remembered material must be the one put on last, or restoring a tile would bring
        // back the wrong look.
        EXPECT_EQ(Tile(e.index).originalMaterial.get(), e.material) << "tile " << e.index;
    }
    EXPECT_NE(plain, corner);
    EXPECT_NE(plain, even);
    EXPECT_TRUE(Active(0, "StartingTile"));
    EXPECT_TRUE(Active(2, "Overlay"));
    EXPECT_FALSE(Active(3, "Overlay")) << "a corner right after a corner keeps its material";

    // A straight stretch shows its edges towards both neighbours and hides the outline there.
    EXPECT_TRUE(Active(1, "Edge Left"));
    EXPECT_TRUE(Active(1, "Edge Right"));
    EXPECT_FALSE(Active(1, "Edge Up"));
    EXPECT_FALSE(Active(1, "Edge Down"));
    // Tile 1 lies at (1, 0) between (0, 0) and (2, 0), so both neighbours are along x: outline
    // sides 1 and 3 are hidden there, and sides 0 and 2 stay.
    const auto& tile = Tile(1);
    EXPECT_FALSE(tile.highlightSides[1]->gameObject().ActiveSelf());
    EXPECT_FALSE(tile.highlightSides[3]->gameObject().ActiveSelf());
    EXPECT_TRUE(tile.highlightSides[0]->gameObject().ActiveSelf());
    EXPECT_TRUE(tile.highlightSides[2]->gameObject().ActiveSelf());
}

TEST_F(GameBoardViewTest, DecorativesGoOnTheLevelsCellsOrOnTheFreeCellsAroundTheOrigin)
{
    OneCellDecoratives();
    struct Case {
        std::optional<std::vector<XY>> cells;
        int placed;
    };
    const LevelData rectangle = Rectangle();
    // An empty list places nothing, three listed cells give three decoratives, and an unset list
    // fills what is free: 121 candidate cells less the 6 tiles leaves 115.
    for (const Case& c : {Case{std::vector<XY>{}, 0}, Case{std::vector<XY>{{4, 4}, {-3, 2}, {7, 7}}, 3},
                          Case{std::nullopt, 121 - static_cast<int>(rectangle.Tiles.size())}}) {
        LevelData level = rectangle;
        level.Decoratives = c.cells;
        // A new board and a new parent for each case keep the child count from including
        // decoratives of the case before.
        auto& view = GameObject::Create("Board").AddComponent<GameBoardView>();
        view.gameEnvironments = board->gameEnvironments;
        view.decorativesParent = &GameObject::Create("Decoratives");
        view.InitializeGameBoard(level);
        const auto& placed = view.decorativesParent->Children();
        EXPECT_EQ(static_cast<int>(placed.size()), c.placed);
        for (const GameObject* decorative : placed) {
            const auto p = decorative->transform().GetPosition();
            // Rounding rather than truncating matters for negative cells: -2.9999 must become -3,
            // where a plain cast would give -2.
            const XY cell{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.z))};
            for (const auto& tile : level.Tiles)
                EXPECT_FALSE(tile.Position == cell) << "a decorative on a tile";
        }
    }
}

// The first number of a size is its extent along X and the second along Y, growing upwards from
// the given cell. The vectors are compared in order, so Y has to run fastest: 2 by 2 from (2, 3)
// gives (2, 3), (2, 4), (3, 3), (3, 4).
TEST_F(GameBoardViewTest, OccupiedCellsFollowTheFootprint)
{
    using Size = Views::DecorativeSize;
    EXPECT_EQ(GameBoardView::GetOccupiedTiles({2, 3}, Size::D1X1), (std::vector<XY>{{2, 3}}));
    EXPECT_EQ(GameBoardView::GetOccupiedTiles({2, 3}, Size::D1X2), (std::vector<XY>{{2, 3}, {2, 4}}));
    EXPECT_EQ(GameBoardView::GetOccupiedTiles({2, 3}, Size::D2X1), (std::vector<XY>{{2, 3}, {3, 3}}));
    EXPECT_EQ(GameBoardView::GetOccupiedTiles({2, 3}, Size::D2X2), (std::vector<XY>{{2, 3}, {2, 4}, {3, 3}, {3, 4}}));
    // A value outside the enumeration yields no cells instead of throwing.
    EXPECT_TRUE(GameBoardView::GetOccupiedTiles({2, 3}, static_cast<Size>(9)).empty());
}

TEST_F(GameBoardViewTest, ALevelWithoutItsEnvironmentFailsBeforeAnyTile)
{
    // Only the entry for Ice is removed, so the board still has other environments and must not
    // fall back to one of them.
    std::erase_if(board->gameEnvironments, [](const auto& e) { return e.environment == GameCore::Shared::Models::GameEnvironments::Ice; });
    LevelData level = Rectangle();
    level.Environment = GameCore::Shared::Models::GameEnvironments::Ice;
    // Caught by hand because the message is checked too, and reaching the next statement after the
    // call has to count as a failure.
    try {
        board->InitializeGameBoard(level);
        ADD_FAILURE() << "built without an environment";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Environment 'Ice' not found!");
    }
    // The environment has to be looked up before tiles are created; otherwise a failed build would
    // leave some in the registry.
    EXPECT_TRUE(ObjectManager::Tiles().Empty());
}

} // namespace
