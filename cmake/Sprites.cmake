# tankdice_sprites(<target> <manifest>)
# Rasterises the SVG sprites listed in <manifest> (lines "name;file;width;height", files relative
# to the manifest's folder, '#' starts a comment) with rsvg-convert at build time, and compiles the
# PNGs into <target> as a table by name (cmake/EmbedSprites.cmake writes it). rsvg-convert comes
# from Debian's librsvg2-bin, which scripts/install-deps.sh installs.
function(tankdice_sprites target manifest)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  get_filename_component(source_dir ${manifest} DIRECTORY)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/sprites)
  file(STRINGS ${manifest} lines REGEX "^[^#].*;")
  set(pngs "")
  foreach(line IN LISTS lines)
    # Split by hand: the name may hold spaces, never semicolons.
    string(REGEX MATCH "^([^;]+);([^;]+);([0-9]+);([0-9]+)$" matched "${line}")
    if(NOT matched)
      message(FATAL_ERROR "${manifest}: bad sprite line \"${line}\" (want name;file;width;height)")
    endif()
    set(file ${CMAKE_MATCH_2})
    set(width ${CMAKE_MATCH_3})
    set(height ${CMAKE_MATCH_4})
    string(REGEX REPLACE "\\.svg$" ".png" png_name ${file})
    set(png ${out_dir}/${png_name})
    get_filename_component(png_dir ${png} DIRECTORY)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
      COMMAND ${RSVG_CONVERT} --width=${width} --height=${height} --format=png --output=${png} ${source_dir}/${file}
      DEPENDS ${source_dir}/${file}
      COMMENT "Rasterising sprite ${file}"
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/EmbeddedSprites.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DPNG_DIR=${out_dir} -DOUTPUT=${generated}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedSprites.cmake
    DEPENDS ${pngs} ${manifest} ${CMAKE_SOURCE_DIR}/cmake/EmbedSprites.cmake
    COMMENT "Embedding the rasterised sprites"
    VERBATIM)
  target_sources(${target} PRIVATE ${generated})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
endfunction()
