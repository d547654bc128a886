# The program as a page (included from app/ for the web build): glidepuck.js,
# .wasm and .data (the designer data and the fonts, preloaded into the page's
# file system where the program looks: /assets and /assets/fonts) beside the
# page itself, all in GLIDEPUCK_WEB_OUTPUT.
set_target_properties(glidepuck PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${GLIDEPUCK_WEB_OUTPUT}")

set(web_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font IN LISTS GLIDEPUCK_FONT_FILES)
  set(path "${GLIDEPUCK_FONT_ROOT}/${font}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "The font ${path} is missing (scripts/setup installs it); the page preloads it")
  endif()
  get_filename_component(name "${font}" NAME)
  list(APPEND web_preload "SHELL:--preload-file ${path}@/assets/fonts/${name}")
endforeach()

file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/web-library-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(glidepuck PRIVATE
  ${web_preload}
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1
  # Web requests go through the browser's fetch (engine/net's web backend).
  -sFETCH=1
  # The page writes the script and reads screenshots through FS, holds the
  # start until the script is fetched, and asks the game (engine/script's
  # PageBridge) through ccall.
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall
  # SDL's audio calls these from its JavaScript; the list is a file so that no
  # shell or ninja takes their '$' for its own.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/web-library-functions.json"
  -sMIN_WEBGL_VERSION=1)
# The designer data and fonts are read at link time into the .data file.
file(GLOB web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET glidepuck APPEND PROPERTY LINK_DEPENDS ${web_assets})

# The page around the program.
foreach(page index.html page.js)
  configure_file("${CMAKE_SOURCE_DIR}/web/${page}" "${GLIDEPUCK_WEB_OUTPUT}/${page}" COPYONLY)
endforeach()
