// The desktop device's facts as it reads them, and the clock's local time.
#include "Engine/Core/Clock.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/InputState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using Engine::Platform::DesktopDevice;

TEST(DeviceTests, TotalMemoryComesFromMeminfoInMegabytes)
{
    struct Case {
        const char* meminfo;
        int megabytes;
    };
    const Case cases[] = {
        {"MemTotal:       16314468 kB\nMemFree:         1211560 kB\n", 15932},
        {"MemFree:         1211560 kB\nMemTotal:        2097152 kB\n", 2048},
        {"MemFree:         1211560 kB\n", 0},
        {"MemTotal: lots\n", 0},
        {"MemTotal: 2048 MB\n", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopDevice::MemoryMegabytes(c.meminfo), c.megabytes) << c.meminfo;
}

// A zone without daylight saving, given as a rule so that no time-zone files are needed.
TEST(DeviceTests, LocalTimeFollowsTheProcessTimeZone)
{
    const char* previous = std::getenv("TZ");
    const std::optional<std::string> kept = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TZ", "IRST-3:30", 1);
    ::tzset();
    // 2026-03-20 20:45:10 UTC.
    const Engine::Core::UtcTime utc{std::chrono::seconds(1774039510)};
    const Engine::Core::LocalTime local = Engine::Core::ToLocalTime(utc);
    EXPECT_EQ(local.Year, 2026);
    EXPECT_EQ(local.Month, 3);
    EXPECT_EQ(local.Day, 21);
    EXPECT_EQ(local.HoursAndMinutes(), "00:15");
    if (kept)
        ::setenv("TZ", kept->c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(DeviceTests, TheAppVersionIsTheBuildsOwn)
{
    const std::string version = Engine::Platform::Device::AppVersion();
    EXPECT_FALSE(version.empty());
    EXPECT_NE(version, "0.0.0");
}

} // namespace

namespace {

// A tester's shortcut never fires while a text field takes the typing, nor in a release build.
TEST(DeviceTests, DevelopmentKeysAreOffWhileTyping)
{
    using Engine::Platform::Key;
    struct Case {
        bool typing;
        bool fires;
    };
    const Case cases[] = {{false, Engine::Platform::InputState::DevelopmentKeysOn}, {true, false}};
    for (const Case& c : cases) {
        Engine::Platform::InputState input;
        input.SetTyping(c.typing);
        input.BeginFrame();
        input.Apply(Engine::Platform::InputEvent{Engine::Platform::KeyEvent{Key::P, true}});
        EXPECT_TRUE(input.GetKeyDown(Key::P));
        EXPECT_EQ(input.DevelopmentKeyDown(Key::P), c.fires) << c.typing;
    }
}

} // namespace
