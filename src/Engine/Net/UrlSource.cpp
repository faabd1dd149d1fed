// Boost.URL compiled into this library, once for the whole program (see CMakeLists.txt).
#include <boost/url/src.hpp>
