#pragma once
// The object a Ref (or a class's live Instance) names, for tests that expect it alive: a failure
// (not a crash) when it is gone.

#include "Engine/Core/Object.h"

#include <stdexcept>

namespace Testing {

template <class Reference>
auto& Live(const Reference& ref)
    requires requires { *ref.Get(); }
{
    auto* object = ref.Get();
    if (object == nullptr)
        throw std::logic_error("the object is gone");
    return *object;
}

} // namespace Testing
