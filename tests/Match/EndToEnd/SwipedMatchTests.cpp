// A local match played as a person plays it, headless on the manual clock: seat 0 is the user's,
// and each time its roll panel shows, a swipe across the panel (pointer events delivered as the
// window delivers them) throws the dice. The match reaches its end, and the board's views stand
// where the rules put the things.
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"
#include "GameCore/GameBoard.h"
#include "GameCore/Piece.h"
#include "GameCore/Player.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Tile.h"
#include "Link/ClientData.h"
#include "Match/DiceRoller.h"
#include "Match/GameSceneFixture.h"
#include "Match/Managers/DiceManager.h"
#include "Match/Managers/ObjectManager.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/PointerInput.h"
#include "Match/Support/PlayUntil.h"
#include "Match/Views/Prizes/PrizeView.h"
#include "Match/Views/TankView.h"
#include "Match/Views/TileView.h"
#include "Match/Views/Traps/TrapView.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace Testing;

// Client data and game settings are static state shared by the whole process, so the fixture
// clears them on both sides of the test: what an earlier test left cannot shape this match, and
// this match leaves nothing behind.
class SwipedMatchTest : public GameSceneFixture {
protected:
    SwipedMatchTest()
    {
        ClientData::Clear();
        GameCore::Shared::GameSettings::SetInstance({});
    }
    ~SwipedMatchTest() override
    {
        // The world is reset first, so the scene's objects are torn down while the client data and
        // settings of the match are still in place.
        Engine::Core::World::Main().Reset();
        ClientData::Clear();
        GameCore::Shared::GameSettings::SetInstance({});
    }
};

TEST_F(SwipedMatchTest, SwipesOverTheRollPanelPlayALocalMatchToItsEnd)
{
    // The rules and the cosmetic effects draw from separate generators, so both are seeded. The
    // source is declared before its scope guard and therefore outlives it.
    Engine::Core::SeededRandomSource rules(515);
    Engine::Core::ScopedRandomSource installed(rules);
    Engine::Core::CosmeticRandom::Seed(515);
    Engine::Core::World::Main().LoadScene(Match::GameSceneName);
    for (int i = 0; i < 5 && !Managers::GameViewManager::Instance; ++i)
        Frame();
    auto* controller = Managers::GameViewManager::Instance.Get();
    ASSERT_NE(controller, nullptr);
    if (auto* sounds = Managers::SoundManager::Instance.Get())
        sounds->SetMute(true);
    // StartMatch passes 0 here and so seats computer players alone; this test needs a seat for the
    // user and starts the match itself.
    controller->CreateOfflineGame(Level("Heavenly Fish"), 1, 1);
    Frame();
    ASSERT_TRUE(controller->Players[0]->UnderControl) << "seat 0 is the user's";

    int swipes = 0;
    auto frame = [this](double seconds) { Frame(seconds); };
    // The qualified name is needed because the fixture has a member PlayUntil that would hide this
    // one. The condition also acts: it swipes whenever the panel is up, and the swipe steps frames
    // through the same function as the outer loop.
    const bool ended = Testing::PlayUntil(clock, [&] {
        auto* panel = Managers::DiceManager::Instance.Get();
        if (panel != nullptr && panel->RollPanelShown()) {
            Match::InjectSwipe({250, 60}, {290, 320}, 0.3, frame);
            ++swipes;
        }
        // The ended flag is not enough, since rounds may still be playing on the views; comparing
        // before they finish would catch tanks and prizes in mid-change.
        return controller->isEnded && controller->RunningRoundPlayers() == 0;
    }, frame, 4 * 3600);
    ASSERT_TRUE(ended) << "the match did not end after " << swipes << " swipes";
    EXPECT_GT(swipes, 3);

    // The views' end state is the rules' end state.
    const auto& board = *controller->GameBoard();
    // A seat must have a tank exactly when the rules give its player a piece. Both missing is a
    // valid end state, and then there is no tile index to compare.
    for (const auto& player : board.Players) {
        const auto* seat = controller->Seat(player->Index);
        ASSERT_NE(seat, nullptr);
        const Views::TankView* tank = seat->Piece.Get();
        ASSERT_EQ(tank != nullptr, player->Piece != nullptr) << "seat " << player->Index;
        if (tank != nullptr) {
            EXPECT_EQ(tank->Index(), player->Piece->Index()) << "seat " << player->Index;
        }
    }
    std::map<int, std::set<int>> rulesThings;
    std::map<int, std::set<int>> viewThings;
    for (const auto& prize : board.Prizes())
        rulesThings[prize->Index()].insert(prize->Id());
    for (const auto& trap : board.Traps())
        rulesThings[trap->Index()].insert(trap->Id());
    for (Views::TileView* tile : Managers::ObjectManager::Tiles()) {
        for (const auto& prize : tile->Prizes)
            if (prize)
                viewThings[tile->Index()].insert(prize->Id());
        for (const auto& trap : tile->Traps)
            if (trap)
                viewThings[tile->Index()].insert(trap->Id());
    }
    std::erase_if(viewThings, [](const auto& entry) { return entry.second.empty(); });
    // Comparing whole maps checks both directions: a view missing, left over or standing on the
    // wrong tile each makes them differ.
    EXPECT_EQ(viewThings, rulesThings);
}

} // namespace
