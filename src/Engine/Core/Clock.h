#pragma once
// The two time sources of the engine.
//
// UtcNow is wall time: the rules engine's round timer, chat cooldowns and every awaited delay use it.
// SteadySeconds is a monotonic reading that drives the frame clock (delta time, unscaled time).
// Production runs on SystemClock; tests and the headless match runner install a ManualClock, which
// only moves when told to, so a whole match can be played without waiting on real time.

#include "Engine/Core/Installed.h"

#include <chrono>
#include <string>

namespace Engine::Core {

using UtcClock = std::chrono::system_clock;
using UtcTime = std::chrono::time_point<UtcClock, std::chrono::microseconds>;

// Converts seconds (as the system measures them, floats) to the clock's resolution, saturating
// huge or non-finite values instead of overflowing.
[[nodiscard]] std::chrono::microseconds SecondsToDuration(double seconds);
[[nodiscard]] double DurationToSeconds(std::chrono::microseconds duration);

// A UTC instant as the device's wall clock shows it: the time zone of the process (TZ, else the
// system's), daylight saving applied.
struct LocalTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    // "HH:mm", 24-hour.
    [[nodiscard]] std::string HoursAndMinutes() const;
};
[[nodiscard]] LocalTime ToLocalTime(UtcTime utc);

class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual UtcTime UtcNow() const = 0;
    [[nodiscard]] virtual double SteadySeconds() const = 0;

    // The clock everything reads; SystemClock unless one was installed.
    [[nodiscard]] static Clock& Current();
    // Installs a clock (not owned; nullptr restores the system clock). Gives back the previous one.
    static Clock* Install(Clock* clock);
};

class SystemClock final : public Clock {
public:
    [[nodiscard]] UtcTime UtcNow() const override;
    [[nodiscard]] double SteadySeconds() const override;
};

class ManualClock final : public Clock {
public:
    // Starts at a fixed, arbitrary UTC instant so runs are repeatable.
    ManualClock();
    explicit ManualClock(UtcTime start);

    [[nodiscard]] UtcTime UtcNow() const override { return now; }
    [[nodiscard]] double SteadySeconds() const override { return DurationToSeconds(now - start); }

    void Advance(double seconds) { now += SecondsToDuration(seconds < 0 ? 0 : seconds); }
    void AdvanceTo(UtcTime time)
    {
        if (time > now)
            now = time;
    }

private:
    UtcTime start;
    UtcTime now;
};

// Every wait and every look at the round timer reads the clock: reached inline.
using InstalledClock = Installed<Clock, SystemClock>;
inline Clock& Clock::Current() { return InstalledClock::Current(); }
inline Clock* Clock::Install(Clock* clock) { return InstalledClock::Install(clock); }

// Installs a clock for one scope (a test, a headless run) and restores the previous one.
using ScopedClock = ScopedInstall<Clock>;

} // namespace Engine::Core
