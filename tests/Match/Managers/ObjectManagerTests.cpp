/*
 * Checks how the match scene's objects are created, listed and removed. The tests start a match
 * where a board is needed, put prizes, mines, claimables, barricades or tanks on it through the
 * tile views or the registry, and then read the static ObjectManager lists back. Such a list is a
 * copy, so a fresh read is needed to see a change. Effects go another way: they are made from
 * templates registered by name and found again in the main world by that name. Simulated frames
 * move cooldowns and lifetimes on.
 */
#include "Match/Managers/ObjectManager.h"

#include "Engine/Core/Templates.h"
#include "Engine/Core/Utilities/Extensions.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Views/Cards/BarricadeView.h"
#include "Match/Views/ClaimableView.h"
#include "Match/Views/DroneView.h"
#include "Match/Views/Prizes/CrystalView.h"
#include "Match/Views/Prizes/PrizeView.h"
#include "Match/Views/Traps/LandMineView.h"
#include "Match/Views/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::Core::GameObject;
using Engine::Core::Templates;
using Engine::Core::Vector3;
using Engine::Core::World;
using Managers::ObjectManager;
using namespace GameCore::Shared::DTO;

// The two effect templates are registered through static calls, not held by the fixture object, so
// the destructor withdraws the same two names the constructor registered. A template added to one
// has to be added to the other.
class ObjectManagerTest : public Testing::SceneFixture {
protected:
    ObjectManagerTest()
    {
        // The factory gives its object the template's own name; Count relies on that to find the
        // instances.
        Templates::Register("Test Effect", [](GameObject* parent) -> GameObject& { return GameObject::Create("Test Effect", parent); });
        Templates::Register("Test Effect Second",
                            [](GameObject* parent) -> GameObject& { return GameObject::Create("Test Effect Second", parent); });
    }
    ~ObjectManagerTest() override
    {
        Templates::Unregister("Test Effect");
        Templates::Unregister("Test Effect Second");
    }

    [[nodiscard]] static int Count(const char* name)
    {
        const auto objects = World::Main().Objects();
        // Objects already marked for destruction are left out, so the result means live instances
        // even while the world still lists the others.
        return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                              [name](GameObject* o) { return o->Name() == name && !o->IsDestroying(); }));
    }
};

TEST_F(ObjectManagerTest, SnapshotsFilterTheRegistryByTypeInOrderOfRegistration)
{
    EXPECT_TRUE(ObjectManager::Tiles().Empty()) << "no board yet";
    StartMatch(StartData("Heavenly Fish"));
    // Counted before anything is placed, because the board's tiles are themselves among the Things
    // and come first there.
    const int tiles = ObjectManager::Tiles().Count();
    auto& box = Tile(2).LoadPrizeBox(501);
    auto& crystal = Tile(3).LoadCrystal(502, 0.5f);
    auto& mine = Tile(4).LoadLandMine({503, 4, GameCore::Shared::TrapType::LandMine, -1});
    auto& tank = SpawnTank(0, 1);
    auto& barricade = registry->CreateBarricade({504, 5});

    const auto things = ObjectManager::Things();
    // Box, crystal, mine, tank and barricade make the 5. They were created after the board, so the
    // box sits at index `tiles` and the barricade at the end.
    ASSERT_EQ(static_cast<int>(things.size()), tiles + 5);
    for (int i = 0; i < tiles; ++i)
        EXPECT_EQ(things[static_cast<std::size_t>(i)], ObjectManager::Tiles()[i]);
    EXPECT_EQ(things[static_cast<std::size_t>(tiles)], &box);
    EXPECT_EQ(things.back(), &barricade);

    const auto destructibles = ObjectManager::Destructibles();
    // The mine is the one of the five that is not destructible. The other four keep their relative
    // order, so the tank follows the crystal directly at index 2.
    ASSERT_EQ(destructibles.Count(), 4);
    EXPECT_EQ(destructibles[0], &box);
    EXPECT_EQ(destructibles[1], &crystal);
    EXPECT_EQ(destructibles[2], &tank);
    EXPECT_EQ(destructibles[3], &barricade);
    ASSERT_EQ(ObjectManager::Prizes().Count(), 2);
    ASSERT_EQ(ObjectManager::Traps().Count(), 1);
    EXPECT_EQ(ObjectManager::Traps()[0], &mine);
    ASSERT_EQ(ObjectManager::Pieces().Count(), 1);
    EXPECT_EQ(ObjectManager::Pieces()[0]->Id(), 100);

    // A snapshot keeps what it saw; the next read sees the change.
    const auto before = ObjectManager::Prizes();
    // No frame runs before the next read: the box has to leave the registry inside OnDestruct
    // itself.
    box.OnDestruct();
    EXPECT_EQ(before.Count(), 2);
    ASSERT_EQ(ObjectManager::Prizes().Count(), 1);
    EXPECT_EQ(ObjectManager::Prizes()[0], &crystal);
}

TEST_F(ObjectManagerTest, AnEffectInsideItsCooldownSpawnsNothing)
{
    Frame(); // the frame clock starts
    // The offset {0, 1, 0} is added to the position asked for, so {2, 0, 3} becomes {2, 1, 3}. The
    // 0.5 is the cooldown in seconds; the lifetime of 0 leaves spawned objects in place, which is
    // why two are counted at the end.
    Managers::EffectPrefab effect("Test Effect", {0, 1, 0}, "", 0.5f, 0);
    GameObject* first = ObjectManager::CreateEffect(effect, {2, 0, 3});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().GetPosition(), (Vector3{2, 1, 3}));
    EXPECT_EQ(first->Parent(), registry->itemsParent.Get());
    Frame(0.1);
    EXPECT_EQ(ObjectManager::CreateEffect(effect, {2, 0, 3}), nullptr);
    EXPECT_EQ(Count("Test Effect"), 1);
    // Together with the 0.1 s frame before, four more bring the time since the first spawn to 0.5
    // s, just the length of the cooldown.
    Frames(4, 0.1);
    EXPECT_NE(ObjectManager::CreateEffect(effect, {2, 0, 3}), nullptr) << "the cooldown has passed";
    EXPECT_EQ(Count("Test Effect"), 2);
}

TEST_F(ObjectManagerTest, ADualEffectKeepsItsFirstObjectAndNeverItsSecondBeyondTheLifetime)
{
    struct Case {
        float lifetime;
        double after;
        int firstLeft;
    };
    // With a lifetime of 0 the second object is absent even right after creation and the first one
    // stays. With 1.5 the second exists at first, and both are gone after 1.6 s.
    for (const Case c : {Case{0, 0.02, 1}, Case{1.5f, 1.6, 0}}) {
        Managers::DualEffectPrefab effect("Test Effect", "Test Effect Second", {}, "", 0, c.lifetime);
        ASSERT_NE(ObjectManager::CreateEffect(effect, {}), nullptr);
        EXPECT_EQ(Count("Test Effect Second"), c.lifetime > 0 ? 1 : 0) << "lifetime " << c.lifetime;
        // The time is turned into frames at 60 a second with two to spare: 0.02 gives 1 + 2 = 3
        // frames, 1.6 gives 96 + 2 = 98, about 1.63 s and so beyond the lifetime of 1.5.
        Frames(static_cast<int>(c.after * 60) + 2);
        EXPECT_EQ(Count("Test Effect"), c.firstLeft) << "lifetime " << c.lifetime;
        EXPECT_EQ(Count("Test Effect Second"), 0) << "lifetime " << c.lifetime;
        // The case with lifetime 0 leaves its first object alive; without this sweep the next
        // case, which expects none, would count it.
        for (GameObject* o : World::Main().Objects())
            if (o->Name() == "Test Effect")
                GameObject::Destroy(*o);
        Frame();
    }
}

TEST_F(ObjectManagerTest, ABarricadeFacesThePreviousTileAndOnTileZeroTheLastOne)
{
    StartMatch(StartData("Heavenly Fish"));
    const int last = ObjectManager::Tiles().Count() - 1;
    // The track is a ring: the tile before 0 is the last one. Tile 5, with 4 before it, is the
    // plain case.
    for (const auto& [index, previous] : {std::pair{0, last}, std::pair{5, 4}}) {
        auto& barricade = registry->CreateBarricade({600 + index, index});
        const Vector3 from = Tile(index).GetItemPosition();
        EXPECT_EQ(barricade.transform().GetPosition(), from);
        const Vector3 toPrevious = (Tile(previous).GetItemPosition() - from).Normalized();
        // Both vectors have unit length, so the dot product is the cosine of the angle between
        // them; 0.999 allows about 2.6 degrees.
        EXPECT_GT(Vector3::Dot(barricade.transform().Forward(), toPrevious), 0.999f) << "tile " << index;
        EXPECT_EQ(barricade.Index(), index);
        EXPECT_EQ(barricade.Id(), 600 + index);
    }
    EXPECT_THROW(registry->CreateBarricade({700, -1}), std::out_of_range) << "an index off the track";
}

TEST_F(ObjectManagerTest, ASeatColourOutsideOneToFourFailsTheSeatsInitialisation)
{
    PlayerData player;
    player.Id = "p";
    player.Index = 2;
    for (const int colour : {0, 5}) {
        player.Color = static_cast<GameCore::Shared::PlayerColor>(colour);
        Managers::PlayerViewManager& seat = *seats[2];
        EXPECT_THROW(seat.Initialize(player), Utilities::ArgumentOutOfRange) << colour;
        // A failed call must leave the seat out of the game and without a drone. The same seat is
        // then used for the second bad colour and for Green, which has to succeed.
        EXPECT_FALSE(seat.IsInGame);
        EXPECT_FALSE(seat.DroneView);
    }
    player.Color = GameCore::Shared::PlayerColor::Green;
    seats[2]->Initialize(player);
    EXPECT_TRUE(seats[2]->IsInGame);
    EXPECT_EQ(seats[2]->ColorRGB, (Engine::Core::Color{80 / 255.0f, 220 / 255.0f, 90 / 255.0f, 1}));
    ASSERT_TRUE(seats[2]->DroneView);
    EXPECT_EQ(seats[2]->DroneView->PlayerViewManager.Get(), seats[2]);
}

TEST_F(ObjectManagerTest, TypesOutsideTheEnumerationsFail)
{
    StartMatch(StartData("Heavenly Fish"));
    PieceData piece;
    piece.Type = static_cast<GameCore::Shared::PieceType>(3);
    // The message is compared as well as the type, hence a try block; ADD_FAILURE is reached when
    // nothing was thrown.
    try {
        static_cast<void>(registry->CreateTank(piece, *seats[0]));
        ADD_FAILURE() << "a tank of type 3";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown tank type!");
    }
    try {
        static_cast<void>(registry->CreateDrone(1, *seats[0], static_cast<GameCore::Shared::DroneViewType>(2)));
        ADD_FAILURE() << "a drone of type 2";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unknown drone type");
    }
}

TEST_F(ObjectManagerTest, ATankIsMadeAtTheFirstTileAndItsSpawnPutsItOnItsOwn)
{
    StartMatch(StartData("Heavenly Fish"));
    PieceData piece;
    piece.Id = 9;
    auto& made = registry->CreateTank(piece, *seats[1]);
    // Creation puts the tank over tile 0, raised by its own tileOffsetY, and the spawn checked
    // below is what brings a tank to its own tile.
    EXPECT_EQ(made.transform().GetPosition(), (Tile(0).GetTankPosition() + Vector3{0, made.tileOffsetY, 0}));

    const int last = ObjectManager::Tiles().Count() - 1;
    // The last tile is chosen because the one after it is tile 0, so the facing check covers the
    // wrap.
    auto& tank = SpawnTank(0, last);
    EXPECT_EQ(tank.transform().GetPosition(), tank.StandPoint(Tile(last)));
    EXPECT_EQ(tank.CurrentTile.Get(), &Tile(last));
    EXPECT_EQ(tank.Index(), last);
    const Vector3 toFirst = (Tile(0).GetTankPosition() - Tile(last).GetTankPosition()).Normalized();
    EXPECT_GT(Vector3::Dot(tank.transform().Forward(), toFirst), 0.999f) << "faces tile 0 after the last tile";
    ASSERT_TRUE(seats[0]->DroneView);
    EXPECT_TRUE(seats[0]->DroneView->randomMovement) << "the drone wanders once its tank has landed";
}

TEST_F(ObjectManagerTest, ClaimablesAreListedTileByTileInTrackOrder)
{
    StartMatch(StartData("Heavenly Fish"));
    using GameCore::Shared::ClaimableType;
    // Tile 6 is filled before tile 2 so that loading order and track order differ.
    Tile(6).LoadClaimables({{61, 6, ClaimableType::Gem, 1}});
    Tile(2).LoadClaimables({{21, 2, ClaimableType::Gem, 1}, {22, 2, ClaimableType::Health, 1}});
    std::vector<int> ids;
    for (const auto* item : ObjectManager::Claimables())
        ids.push_back(item->Id());
    // Within tile 2 the later record comes first: 21 and 22 were loaded, 22 and 21 are listed,
    // then 61 from tile 6.
    EXPECT_EQ(ids, (std::vector<int>{22, 21, 61}));

    // An item claimed leaves its tile's list.
    ObjectManager::Claimables()[0]->OnClaimed(&seats[0]->gameObject());
    EXPECT_EQ(ObjectManager::Claimables().size(), 2U);
}

TEST_F(ObjectManagerTest, RemovalTakesPrizesAndMinesOffTheirTiles)
{
    StartMatch(StartData("Heavenly Fish"));
    auto& box = Tile(2).LoadPrizeBox(801);
    auto& mine = Tile(3).LoadLandMine({802, 3, GameCore::Shared::TrapType::LandMine, 1});
    ASSERT_EQ(Tile(2).Prizes.size(), 1U);
    ASSERT_EQ(Tile(3).Traps.size(), 1U);
    EXPECT_EQ(box.Health, 1);

    box.OnDestruct();
    auto activation = mine.Activate();
    // The activation runs to its end within the call, without a frame, so the checks can follow
    // directly.
    EXPECT_TRUE(activation.Done());
    // A prize or trap is listed twice, by its tile and by the registry; removal has to clear both.
    EXPECT_TRUE(Tile(2).Prizes.empty());
    EXPECT_TRUE(Tile(3).Traps.empty());
    EXPECT_TRUE(ObjectManager::Prizes().Empty());
    EXPECT_TRUE(ObjectManager::Traps().Empty());
    Frame();
    EXPECT_EQ(Count("Prize Box"), 0);

    // A prize whose index no tile has leaves the registry but stays alive.
    auto& stray = Tile(4).LoadPrizeBox(803);
    stray.SetIndex(999);
    ObjectManager::DestroyPrize(stray);
    Frame();
    EXPECT_TRUE(ObjectManager::Prizes().Empty());
    // The reference may still be read after a frame because the object was not destroyed.
    EXPECT_FALSE(stray.IsDestroying());
}

} // namespace
