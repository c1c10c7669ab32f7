# The screens' art: every SVG under content/art is rendered at build time, at the size the SVG
# gives, to <build>/art/<name>.png, where the game reads it (KYRRON_BUILT_ART_DIR). Designers edit
# the SVG files; the pictures are never committed.
find_program(KYRRON_RSVG_CONVERT rsvg-convert)
if(NOT KYRRON_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) renders the art in content/art: run scripts/setup")
endif()

set(KYRRON_ART_DIR "${PROJECT_BINARY_DIR}/art")
file(MAKE_DIRECTORY "${KYRRON_ART_DIR}")
if(EMSCRIPTEN)
  # The browser build packs the folder into its file system there (cmake/WebBuild.cmake).
  target_compile_definitions(kyrron_options INTERFACE KYRRON_BUILT_ART_DIR="/art")
else()
  target_compile_definitions(kyrron_options INTERFACE KYRRON_BUILT_ART_DIR="${KYRRON_ART_DIR}")
endif()

file(GLOB art_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/art/*.svg")
set(art_pictures "")
foreach(svg ${art_sources})
  get_filename_component(stem "${svg}" NAME_WE)
  set(png "${KYRRON_ART_DIR}/${stem}.png")
  add_custom_command(OUTPUT "${png}"
                     COMMAND "${KYRRON_RSVG_CONVERT}" --format=png --output "${png}" "${svg}"
                     DEPENDS "${svg}"
                     COMMENT "Rendering art/${stem}.png"
                     VERBATIM)
  list(APPEND art_pictures "${png}")
endforeach()
add_custom_target(kyrron_art ALL DEPENDS ${art_pictures})
