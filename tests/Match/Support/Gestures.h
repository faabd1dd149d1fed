#pragma once
// Where a person would touch: the centre of an element on the screen, a tile of the board through
// the game camera, and taps there delivered as the window delivers them.

#include "Engine/Platform/Geometry.h"
#include "Engine/Scene3D/Camera.h"
#include "Engine/UI/Element.h"
#include "Engine/UI/UiDocument.h"
#include "Match/Managers/CameraManager.h"
#include "Match/PointerInput.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace Testing {

// The element's centre in screen pixels (y from the bottom), laid out as it is shown now.
inline Engine::Platform::Vector2 OnScreen(const Engine::UI::Element& element)
{
    Engine::UI::UiDocument* document = element.Document();
    if (document == nullptr)
        throw std::logic_error("the element is in no document");
    document->Update();
    const auto bound = element.WorldBound();
    return document->PanelToScreen({bound.x + bound.width / 2, bound.y + bound.height / 2});
}

// A point of the world as the game camera shows it, in screen pixels; none without a camera.
inline std::optional<Engine::Platform::Vector2> OnScreen(Engine::Core::Vector3 world)
{
    auto* camera = Managers::CameraManager::Camera.Get();
    if (camera == nullptr)
        return std::nullopt;
    const auto point = camera->WorldToScreenPoint(world);
    return Engine::Platform::Vector2{point.x, point.y};
}

inline void TapOn(const Engine::UI::Element& element, const std::function<void(double)>& advance)
{
    Match::InjectTap(OnScreen(element), advance);
}

} // namespace Testing
