#pragma once
// A platform with no window: tests and the headless match runner inject events and read back what
// the app asked of the platform (frames presented, text input, fullscreen).

#include "Engine/Platform/Platform.h"

#include <optional>

namespace Engine::Platform {

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(Size drawableSize = {540, 960}) : size(drawableSize) {}

    void Inject(InputEvent event);
    void SetDrawableSize(Size drawableSize);
    void SetSafeArea(Rect area) { safeArea = area; }

    void PollEvents(std::vector<InputEvent>& out) override;
    [[nodiscard]] bool QuitRequested() const override { return quit; }
    void RequestQuit() override { quit = true; }
    [[nodiscard]] Size DrawableSize() const override { return size; }
    [[nodiscard]] Rect SafeArea() const override;
    void SetFullscreen(bool value) override { fullscreen = value; }
    [[nodiscard]] bool IsFullscreen() const override { return fullscreen; }
    void StartTextInput() override { textInput = true; }
    void StopTextInput() override { textInput = false; }
    [[nodiscard]] bool TextInputActive() const override { return textInput; }
    [[nodiscard]] bool HasGraphicsContext() const override { return false; }
    void Present() override { ++presented; }
    void WaitForNextFrame() override {}

    [[nodiscard]] int FramesPresented() const { return presented; }

private:
    Size size;
    std::optional<Rect> safeArea;
    std::vector<InputEvent> pending;
    bool quit = false;
    bool fullscreen = false;
    bool textInput = false;
    int presented = 0;
};

} // namespace Engine::Platform
