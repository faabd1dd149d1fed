#pragma once
// JSON forms of the engine's value types: a vector is an object with the members x, y and z.
// Include this header wherever a record with such a field is written or read.

#include "Engine/Core/Math.h"

#include <boost/describe/class.hpp>

namespace Engine::Core {

BOOST_DESCRIBE_STRUCT(Vector2, (), (x, y))
BOOST_DESCRIBE_STRUCT(Vector3, (), (x, y, z))

} // namespace Engine::Core
