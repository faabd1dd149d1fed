#pragma once
// Finding the display's elements: a panel is built only on the elements its layout promises, so a
// missing element, or one of another kind, stops the panel's construction with a logic error that
// names it (a fault of the scene, not of the match).

#include "Engine/UI/Element.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace UI::Hud {

inline Engine::UI::Element& Need(Engine::UI::Element& parent, std::string_view name)
{
    Engine::UI::Element* found = parent.Q(name);
    if (found == nullptr)
        throw std::logic_error("heads-up display: no element \"" + std::string(name) + "\" inside \"" + parent.name + "\"");
    return *found;
}

template <class T>
T& Need(Engine::UI::Element& parent, std::string_view name, Engine::UI::ElementKind kind)
{
    Engine::UI::Element& found = Need(parent, name);
    auto* typed = dynamic_cast<T*>(&found);
    if (typed == nullptr || found.Kind() != kind)
        throw std::logic_error("heads-up display: \"" + std::string(name) + "\" inside \"" + parent.name + "\" is a " +
                               std::string(Engine::UI::KindName(found.Kind())) + ", not a " +
                               std::string(Engine::UI::KindName(kind)));
    return *typed;
}

} // namespace UI::Hud
