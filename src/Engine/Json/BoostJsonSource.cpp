// The one translation unit that compiles Boost.JSON (see CMakeLists.txt for why it is built here).
#include <boost/json/src.hpp>
