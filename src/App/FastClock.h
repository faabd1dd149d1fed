#pragma once
// The system clock run `speed` times faster from the moment it is made: awaited delays, the
// rules' round timer and the frame clock all read it, so a whole windowed run speeds up together
// (the Xvfb runs use it to stay short).

#include "Engine/Core/Clock.h"
#include "Engine/Core/CosmeticRandom.h"
#include "Engine/Core/Random.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace App {

class FastClock final : public Engine::Core::Clock {
public:
    explicit FastClock(double speed) : speed(speed), utcStart(system.UtcNow()), steadyStart(system.SteadySeconds()) {}

    [[nodiscard]] Engine::Core::UtcTime UtcNow() const override
    {
        const auto elapsed = system.UtcNow() - utcStart;
        return utcStart + std::chrono::duration_cast<std::chrono::microseconds>(elapsed * speed);
    }
    [[nodiscard]] double SteadySeconds() const override
    {
        return steadyStart + (system.SteadySeconds() - steadyStart) * speed;
    }

private:
    Engine::Core::SystemClock system;
    double speed;
    Engine::Core::UtcTime utcStart;
    double steadyStart;
};

// A windowed run's pace and draws for as long as it lives: the clock `speed` times faster (none
// installed at 1), and with a seed the rules' and the views' random draws repeatable.
class PacedRun {
public:
    PacedRun(std::optional<std::uint64_t> seed, double speed)
    {
        if (speed != 1) {
            fastClock = std::make_unique<FastClock>(speed);
            installedClock.emplace(*fastClock);
        }
        if (seed) {
            seeded = std::make_unique<Engine::Core::SeededRandomSource>(*seed);
            installedRandom.emplace(*seeded);
            Engine::Core::CosmeticRandom::Seed(*seed);
        }
    }

private:
    std::unique_ptr<FastClock> fastClock;
    std::optional<Engine::Core::ScopedClock> installedClock;
    std::unique_ptr<Engine::Core::SeededRandomSource> seeded;
    std::optional<Engine::Core::ScopedRandomSource> installedRandom;
};

} // namespace App
