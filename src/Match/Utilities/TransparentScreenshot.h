#pragma once
// A one-shot screenshot for store pictures: after the frame it starts in, the main camera draws
// into a width x height picture with a transparent background, written as PNG to `fileName` in the
// app's data folder ("Screenshot saved to: " and the path go to the log). Needs a drawing backend
// (Backend); without one, or without a main camera, nothing is written.

#include "Engine/Core/GameObject.h"

#include <string>

namespace Engine::Render {
class Renderer;
}

namespace Utilities {

class TransparentScreenshot final : public Engine::Core::Component {
public:
    // The drawing backend of the window or of an offscreen context; set by the app.
    static inline Engine::Render::Renderer* Backend = nullptr;

    int width = 1920;
    int height = 1080;
    std::string fileName = "TransparentScreenshot.png";

protected:
    void Start() override;

private:
    void Capture();
};

} // namespace Utilities
