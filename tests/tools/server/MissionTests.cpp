// The store's daily missions on the manual clock: their renewal at the next UTC midnight or at a
// reset time a test moves.
#include "Support/EngineFixture.h"

#include "server/CatalogueStore.h"

#include <chrono>

namespace {

namespace DTO = GameCore::Shared::DTO;

class Missions : public Testing::EngineFixture {
protected:
    // Expected times pass through the same tick type as the DTO's, so a finer engine clock cannot
    // make equal moments compare unequal.
    DTO::UtcTime::TimePoint Wire(Engine::Core::UtcTime time) const
    {
        return std::chrono::time_point_cast<DTO::UtcTime::Ticks>(time);
    }
    Server::CatalogueStore store;
    // Refers into the store, so it must stay declared after it.
    Server::Account& account = store.CreateAccount(DTO::Guid{}, std::nullopt);
};

TEST_F(Missions, RenewAtMidnightOrAtTheMovedResetTimeOnce)
{
    // At 15:30 this is the coming 00:00; at exactly 00:00 it is a full day later.
    const auto midnight = std::chrono::floor<std::chrono::days>(clock.UtcNow()) + std::chrono::days(1);
    EXPECT_EQ(store.Missions(account).ResetTimeUtc.Value, Wire(midnight));

    // Progress of 2 is the marker: it stays while the period runs and falls to 0 on renewal.
    store.AddMissionProgress(account, "play-3", 2);
    const auto moved = clock.UtcNow() + std::chrono::minutes(5);
    store.MissionResetAt = moved;
    auto list = store.Missions(account);
    EXPECT_EQ(list.ResetTimeUtc.Value, Wire(moved));
    EXPECT_EQ(list.Missions->front().CurrentValue, 2) << "the period runs until the moved time";

    // 301 seconds, one past the moved time.
    clock.Advance(5 * 60 + 1);
    list = store.Missions(account);
    EXPECT_EQ(list.Missions->front().CurrentValue, 0) << "a new period";
    // Worked out again because the advance may itself have crossed midnight.
    const auto nextMidnight = std::chrono::floor<std::chrono::days>(clock.UtcNow()) + std::chrono::days(1);
    EXPECT_EQ(list.ResetTimeUtc.Value, Wire(nextMidnight)) << "the moved time is spent";
}

} // namespace
