# cmake -DMANIFEST=<manifest.txt> -DPNG_DIR=<folder> -DOUTPUT=<file.cpp> -P EmbedSprites.cmake
# Writes the C++ table of the rasterised sprites (Content/Sprites/EmbeddedSprites.h): each manifest
# name with the bytes of its PNG, in the manifest's order.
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
file(WRITE ${OUTPUT}.tmp "// Written by cmake/EmbedSprites.cmake from ${MANIFEST}; do not edit.\n"
  "#include \"Content/Sprites/EmbeddedSprites.h\"\n\n"
  "namespace Content::Sprites {\nnamespace {\n\n${arrays}\n"
  "constexpr EmbeddedSprite Table[] = {\n${entries}};\n\n} // namespace\n\n"
  "std::span<const EmbeddedSprite> EmbeddedSprites() { return Table; }\n\n"
  "} // namespace Content::Sprites\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
