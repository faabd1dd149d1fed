// The heads-up display in the real game scene: shown only when the match has the world to
// itself (also after matchmaking), filled at match start, and rebuilt with fresh panels whose
// predecessors' tasks are gone.
#include "Engine/Core/World.h"
#include "Link/ClientData.h"
#include "Match/GameSceneFixture.h"
#include "Match/Managers/PlayerViewManager.h"
#include "Match/Targets/HeadsUpDisplay.h"
#include "Match/UI/NewUIManager.h"
#include "Match/UI/NewUIManager/BoardPanels.h"
#include "Match/UI/NewUIManager/SeatPanels.h"

#include <gtest/gtest.h>

namespace {

using Engine::UI::Display;
using UI::NewUIManager;

class HeadsUpDisplayScene : public Testing::GameSceneFixture {
protected:
    ~HeadsUpDisplayScene() override
    {
        Engine::Core::World::Main().Reset();
        ClientData::InGameIndex = -1;
        ClientData::InGameId.reset();
    }
    static NewUIManager& Hud() { return *NewUIManager::Instance.Get(); }
    static bool Shown()
    {
        return Hud().gameUIDocument->Root().style.display.value_or(Display::Flex) != Display::None;
    }
};

TEST_F(HeadsUpDisplayScene, ALocalMatchShowsTheSeatsInIt)
{
    StartMatch("Heavenly Fish", 2);
    ASSERT_TRUE(NewUIManager::Instance);
    EXPECT_EQ(Match::Targets::HeadsUpDisplay::Get(), NewUIManager::Instance.Get());
    ASSERT_TRUE(PlayUntil([] { return Hud().ProgressBar() && Hud().ProgressBar()->TotalCycles() > 0; }, 10));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Hud().Running());
    for (int seat = 0; seat < 4; ++seat) {
        auto* card = Hud().Profile(seat);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Root->style.display == Display::None, seat >= 2) << "seat " << seat;
    }
    EXPECT_EQ(Hud().ProgressBar()->ActivePointers.size(), 2U);
}

TEST_F(HeadsUpDisplayScene, BehindTheMenuItStaysHiddenAndAMatchFromMatchmakingShowsIt)
{
    auto& world = Engine::Core::World::Main();
    world.RegisterScene("Menu", [](Engine::Core::Scene&) {});
    world.LoadScene("Menu");
    Frame();
    world.LoadScene(Match::GameSceneName, Engine::Core::LoadSceneMode::Additive);
    for (int i = 0; i < 5 && !NewUIManager::Instance; ++i)
        Frame();
    ASSERT_TRUE(NewUIManager::Instance);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Hud().Running());
    EXPECT_FALSE(Hud().gameObject().ActiveSelf());

    // The match start unloads the menu just before the display is initialised.
    world.UnloadScene("Menu");
    std::vector<Managers::PlayerViewManager*> seats(4, nullptr);
    Hud().Initialize(seats, 3, 40);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Hud().Running());
    Frames(3);
    EXPECT_TRUE(Hud().Running());
}

TEST_F(HeadsUpDisplayScene, ARebuildDropsThePreviousPanelsTasks)
{
    StartMatch("Heavenly Fish", 2);
    ASSERT_TRUE(PlayUntil([] { return Hud().ProgressBar() && Hud().ProgressBar()->TotalCycles() > 0; }, 10));
    const std::vector<Managers::PlayerViewManager*> seats(4, nullptr);
    Hud().Initialize(seats, 3, 40);
    Hud().UpdateGems(0, 30);
    Hud().ShowChat(0, "سلام", 5);
    auto* label = Hud().Profile(0)->GemCountLabel;
    // A rebuild before the count-up and the bubble end: the new card keeps its fresh state.
    Hud().Initialize(seats, 3, 40);
    RunTimersFor(10);
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(Hud().Profile(0)->Chatbox->style.scale.value_or(Engine::UI::Vector2{0, 0}), (Engine::UI::Vector2{0, 0}));
}

} // namespace
