/*
 * Gathers the desktop's facts from the system, the platform and the renderer's description, and
 * passes screen saver and quit requests on. SetGraphics stores its part ahead of time; Facts
 * copies that and reads the rest afresh on each call.
 */
#include "Engine/Platform/Device.h"

#include "Engine/Platform/Platform.h"

#include <SDL.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include <sys/utsname.h>
#include <unistd.h>

#ifndef TANKDICE_APP_VERSION
#define TANKDICE_APP_VERSION "0.0.0"
#endif

namespace Engine::Platform {

const char* Device::AppVersion() { return TANKDICE_APP_VERSION; }

DesktopDevice::DesktopDevice(Platform& platform) : platform(platform) {}

DesktopDevice::~DesktopDevice()
{
    // Gives the screen saver back only if it is still held off.
    if (keepAwake)
        SDL_EnableScreenSaver();
}

void DesktopDevice::SetGraphics(const std::string& description)
{
    constexpr std::string_view prefix = "OpenGL ";
    constexpr std::string_view separator = " on ";
    const auto on = description.find(separator);
    // "OpenGL 4.6 on Foo" gives version "4.6" and name "Foo". Without the separator, the whole
    // text is the version and the name stays empty.
    std::string version = description.substr(0, on);
    if (version.starts_with(prefix))
        version.erase(0, prefix.size());
    graphics.GraphicsDeviceVersion = version;
    graphics.GraphicsDeviceName = on == std::string::npos ? std::string() : description.substr(on + separator.size());
    graphics.GraphicsDeviceType = "OpenGLCore";
}

int DesktopDevice::MemoryMegabytes(const std::string& meminfo)
{
    std::istringstream lines(meminfo);
    std::string line;
    while (std::getline(lines, line)) {
        constexpr std::string_view key = "MemTotal:";
        if (!line.starts_with(key))
            continue;
        const auto first = line.find_first_of("0123456789");
        if (first == std::string::npos)
            return 0;
        long long kilobytes = 0;
        // Parsing stops at the first non-digit, where the unit is then looked for; a number too
        // large for the type yields 0.
        const auto [end, fault] = std::from_chars(line.data() + first, line.data() + line.size(), kilobytes);
        if (fault != std::errc())
            return 0;
        const std::string_view unit = std::string_view(end, line.data() + line.size());
        // "MemTotal: 16384000 kB" gives 16000; another unit gives 0 rather than a wrongly scaled
        // size.
        return unit.find("kB") != std::string_view::npos ? static_cast<int>(kilobytes / 1024) : 0;
    }
    return 0;
}

DeviceFacts DesktopDevice::Facts() const
{
    // Until SetGraphics is called, these are the defaults, with "Null" as the graphics type.
    DeviceFacts facts = graphics;
    char host[256] = {};
    // A truncated host name may come back unterminated, so the last byte is held back and stays
    // zero.
    if (gethostname(host, sizeof host - 1) == 0)
        facts.DeviceName = host;
    utsname system{};
    if (uname(&system) == 0) {
        facts.DeviceModel = system.machine;
        facts.OperatingSystem = std::string(system.sysname) + " " + system.release;
    }
    std::ifstream meminfo("/proc/meminfo");
    // If the file cannot be opened, the text is empty and the size is 0.
    facts.SystemMemorySizeMB = MemoryMegabytes(std::string(std::istreambuf_iterator<char>(meminfo), {}));
    const Size screen = platform.DrawableSize();
    facts.ScreenWidth = screen.width;
    facts.ScreenHeight = screen.height;
    facts.ScreenDpi = platform.Dpi();
    facts.SafeArea = platform.SafeArea();
    return facts;
}

void DesktopDevice::SetKeepAwake(bool on)
{
    keepAwake = on;
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopDevice::Quit() { platform.RequestQuit(); }

} // namespace Engine::Platform
