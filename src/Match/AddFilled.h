#pragma once
// Scene assembly: components whose fields must be set before they wake are added to an inactive
// object, filled, and woken by activating it.

#include "Engine/Core/GameObject.h"

namespace Match {

template <class T, class Fill>
T& AddFilled(Engine::Core::GameObject& object, Fill&& fill)
{
    const bool wasActive = object.ActiveSelf();
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    fill(component);
    object.SetActive(wasActive);
    return component;
}

} // namespace Match
