#pragma once
// The window and its events, as the app's frame loop sees them.
//
// The app owns the loop; each frame it asks the platform for the events since the last frame,
// updates and draws, then calls Present and WaitForNextFrame:
//
//     std::vector<InputEvent> events;
//     while (!platform->QuitRequested()) {
//         events.clear();
//         platform->PollEvents(events);
//         ... route events to the UI, then the game; step the world; draw ...
//         platform->Present();
//         platform->WaitForNextFrame();
//     }
//
// Two backends: SdlPlatform (a real window with an OpenGL 3.3 core context made current on the
// calling thread) and HeadlessPlatform (no window, no context; events are injected, frames are
// driven by the clock). Scene code only sees this interface.

#include "Engine/Platform/FramePacer.h"
#include "Engine/Platform/Input.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Platform {

struct WindowOptions {
    std::string Title = "tankdice";
    int Width = 540;  // window points
    int Height = 960;
    bool Resizable = true;
    bool Fullscreen = false;
    bool VSync = true;
    int TargetFrameRate = 60;
    bool HighDpi = true;
    // F11 and Alt+Return switch between window and desktop fullscreen.
    bool FullscreenKeys = true;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Appends the events since the last call, in the order they happened.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    [[nodiscard]] virtual bool QuitRequested() const = 0;
    virtual void RequestQuit() = 0;

    // Size of what is drawn, in pixels (larger than the window size on high-DPI screens).
    [[nodiscard]] virtual Size DrawableSize() const = 0;
    // The part of the drawable not covered by notches or rounded corners, in pixels with y from the
    // top. The whole drawable on desktops.
    [[nodiscard]] virtual Rect SafeArea() const;
    // Dots per inch of the display the window is on; 96 when unknown.
    [[nodiscard]] virtual float Dpi() const { return 96; }

    virtual void SetFullscreen(bool fullscreen) = 0;
    [[nodiscard]] virtual bool IsFullscreen() const = 0;

    // Asks for composed text input (on a phone, the on-screen keyboard) while a text field has focus.
    virtual void StartTextInput() = 0;
    virtual void StopTextInput() = 0;
    [[nodiscard]] virtual bool TextInputActive() const = 0;

    // Whether an OpenGL context of this platform is current (false for headless runs).
    [[nodiscard]] virtual bool HasGraphicsContext() const = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;
    // Waits out the rest of the frame at the target rate; no-op where frames are clock-driven.
    virtual void WaitForNextFrame() = 0;

    [[nodiscard]] FramePacer& Pacer() { return pacer; }

protected:
    FramePacer pacer;
};

// Opens the window. Gives nullptr and an error text when no window or context can be had.
[[nodiscard]] std::unique_ptr<Platform> CreateSdlPlatform(const WindowOptions& options, std::string& error);

} // namespace Engine::Platform
