// Full local matches of four computer players per second, on one core, on the manual clock: the
// whole turn loop, the computer players' answers, every die with its records written as JSON texts
// and handed to a listener, as the headless runner plays them. The rules engine's log is muted as
// the runner mutes it, by closing the info channel (its sink would be the cost otherwise). Counters: matches and round-action texts per second.

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scheduler.h"
#include "GameCore/GameBoard.h"
#include "GameCore/HeadlessMatch.h"
#include "GameCore/ServerInitializer.h"
#include "GameCore/Shared/LevelManager.h"
#include "GameCore/Shared/MatchEvents.h"
#include "GameCore/Shared/ServerEventManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// Counts the round-action texts as the hub would receive them.
class CountingHub final : public GameCore::Shared::MatchEvents {
public:
    CountingHub()
    {
        subscription = OnRoundPlayed.Subscribe([this](const GameCore::Shared::RoundActionTexts& texts) {
            texts_ += static_cast<std::int64_t>(texts.size());
            for (const auto& text : texts)
                bytes += static_cast<std::int64_t>(text.size());
        });
    }
    std::int64_t texts_ = 0;
    std::int64_t bytes = 0;

private:
    Engine::Core::Subscription subscription;
};

void PlayMatches(benchmark::State& state, const std::string& levelName)
{
    const auto* level = GameCore::Shared::LevelManager::FindLevel(levelName);
    if (level == nullptr) {
        state.SkipWithError("no such level");
        return;
    }
    auto previousSink = Engine::Core::Log::SetSink([](Engine::Core::LogLevel, std::string_view) {});
    const auto previousLevel = Engine::Core::Log::MinimumLevel();
    Engine::Core::Log::SetMinimumLevel(Engine::Core::LogLevel::Warning);
    Engine::Core::ManualClock clock;
    Engine::Core::ScopedClock installedClock(clock);
    Engine::Core::SeededRandomSource random(42);
    Engine::Core::ScopedRandomSource installedRandom(random);

    CountingHub hub;
    std::int64_t turns = 0;
    std::int64_t unfinished = 0;
    for (auto _ : state) {
        auto board = ServerInitializer::InitializeServer(*level, 0, 4);
        board->EventManager->SetListenerEvents(&hub);
        const auto result = GameCore::PlayToEnd(*board, clock, 2000);
        turns += result.Turns;
        unfinished += result.Ended ? 0 : 1;
        board.reset();
        Engine::Core::Scheduler::Main().Reset();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["turns/match"] =
        benchmark::Counter(static_cast<double>(turns) / static_cast<double>(state.iterations()));
    state.counters["round actions/s"] = benchmark::Counter(static_cast<double>(hub.texts_), benchmark::Counter::kIsRate);
    state.counters["round action bytes/s"] = benchmark::Counter(static_cast<double>(hub.bytes), benchmark::Counter::kIsRate);
    state.counters["unfinished"] = benchmark::Counter(static_cast<double>(unfinished));
    Engine::Core::Log::SetMinimumLevel(previousLevel);
    Engine::Core::Log::SetSink(std::move(previousSink));
}

void FullMatchHeavenlyFish(benchmark::State& state) { PlayMatches(state, "Heavenly Fish"); }
void FullMatchCurlyPath(benchmark::State& state) { PlayMatches(state, "Curly Path"); }
void FullMatchSmallComet(benchmark::State& state) { PlayMatches(state, "SMALL Comet"); }
BENCHMARK(FullMatchHeavenlyFish)->Unit(benchmark::kMillisecond);
BENCHMARK(FullMatchCurlyPath)->Unit(benchmark::kMillisecond);
BENCHMARK(FullMatchSmallComet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
