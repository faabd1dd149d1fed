#pragma once
// The device the app runs on, beyond its window: its facts (for the server's device report),
// keeping the screen awake, quitting, and the app's own version.
//
// Two backends: DesktopDevice reads /proc, uname and the window's screen and renderer; the
// fallback, RecordingDevice, reports fixed facts and records what it was asked to do, for headless
// runs and tests. Code reaches the installed one through Device::Current().
//
// Points of attention:
// - The device name is the machine's host name, which often names its owner: it may go to the
//   game server in the device report, but never into a log line.

#include "Engine/Core/Installed.h"
#include "Engine/Platform/Geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Platform {

struct DeviceFacts {
    std::string DeviceName;
    std::string DeviceModel;
    std::string OperatingSystem;
    // The kind of device: "Desktop" here, "Handheld" on a phone.
    std::string DeviceType = "Desktop";
    int SystemMemorySizeMB = 0;
    std::string GraphicsDeviceName;
    std::string GraphicsDeviceVendor;
    int GraphicsDeviceVendorID = 0;
    std::string GraphicsDeviceVersion;
    int GraphicsMemorySizeMB = 0;
    // The graphics interface in use ("OpenGLCore", "Null" without drawing).
    std::string GraphicsDeviceType = "Null";
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    float ScreenDpi = 96;
    // In pixels with y from the top.
    Rect SafeArea;
};

class RecordingDevice;

class Device : public Engine::Core::Installed<Device, RecordingDevice> {
public:
    virtual ~Device() = default;

    [[nodiscard]] virtual DeviceFacts Facts() const = 0;
    // Whether the screen may dim and lock while the app runs.
    virtual void SetKeepAwake(bool keepAwake) = 0;
    [[nodiscard]] virtual bool KeepAwake() const = 0;
    // Ends the app at the end of the current frame.
    virtual void Quit() = 0;

    // The app's version text, as the build names it ("0.1.0").
    [[nodiscard]] static const char* AppVersion();
};

class RecordingDevice final : public Device {
public:
    DeviceFacts facts;
    bool keepAwake = false;
    int quitRequests = 0;

    [[nodiscard]] DeviceFacts Facts() const override { return facts; }
    void SetKeepAwake(bool on) override { keepAwake = on; }
    [[nodiscard]] bool KeepAwake() const override { return keepAwake; }
    void Quit() override { ++quitRequests; }
};

using ScopedDevice = Engine::Core::ScopedInstall<Device>;

class Platform;

// The desktop: facts from /proc/meminfo, uname and the host name; the screen from the platform;
// the graphics facts from the renderer's description, given by the app once it has one. Keeping
// awake switches the desktop's screen saver off; quitting asks the platform to end its loop.
class DesktopDevice final : public Device {
public:
    explicit DesktopDevice(Platform& platform);
    ~DesktopDevice() override;

    // The renderer's text, as Renderer::Description gives it ("OpenGL <version> on <device>").
    void SetGraphics(const std::string& description);

    [[nodiscard]] DeviceFacts Facts() const override;
    void SetKeepAwake(bool keepAwake) override;
    [[nodiscard]] bool KeepAwake() const override { return keepAwake; }
    void Quit() override;

    // Total memory in megabytes from the text of /proc/meminfo ("MemTotal: N kB"); 0 when absent.
    [[nodiscard]] static int MemoryMegabytes(const std::string& meminfo);

private:
    Platform& platform;
    DeviceFacts graphics;
    bool keepAwake = false;
};

} // namespace Engine::Platform
