# Project-wide compile settings, applied to every target through tankdice_options.
add_library(tankdice_options INTERFACE)
target_compile_options(tankdice_options INTERFACE
  -Wall -Wextra -Wpedantic $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=compatible-local,-Wshadow-uncaptured-local> -Wnon-virtual-dtor -Wold-style-cast
  -Woverloaded-virtual -Wimplicit-fallthrough)
if(TANKDICE_WERROR)
  target_compile_options(tankdice_options INTERFACE -Werror)
endif()
if(TANKDICE_SANITIZE)
  target_compile_options(tankdice_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tankdice_options INTERFACE -fsanitize=address,undefined)
endif()
if(TANKDICE_FUZZ)
  # clang 14 cannot emit coverage together with the function sanitizer for coroutines
  # ("Cannot represent a difference across sections"), so that one check is left out here.
  target_compile_options(tankdice_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function)
  target_link_options(tankdice_options INTERFACE -fsanitize=address,undefined)
endif()

# tankdice_layer(<target> <folder>)
# Records that the sources under <folder> (relative to the repository root) belong to <target>,
# for the layering check (cmake/Layering.cmake).
function(tankdice_layer target folder)
  set_property(GLOBAL APPEND PROPERTY TANKDICE_LAYER_TARGETS "${target}=${folder}")
endfunction()

# tankdice_library(<target> <folder under src> [DEPS ...])
# Builds one layer library from every .cpp under its folder.
function(tankdice_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC tankdice_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  tankdice_layer(${target} src/${folder})
endfunction()

# tankdice_test(<target> <folder under tests> DEPS ...)
# One GoogleTest executable per test folder; cases are discovered by ctest.
function(tankdice_test target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE tankdice_options tankdice_testsupport ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TANKDICE_HEADLESS=1")
endfunction()
