// The window backend: SDL2 window, OpenGL 3.3 core context, events and frame pacing.

#include "Engine/Platform/Platform.h"

#include "Engine/Core/Log.h"

#include <SDL.h>

#include <cmath>
#include <string>

namespace Engine::Platform {

namespace {

// Maps letters, digits and function keys by offset, which relies on each run being consecutive
// both in SDL's keycodes and in Key: SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2, Key::C.
// Reordering those runs in the enum would break this without a compile error.
Key MapKey(SDL_Keycode code)
{
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    // SDL places keypad 0 after keypad 9, so the run starts at 1 and the switch handles 0.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDLK_KP_1));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_KP_0: return Key::Keypad0;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_ESCAPE: return Key::Escape;
    // The back button of a phone, folded into Escape so that callers test a single key.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_TAB: return Key::Tab;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::Unknown;
    }
}

// Open has to succeed before the other methods are used, as they work on the window it creates.
// Sizes and the scale from window points to pixels are cached by UpdateSizes and used when mouse
// events are translated.
class SdlPlatform final : public Platform {
public:
    ~SdlPlatform() override
    {
        // The context goes before the window it was made for. Both checks matter because a failed
        // Open can leave either one null.
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        // The video subsystem and the GL library stay loaded: unloading them terminates the EGL
        // display of the offscreen driver, which unloads Mesa under memory it still holds (a leak
        // report in sanitised builds); a later window reuses them.
    }

    // On failure, returns false with the reason in error and leaves anything already created to
    // the destructor.
    bool Open(const WindowOptions& options, std::string& error)
    {
        fullscreenKeys = options.FullscreenKeys;
        pacer.SetTargetFrameRate(options.TargetFrameRate);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("could not start the video subsystem: ") + SDL_GetError();
            return false;
        }
        // Loaded once for the process and never unloaded (see the destructor).
        static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
        // The static keeps the first result, so a failed load is not tried again in this process.
        if (!glLoaded) {
            error = std::string("could not load OpenGL: ") + SDL_GetError();
            return false;
        }
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The window's own framebuffer takes only flat 2D drawing and the 3D pass's finished
        // picture (depth is tested in the pass's own targets), so it carries no depth or stencil.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
        if (options.Resizable)
            flags |= SDL_WINDOW_RESIZABLE;
        if (options.HighDpi)
            flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        // Desktop fullscreen covers the screen at its current resolution instead of switching the
        // display mode.
        if (options.Fullscreen)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                  options.Height, flags);
        if (window == nullptr) {
            error = std::string("could not open the window: ") + SDL_GetError();
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            error = std::string("could not create an OpenGL 3.3 core context: ") + SDL_GetError();
            return false;
        }
        SDL_GL_MakeCurrent(window, context);
        // -1 asks for adaptive vsync, where a frame that misses the refresh is swapped at once
        // rather than held to the next one. Drivers without it report an error, and plain vsync is
        // used.
        if (options.VSync && SDL_GL_SetSwapInterval(-1) != 0)
            SDL_GL_SetSwapInterval(1);
        if (!options.VSync)
            SDL_GL_SetSwapInterval(0);
        // SDL turns text input on by default on desktops; it belongs to a focused text field only.
        SDL_StopTextInput();
        // Fills in the drawable size and scale before the first frame, without waiting for a
        // resize event.
        UpdateSizes();
        return true;
    }

    void PollEvents(std::vector<InputEvent>& out) override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            Translate(event, out);
    }

    [[nodiscard]] bool QuitRequested() const override { return quit; }
    void RequestQuit() override { quit = true; }
    [[nodiscard]] Size DrawableSize() const override { return drawable; }

    [[nodiscard]] float Dpi() const override
    {
        float ddpi = 0;
        const int display = SDL_GetWindowDisplayIndex(window);
        // Either call can fail, for example where the driver knows no DPI, and the default of 96
        // then applies.
        if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
            return ddpi;
        return 96;
    }

    void SetFullscreen(bool value) override
    {
        if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            Engine::Core::Log::Warning(std::string("Could not switch fullscreen: ") + SDL_GetError());
        // Refreshed here so that DrawableSize is up to date without waiting for the size event to
        // be polled.
        UpdateSizes();
    }
    [[nodiscard]] bool IsFullscreen() const override
    {
        // SDL's desktop fullscreen value includes the plain fullscreen bit, so a non-zero result
        // covers both modes.
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    void StartTextInput() override { SDL_StartTextInput(); }
    void StopTextInput() override { SDL_StopTextInput(); }
    [[nodiscard]] bool TextInputActive() const override { return SDL_IsTextInputActive() == SDL_TRUE; }

    [[nodiscard]] bool HasGraphicsContext() const override { return context != nullptr; }
    void Present() override { SDL_GL_SwapWindow(window); }

    void WaitForNextFrame() override
    {
        // Counter ticks divided by ticks per second give the steady seconds that Pace expects.
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
        const double wait = pacer.Pace(now);
        // Rounded down so that the delay does not ask for more than the wait: 0.0167 s becomes 16
        // ms. The dropped fraction does not add up over frames, because the pacer keeps its own
        // schedule of frame times.
        const auto milliseconds = static_cast<Uint32>(std::floor(wait * 1000));
        if (milliseconds > 0)
            SDL_Delay(milliseconds);
    }

private:
    // Must run after each change of size, since both pointer positions and ResizeEvent use the
    // cached values.
    void UpdateSizes()
    {
        SDL_GL_GetDrawableSize(window, &drawable.width, &drawable.height);
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // A window 540 points wide with a drawable of 1080 pixels gives 2. A window of zero size
        // falls back to 1, which avoids dividing by zero.
        pixelsPerPointX = w > 0 ? static_cast<float>(drawable.width) / static_cast<float>(w) : 1.0f;
        pixelsPerPointY = h > 0 ? static_cast<float>(drawable.height) / static_cast<float>(h) : 1.0f;
    }

    // Scales window points to pixels and turns y around, as SDL counts it from the top. With a
    // drawable 1920 high and a scale of 2, y 100 becomes 1920 - 200 = 1720.
    [[nodiscard]] Vector2 ToPixels(int x, int y) const
    {
        return {static_cast<float>(x) * pixelsPerPointX,
                static_cast<float>(drawable.height) - static_cast<float>(y) * pixelsPerPointY};
    }

    // Appends at most one InputEvent for each SDL event; kinds not listed here are dropped.
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out)
    {
        switch (event.type) {
        case SDL_QUIT:
            // Sets the flag as well as sending the event, so the frame loop can end even if nobody
            // handles QuitEvent.
            quit = true;
            out.emplace_back(QuitEvent{});
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this for size changes made by the program as well as by the user, so
            // fullscreen switches are covered too.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateSizes();
                out.emplace_back(ResizeEvent{drawable});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                // Remembered so that later move events can tell a drag from a hover.
                mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
                PointerEvent pointer;
                pointer.kind = mouseDown ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
                pointer.position = ToPixels(event.button.x, event.button.y);
                pointer.pressed = mouseDown;
                out.emplace_back(pointer);
            }
            break;
        case SDL_MOUSEMOTION: {
            PointerEvent pointer;
            pointer.kind = PointerEvent::Kind::Move;
            pointer.position = ToPixels(event.motion.x, event.motion.y);
            pointer.pressed = mouseDown;
            out.emplace_back(pointer);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            // The position is asked for separately, and is the mouse position as of the events SDL
            // has gathered so far.
            SDL_GetMouseState(&x, &y);
            ScrollEvent scroll;
            scroll.position = ToPixels(x, y);
            // The precise value keeps the fractions of a step that smooth wheels and trackpads
            // report.
            scroll.deltaY = event.wheel.preciseY;
            out.emplace_back(scroll);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyEvent key;
            // The keycode follows the keyboard layout, so Key::A is the key that types A, wherever
            // it sits.
            key.key = MapKey(event.key.keysym.sym);
            key.down = event.type == SDL_KEYDOWN;
            key.repeat = event.key.repeat != 0;
            key.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            key.control = (event.key.keysym.mod & KMOD_CTRL) != 0;
            const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            // The press that switches fullscreen is not passed on, though its key-up is. Skipping
            // repeats keeps a held key from flipping the mode back and forth.
            if (fullscreenKeys && key.down && !key.repeat &&
                (key.key == Key::F11 || (alt && key.key == Key::Return))) {
                SetFullscreen(!IsFullscreen());
                break;
            }
            out.emplace_back(key);
            break;
        }
        case SDL_TEXTINPUT:
            // Copies the text out of the SDL event, whose buffer is reused by the next poll.
            out.emplace_back(TextInputEvent{event.text.text});
            break;
        default:
            break;
        }
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Size drawable;
    // Drawable pixels per window point, above 1 on high-DPI screens.
    float pixelsPerPointX = 1;
    float pixelsPerPointY = 1;
    bool quit = false;
    bool mouseDown = false;
    bool fullscreenKeys = true;
};

} // namespace

std::unique_ptr<Platform> CreateSdlPlatform(const WindowOptions& options, std::string& error)
{
    auto platform = std::make_unique<SdlPlatform>();
    // On failure the unique_ptr destroys the half-opened platform, which releases any window it
    // had created.
    if (!platform->Open(options, error))
        return nullptr;
    return platform;
}

} // namespace Engine::Platform
