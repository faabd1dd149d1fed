// The local server's store as logins use it: a returning guest's login (its device's account
// found, a token issued, the token found again) with few accounts and with many. The ratio of the
// two is what the store's lookups cost as accounts pile up; it should stay near one.
//
//   bench_server --benchmark_counters_tabular=true

#include "server/CatalogueStore.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

namespace DTO = GameCore::Shared::DTO;

DTO::Guid Device(std::int64_t n)
{
    DTO::Guid guid;
    for (std::size_t i = 0; i < 8; ++i)
        guid.Bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(n + 1) >> (8 * i));
    return guid;
}

void BM_ReturningGuestLogin(benchmark::State& state)
{
    Server::CatalogueStore store;
    const auto accounts = state.range(0);
    for (std::int64_t i = 0; i < accounts; ++i)
        (void)store.CreateAccount(Device(i), std::nullopt);
    std::int64_t next = 0;
    for (auto _ : state) {
        Server::Account* guest = store.FindGuest(Device(next));
        if (guest == nullptr)
            throw std::logic_error("no guest");
        const std::string token = store.IssueToken(*guest);
        benchmark::DoNotOptimize(store.FindByToken(token));
        next = (next + 7919) % accounts;
    }
    state.counters["logins_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReturningGuestLogin)->Arg(100)->Arg(30'000);

} // namespace

BENCHMARK_MAIN();
