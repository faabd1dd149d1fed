#pragma once
// The game scene's screen canvas: a UI panel over the board for the scene's own widgets (the
// development panel, the frame-rate label). Its scale factor is what the camera's bottom dice wall
// is placed with. The app paints every live canvas over the 3D pass, in ascending sort order, and
// offers them pointer events before the game.

#include "Engine/Core/GameObject.h"
#include "Engine/UI/UiDocument.h"

#include <memory>
#include <vector>

namespace Match {

class ScreenCanvas final : public Engine::Core::Component {
public:
    ScreenCanvas();
    ~ScreenCanvas() override;

    int sortOrder = 0;

    [[nodiscard]] Engine::UI::UiDocument& Document() { return *document; }
    [[nodiscard]] const Engine::UI::UiDocument& Document() const { return *document; }

    // Live canvases on active objects, by ascending sort order.
    [[nodiscard]] static std::vector<ScreenCanvas*> All();

private:
    std::unique_ptr<Engine::UI::UiDocument> document;
};

} // namespace Match
