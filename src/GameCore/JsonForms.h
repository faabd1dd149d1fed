#pragma once
// JSON forms of the board value types: XY is an object with the integer members X and Y, Color
// one with R, G, B and A. Every record header with such a field includes this one.

#include "Engine/Json/CoreTypes.h"
#include "GameCore/Color.h"
#include "GameCore/XY.h"

#include <boost/describe/class.hpp>

namespace GameCore {

BOOST_DESCRIBE_STRUCT(XY, (), (X, Y))
BOOST_DESCRIBE_STRUCT(Color, (), (R, G, B, A))

} // namespace GameCore
