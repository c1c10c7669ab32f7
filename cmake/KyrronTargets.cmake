# Shared compile settings and the one-library-per-folder helper.

add_library(kyrron_options INTERFACE)
target_compile_options(kyrron_options INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 reports false -Wrestrict overlaps inside std::string at -O2/-O3 (its bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(kyrron_options INTERFACE -Wno-restrict)
endif()
# A member hidden by a local or a parameter reads like the member and is not; GCC's form of the
# warning also flags every constructor parameter named after its field, so clang's alone is kept.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(kyrron_options INTERFACE -Wshadow)
endif()
if(KYRRON_WERROR)
  target_compile_options(kyrron_options INTERFACE -Werror)
endif()
if(KYRRON_SANITIZE)
  target_compile_options(kyrron_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(kyrron_options INTERFACE -fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  # The browser build packs the content folder into its file system there (cmake/WebBuild.cmake).
  target_compile_definitions(kyrron_options INTERFACE KYRRON_SOURCE_CONTENT_DIR="/content")
else()
  target_compile_definitions(kyrron_options INTERFACE KYRRON_SOURCE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
endif()

# kyrron_folder_library(<target> DEPS <targets...>): every .cpp below the calling folder
# becomes one static library; headers are included relative to the project root.
function(kyrron_folder_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  kyrron_pick_sources(sources)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC kyrron_options ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE kyrron_options ${ARG_DEPS})
  endif()
endfunction()

# kyrron_pick_sources(<list variable>): X.web.cpp is the browser build's form of X.cpp. The browser
# build compiles it in place of X.cpp; a native build leaves every .web.cpp out.
function(kyrron_pick_sources var)
  set(picked "")
  foreach(source IN LISTS ${var})
    if(source MATCHES "\\.web\\.cpp$")
      if(EMSCRIPTEN)
        list(APPEND picked "${source}")
      endif()
    else()
      string(REGEX REPLACE "\\.cpp$" ".web.cpp" browser_form "${source}")
      if(NOT (EMSCRIPTEN AND EXISTS "${browser_form}"))
        list(APPEND picked "${source}")
      endif()
    endif()
  endforeach()
  set(${var} "${picked}" PARENT_SCOPE)
endfunction()
