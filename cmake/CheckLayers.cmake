# cmake -DMAP=<layers.cmake> -P CheckLayers.cmake
# Fails, listing every offending line, when a source file of a layer includes a file of a higher
# layer or of a layer its library does not link. The map comes from cmake/Layering.cmake.
#
# An include names its layer by its first folders, as written from src/ ("Link/Brisko/Core/...")
# or from tools/ ("server/..."); the longest matching layer folder wins. Includes that name no
# layer (system headers, a file beside the includer) are not checked.

cmake_minimum_required(VERSION 3.25)

if(NOT MAP)
  message(FATAL_ERROR "CheckLayers: pass -DMAP=<layers.cmake>")
endif()
include(${MAP})

math(EXPR last "${LAYER_COUNT} - 1")

# The layer whose <kind> (FOLDER or PREFIX) is the longest head of `path`; -1 for none.
function(layer_of path kind out)
  set(found -1)
  set(found_length 0)
  foreach(j RANGE ${last})
    string(LENGTH "${LAYER_${j}_${kind}}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${LAYER_${j}_${kind}}/" AND length GREATER found_length)
      set(found ${j})
      set(found_length ${length})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
foreach(i RANGE ${last})
  string(REGEX REPLACE "^(src|tools)/" "" prefix ${LAYER_${i}_FOLDER})
  set(LAYER_${i}_PREFIX ${prefix})
endforeach()

set(violations "")
foreach(i RANGE ${last})
  set(own ${LAYER_${i}_FOLDER})
  file(GLOB_RECURSE files RELATIVE ${LAYER_ROOT} ${LAYER_ROOT}/${own}/*.h ${LAYER_ROOT}/${own}/*.cpp)
  foreach(file IN LISTS files)
    # A file of a nested layer folder belongs to that layer, not to this one.
    layer_of("${file}" FOLDER owner)
    if(NOT owner EQUAL i)
      continue()
    endif()

    file(STRINGS ${LAYER_ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
      layer_of("${included}" PREFIX target)
      if(target EQUAL -1 OR target EQUAL i)
        continue()
      endif()
      set(target_folder ${LAYER_${target}_FOLDER})
      if(LAYER_${target}_RANK GREATER LAYER_${i}_RANK)
        list(APPEND violations "${file} includes ${included}: ${target_folder} is a higher layer than ${own}")
      elseif(NOT target_folder IN_LIST LAYER_${i}_ALLOWED)
        list(APPEND violations "${file} includes ${included}: ${own} does not link ${target_folder}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Layering: includes against the layer order:\n  ${text}")
endif()
message(STATUS "Layering: every include of ${LAYER_COUNT} layer folders keeps to the layer order")
