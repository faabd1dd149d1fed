// Round actions written and read per second: the records of one typical die (pointer, a shot at a
// prize box with its drop, a lift, steps with a turn, a claim, the round end), each written as its
// own text and read back through the base record, as the presentation does.

#include "GameCore/Shared/Models/RoundActions.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace RA = GameCore::Shared::Models::RoundActions;

std::vector<std::unique_ptr<RA::RoundActionData>> TypicalDie()
{
    std::vector<std::unique_ptr<RA::RoundActionData>> records;
    records.push_back(std::make_unique<RA::PieceSetPointerData>());
    auto shot = std::make_unique<RA::PieceShootData>();
    shot->DamageableId = 12;
    shot->WaitTime = 0.5162f;
    records.push_back(std::move(shot));
    records.push_back(std::make_unique<RA::DamageableDamageData>());
    auto dropped = std::make_unique<RA::ClaimablesDroppedData>();
    dropped->Claimables.resize(12);
    records.push_back(std::move(dropped));
    records.push_back(std::make_unique<RA::DestructibleDestroyData>());
    records.push_back(std::make_unique<RA::DroneLiftPieceData>());
    for (int step = 0; step < 5; ++step) {
        auto move = std::make_unique<RA::PieceMoveData>();
        move->WaitTime = 0.2204f;
        records.push_back(std::move(move));
    }
    records.push_back(std::make_unique<RA::PieceRotateData>());
    records.push_back(std::make_unique<RA::DroneDropPieceData>());
    auto claim = std::make_unique<RA::PieceClaimData>();
    claim->ClaimableIds.assign(12, 40);
    records.push_back(std::move(claim));
    records.push_back(std::make_unique<RA::RoundEndData>());
    return records;
}

void WriteRoundActions(benchmark::State& state)
{
    const auto records = TypicalDie();
    for (auto _ : state)
        for (const auto& record : records)
            benchmark::DoNotOptimize(RA::WriteRoundAction(*record));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}
BENCHMARK(WriteRoundActions);

void ReadRoundActions(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (const auto& record : TypicalDie())
        texts.push_back(RA::WriteRoundAction(*record));
    for (auto _ : state)
        for (const auto& text : texts)
            benchmark::DoNotOptimize(RA::ReadRoundAction(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(ReadRoundActions);

} // namespace

BENCHMARK_MAIN();
