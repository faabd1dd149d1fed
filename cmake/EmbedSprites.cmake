# cmake -DMANIFEST=<manifest.txt> -DPNG_DIR=<folder> -DOUTPUT=<file.cpp> -P EmbedSprites.cmake
# Writes the C++ table of the rasterised sprites (Content/Sprites/EmbeddedSprites.h): each manifest
# name with the bytes of its PNG, in the manifest's order. Another table of the same shape is
# written with -DHEADER=<include> -DNAMESPACE=<ns> -DTYPE=<entry struct> -DFUNCTION=<name>.
if(NOT DEFINED HEADER)
  set(HEADER Content/Sprites/EmbeddedSprites.h)
  set(NAMESPACE Content::Sprites)
  set(TYPE EmbeddedSprite)
  set(FUNCTION EmbeddedSprites)
endif()
file(STRINGS ${MANIFEST} lines REGEX "^[^#].*;")
set(arrays "")
set(entries "")
set(index 0)
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^;]+);([^;]+);([0-9]+);([0-9]+)$" matched "${line}")
  set(name ${CMAKE_MATCH_1})
  string(REGEX REPLACE "\\.svg$" ".png" png_name ${CMAKE_MATCH_2})
  file(READ ${PNG_DIR}/${png_name} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "constexpr unsigned char Sprite${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${name}\", Sprite${index}, sizeof(Sprite${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  # An empty manifest (pictures the build could not make) gives an empty table.
  set(body "std::span<const ${TYPE}> ${FUNCTION}() { return {}; }\n\n")
else()
  set(body "namespace {\n\n${arrays}\nconstexpr ${TYPE} Table[] = {\n${entries}};\n\n} // namespace\n\n"
           "std::span<const ${TYPE}> ${FUNCTION}() { return Table; }\n\n")
endif()
file(WRITE ${OUTPUT}.tmp "// Written by cmake/EmbedSprites.cmake from ${MANIFEST}; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace ${NAMESPACE} {\n${body}"
  "} // namespace ${NAMESPACE}\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
