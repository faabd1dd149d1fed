// A board whose last owner lets go of it inside one of its own events, as a match that is dropped
// when it ends: the board finishes the operation that raised the event, then goes once the
// running callback has returned, and nothing of it runs afterwards.

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "GameCore/GameBoard.h"
#include "GameCore/ServerInitializer.h"
#include "GameCore/Shared/GameModeManager.h"
#include "GameCore/Shared/GameSettings.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/ServerEventManager.h"
#include "Support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace {

class BoardLifetimeTests : public Testing::EngineFixture {
protected:
    static std::shared_ptr<GameCore::GameBoard> ComputerMatch()
    {
        auto settings = std::make_shared<GameCore::Shared::GameSettings>(
            GameCore::Shared::GameModeManager::GetModeSettings(GameCore::Shared::GameMode::SingleDice));
        return ServerInitializer::CreateLocalBoard(*GameCore::Shared::LevelManager::FindLevel("Butterfly"), 0, 4, {},
                                                   std::move(settings));
    }

    Engine::Core::SeededRandomSource seeded{77};
    Engine::Core::ScopedRandomSource random{seeded};
};

TEST_F(BoardLifetimeTests, TheLastOwnerMayLetGoInsideAnyEventOfTheBoard)
{
    for (const std::string_view event : {"OnServerInitialize", "OnTurnChange", "OnDiceRoll", "OnRoundPlayed", "OnGameEnded"}) {
        SCOPED_TRACE(std::string(event));
        Engine::Core::ScopedLogCapture log;
        auto board = ComputerMatch();
        const std::weak_ptr<GameCore::GameBoard> watch = board;
        int releases = 0;
        int heardAfterTheRelease = 0;
        Engine::Core::SubscriptionSet subscriptions;
        GameCore::Shared::ForEachMatchEvent([&](auto row) {
            using Row = decltype(row);
            if (Row::Name != event)
                return;
            auto& outlet = Row::Of(*board->EventManager);
            subscriptions += outlet.Subscribe([&](const auto&...) {
                if (releases++ == 0)
                    board.reset();
            });
            // A later handler of the same raise still hears it: the board is alive until the raise
            // and the operation around it have returned.
            subscriptions += outlet.Subscribe([&](const auto&...) {
                if (releases == 1 && !watch.expired())
                    ++heardAfterTheRelease;
            });
        });

        board->StartGame();
        RunTimersUntil([&] { return releases > 0 && watch.expired(); }, 36000);
        ASSERT_EQ(releases, 1) << "the event was never raised";
        EXPECT_TRUE(watch.expired());
        EXPECT_EQ(heardAfterTheRelease, 1);
        const auto texts = log.Texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Server | Destructor was called"), 1);
        EXPECT_EQ(Engine::Core::Scheduler::Main().PendingTimers(), 0u) << "nothing of the board is left to run";
    }
}

TEST_F(BoardLifetimeTests, ABoardReleasedOutsideAnyCallbackGoesWhenTheSchedulerNextRuns)
{
    Engine::Core::ScopedLogCapture log;
    auto board = ComputerMatch();
    const std::weak_ptr<GameCore::GameBoard> watch = board;
    auto release = board->EventManager->OnServerInitialize.Subscribe([&](const auto&) { board.reset(); });
    board->StartGame();
    EXPECT_FALSE(watch.expired()) << "StartGame returned into a live board";
    Engine::Core::Scheduler::Main().RunDueTimers();
    EXPECT_TRUE(watch.expired());
}

} // namespace
