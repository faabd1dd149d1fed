/*
 * Converts seconds, durations and UTC instants into one another, and reads the real clock. Wall
 * times are held in whole microseconds.
 */
#include "Engine/Core/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>

namespace Engine::Core {
std::chrono::microseconds SecondsToDuration(double seconds)
{
    // About 290 000 years either way; far beyond any wait, and well inside int64 microseconds.
    constexpr double limit = 9.0e12;
    // NaN is caught first because it fails both comparisons of the clamp and would reach llround,
    // which has no defined result for it.
    if (std::isnan(seconds))
        return std::chrono::microseconds(0);
    const double clamped = seconds > limit ? limit : (seconds < -limit ? -limit : seconds);
    // 0.25 gives 250000; infinity is clamped to 9.0e12 and gives 9.0e18, still under the int64
    // maximum of about 9.22e18.
    return std::chrono::microseconds(static_cast<std::int64_t>(std::llround(clamped * 1e6)));
}

double DurationToSeconds(std::chrono::microseconds duration)
{
    return static_cast<double>(duration.count()) / 1e6;
}

LocalTime ToLocalTime(UtcTime utc)
{
    // Floor, not truncation: half a second before the epoch must give -1, the second it lies in,
    // not 0.
    const std::time_t seconds =
        static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(utc.time_since_epoch()).count());
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr)
        return {};
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::string LocalTime::HoursAndMinutes() const
{
    char text[8];
    // The remainders bound the text: even "-99:-99" and its terminator fit the eight bytes.
    std::snprintf(text, sizeof text, "%02d:%02d", Hour % 100, Minute % 100);
    return text;
}



UtcTime SystemClock::UtcNow() const
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(UtcClock::now());
}

double SystemClock::SteadySeconds() const
{
    using namespace std::chrono;
    // Set on the first call, so readings count from then.
    static const auto origin = steady_clock::now();
    return duration<double>(steady_clock::now() - origin).count();
}

ManualClock::ManualClock()
    : ManualClock(UtcTime(std::chrono::seconds(1767225600))) // 2026-01-01T00:00:00Z
{
}

ManualClock::ManualClock(UtcTime startTime) : start(startTime), now(startTime) {}

} // namespace Engine::Core
