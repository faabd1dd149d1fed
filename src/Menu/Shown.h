#pragma once
// Showing and hiding a menu element that may be absent (a panel the scene did not set).

#include "Engine/UI/Element.h"

namespace Menu {

inline void Show(Engine::UI::Element* element, bool shown)
{
    if (element != nullptr)
        element->style.display = shown ? Engine::UI::Display::Flex : Engine::UI::Display::None;
}

} // namespace Menu
