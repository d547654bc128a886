# The web build, chosen by emscripten's toolchain (scripts/web configures it):
# the libraries come from GLIDEPUCK_WEB_DEPS (built by scripts/web from Debian's
# source packages), the compiler gets what clang 14's library lacks, and the
# program is linked into GLIDEPUCK_WEB_OUTPUT as the page's .js, .wasm and .data.

set(GLIDEPUCK_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH
    "The web build's libraries (scripts/web builds them and links this folder)")
set(GLIDEPUCK_WEB_OUTPUT "${CMAKE_BINARY_DIR}/web" CACHE PATH "Where the web build puts the page and the game")
if(NOT EXISTS "${GLIDEPUCK_WEB_DEPS}/include/SDL2/SDL.h")
  message(FATAL_ERROR "The web build's libraries are not in ${GLIDEPUCK_WEB_DEPS}: build with scripts/web")
endif()
get_filename_component(GLIDEPUCK_WEB_DEPS "${GLIDEPUCK_WEB_DEPS}" REALPATH)
# Ahead of emscripten's own sysroot, whose SDL2 package would ask for its download-only port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${GLIDEPUCK_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${GLIDEPUCK_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${GLIDEPUCK_WEB_DEPS}/lib/pkgconfig")
set(IMGUI_BACKENDS_SOURCE_DIR "${GLIDEPUCK_WEB_DEPS}/share/imgui/backends" CACHE PATH "" FORCE)
set(IMGUI_BACKENDS_INCLUDE_DIR "${GLIDEPUCK_WEB_DEPS}/include/imgui/backends" CACHE PATH "" FORCE)

# Every throw would abort without -fexceptions. Clang 14's library has the
# coroutines only under std::experimental (see web/include/coroutine).
add_compile_options(-fexceptions $<$<COMPILE_LANGUAGE:CXX>:-fcoroutines-ts> -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/include")

# The web requests' header only (libcurl is never loaded on the web): the
# machine's <curl/*.h>, which describe wasm32 as well, seen through a folder
# of their own so no other host header is in reach.
find_path(GLIDEPUCK_HOST_CURL_HEADERS curl/curl.h PATHS /usr/include/${CMAKE_LIBRARY_ARCHITECTURE}
          /usr/include/x86_64-linux-gnu /usr/include/aarch64-linux-gnu /usr/include NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT GLIDEPUCK_HOST_CURL_HEADERS)
  message(FATAL_ERROR "The web build needs libcurl's headers (libcurl4-openssl-dev; scripts/setup installs it)")
endif()
set(CURL_INCLUDE_DIRS "${CMAKE_BINARY_DIR}/curl-headers")
file(MAKE_DIRECTORY "${CURL_INCLUDE_DIRS}")
file(CREATE_LINK "${GLIDEPUCK_HOST_CURL_HEADERS}/curl" "${CURL_INCLUDE_DIRS}/curl" SYMBOLIC)

# After the libraries are found: their static builds under the names the
# desktop's packages give them (SDL2::SDL2 and not SDL2::SDL2-static, ...).
function(glidepuck_web_library_names)
  foreach(name SDL2 SDL2_ttf SDL2_image SDL2_mixer)
    if(NOT TARGET ${name}::${name} AND TARGET ${name}::${name}-static)
      add_library(${name}::${name} INTERFACE IMPORTED GLOBAL)
      target_link_libraries(${name}::${name} INTERFACE ${name}::${name}-static)
    endif()
  endforeach()
endfunction()

# emscripten's JavaScript optimizer needs Debian's node modules (acorn), which
# a node from elsewhere does not look in.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "NODE_PATH=/usr/share/nodejs:$ENV{NODE_PATH}")
