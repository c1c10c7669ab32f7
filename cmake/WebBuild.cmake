# The browser build: its libraries, under the same target names as the native ones: the C libraries
# from the folder scripts/web-deps builds (KYRRON_WEB_PREFIX), the header-only ones straight from
# Debian's -dev packages. Nothing is compiled for threads: a page with threads needs cross-origin
# isolation, which a plain static host does not give, so the game runs on the page's one thread.
if(NOT KYRRON_WEB_PREFIX OR NOT EXISTS "${KYRRON_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "KYRRON_WEB_PREFIX must name the folder scripts/web-deps prints (scripts/web sets it)")
endif()
# Routines hand over to each other by symmetric transfer, which is a tail call; content and
# start-up errors are exceptions the game catches.
target_compile_options(kyrron_options INTERFACE -mtail-call -fwasm-exceptions)
target_link_options(kyrron_options INTERFACE -mtail-call -fwasm-exceptions)
# EM_ASM names its arguments $0, $1, ...; the browser's standard library keeps coroutines in
# <experimental/coroutine>, which its compiler still accepts.
target_compile_options(kyrron_options INTERFACE -Wno-dollar-in-identifier-extension
                                                -Wno-gnu-zero-variadic-macro-arguments
                                                -Wno-deprecated-experimental-coroutine)

# Only these folders of the native /usr/include: the rest of it is the native system's.
set(web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(library nlohmann fmt glm fast_float)
  file(CREATE_LINK "/usr/include/${library}" "${web_headers}/${library}" SYMBOLIC)
endforeach()

function(kyrron_web_library target)
  cmake_parse_arguments(ARG "" "" "ARCHIVES;DEPS;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives "")
  foreach(archive IN LISTS ARG_ARCHIVES)
    list(APPEND archives "${KYRRON_WEB_PREFIX}/lib/lib${archive}.a")
  endforeach()
  target_include_directories(${target} SYSTEM INTERFACE "${KYRRON_WEB_PREFIX}/include"
                                                        "${KYRRON_WEB_PREFIX}/include/SDL2" "${web_headers}")
  target_link_libraries(${target} INTERFACE ${archives} ${ARG_DEPS})
  target_compile_definitions(${target} INTERFACE ${ARG_DEFINES})
endfunction()

kyrron_web_library(SDL2::SDL2 ARCHIVES SDL2)
kyrron_web_library(SDL2_image::SDL2_image ARCHIVES SDL2_image DEPS SDL2::SDL2)
kyrron_web_library(SDL2_ttf::SDL2_ttf ARCHIVES SDL2_ttf freetype DEPS SDL2::SDL2)
kyrron_web_library(SDL2_mixer::SDL2_mixer ARCHIVES SDL2_mixer DEPS SDL2::SDL2)
kyrron_web_library(SQLite::SQLite3 ARCHIVES sqlite3)
kyrron_web_library(PkgConfig::GMP ARCHIVES gmpxx gmp)
kyrron_web_library(PkgConfig::VORBISFILE ARCHIVES vorbisfile vorbis ogg)
kyrron_web_library(nlohmann_json::nlohmann_json)
kyrron_web_library(glm::glm)
kyrron_web_library(fmt::fmt DEFINES FMT_HEADER_ONLY)
kyrron_web_library(Threads::Threads)
# The browser's fetch does the transfers (platform/web/WebTransport.web.cpp).
kyrron_web_library(CURL::libcurl)

# kyrron_web_font(<target> <variable>): the game's font cut to the characters it writes (Latin with
# its punctuation), a tenth of the whole font's download; sets <variable> to the file.
function(kyrron_web_font target variable)
  find_program(KYRRON_PYFTSUBSET pyftsubset)
  if(NOT KYRRON_PYFTSUBSET)
    message(FATAL_ERROR "pyftsubset (Debian package fonttools) cuts the browser build's font: run scripts/setup --web")
  endif()
  set(source "${PROJECT_SOURCE_DIR}/content/fonts/DejaVuSans.ttf")
  set(font "${CMAKE_BINARY_DIR}/web-font/DejaVuSans.ttf")
  add_custom_command(OUTPUT "${font}"
                     COMMAND "${KYRRON_PYFTSUBSET}" "${source}" "--output-file=${font}" "--layout-features=*"
                             "--unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2212"
                     DEPENDS "${source}"
                     COMMENT "Cutting the font to the characters the game writes"
                     VERBATIM)
  add_custom_target(${target}_font DEPENDS "${font}")
  add_dependencies(${target} ${target}_font)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${font}")
  set(${variable} "${font}" PARENT_SCOPE)
endfunction()

# kyrron_web_pictures(<target> <variable>): the content's PNG pictures, stored again by optipng
# (the same pixels, a third smaller); sets <variable> to the folder that mirrors content/.
function(kyrron_web_pictures target variable)
  find_program(KYRRON_OPTIPNG optipng)
  if(NOT KYRRON_OPTIPNG)
    message(FATAL_ERROR "optipng (Debian package optipng) packs the browser build's pictures: run scripts/setup --web")
  endif()
  set(folder "${CMAKE_BINARY_DIR}/web-pictures")
  file(GLOB_RECURSE pictures CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/content" "${PROJECT_SOURCE_DIR}/content/*.png")
  set(packed "")
  foreach(picture IN LISTS pictures)
    get_filename_component(subfolder "${folder}/${picture}" DIRECTORY)
    add_custom_command(OUTPUT "${folder}/${picture}"
                       COMMAND "${CMAKE_COMMAND}" -E make_directory "${subfolder}"
                       COMMAND "${KYRRON_OPTIPNG}" -quiet -o2 -clobber -out "${folder}/${picture}"
                               "${PROJECT_SOURCE_DIR}/content/${picture}"
                       DEPENDS "${PROJECT_SOURCE_DIR}/content/${picture}"
                       VERBATIM)
    list(APPEND packed "${folder}/${picture}")
  endforeach()
  add_custom_target(${target}_pictures DEPENDS ${packed})
  add_dependencies(${target} ${target}_pictures)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed})
  set(${variable} "${folder}" PARENT_SCOPE)
endfunction()

# kyrron_web_page(<target>): links the game as the page web/shell.html loads, with the content
# packed beside it (the font and pictures made smaller, less the art's sources: the game reads
# their pictures) and the data folder kept in the browser's IndexedDB.
function(kyrron_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                                             RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
  set(shell "${PROJECT_SOURCE_DIR}/web/shell.html")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${shell}")
  # X.web.js holds the JavaScript half of X.web.cpp.
  file(GLOB_RECURSE javascript CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/*.web.js")
  foreach(library IN LISTS javascript)
    target_link_options(${target} PRIVATE "--js-library=${library}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${library}")
  endforeach()
  kyrron_web_font(${target} font)
  kyrron_web_pictures(${target} pictures)
  target_link_options(${target} PRIVATE
    "--shell-file=${shell}" "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
    "--preload-file=${KYRRON_ART_DIR}@/art" "SHELL:--exclude-file *.svg"
    "SHELL:--exclude-file */content/fonts/DejaVuSans.ttf" "--preload-file=${font}@/content/fonts/DejaVuSans.ttf"
    "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/*.png" "--preload-file=${pictures}@/content"
    -lidbfs.js -sFETCH=1 -sINITIAL_MEMORY=128MB
    -sENVIRONMENT=web -sMINIFY_HTML=0 -sEXIT_RUNTIME=0
    "-sEXPORTED_FUNCTIONS=[_main]" "-sEXPORTED_RUNTIME_METHODS=[ccall]"
    # SDL's audio calls these from its JavaScript (the first resumes the audio on the first
    # gesture); read from a file, as their names start with "$".
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json")
  # The app around the page: icons, manifest, and the service worker that lists every file.
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND python3 "${PROJECT_SOURCE_DIR}/web/site_files.py" "${CMAKE_BINARY_DIR}/site"
                             "${PROJECT_SOURCE_DIR}/content/art/logo.svg"
                     VERBATIM)
endfunction()
