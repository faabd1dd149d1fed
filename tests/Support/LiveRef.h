#pragma once
// The object a Ref names, for tests that expect it alive: a failure (not a crash) when it is gone.

#include "Engine/Core/Object.h"

#include <stdexcept>

namespace Testing {

template <class T>
T& Live(const Engine::Core::Ref<T>& ref)
{
    T* object = ref.Get();
    if (object == nullptr)
        throw std::logic_error("the object is gone");
    return *object;
}

} // namespace Testing
