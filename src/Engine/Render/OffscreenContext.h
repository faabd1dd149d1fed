#pragma once
// An OpenGL 3.3 core context with no window and no X server: EGL on Mesa's surfaceless platform,
// drawing into a framebuffer object of a fixed size. Used for screenshots in headless runs and by
// the tests that check drawn pixels.

#include "Engine/Platform/Geometry.h"

#include <memory>
#include <string>

namespace Engine::Render {

class OffscreenContext {
public:
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Gives nullptr and a reason when EGL, the surfaceless platform or a 3.3 core context is not
    // available on this machine.
    [[nodiscard]] static std::unique_ptr<OffscreenContext> Create(Engine::Platform::Size size, std::string& error);

    // Makes the context current and binds its framebuffer for drawing and reading.
    void MakeCurrent();
    [[nodiscard]] Engine::Platform::Size Size() const { return size; }

private:
    OffscreenContext() = default;
    struct Impl;
    std::unique_ptr<Impl> impl;
    Engine::Platform::Size size;
};

} // namespace Engine::Render
