# Run by CPack on the staged package (CPACK_PRE_BUILD_SCRIPTS): Debian keeps
# games' programs in /usr/games, while a plain cmake --install puts the
# program in <prefix>/bin. The program finds its data relative to itself
# (../share/glidepuck), which holds from either folder. The menu entry then
# names the program by its full path, since not every session's PATH holds
# /usr/games.
set(stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(desktop "${stage}/share/applications/com.quillon.glidepuck.desktop")
foreach(file "${stage}/bin/glidepuck" "${desktop}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "The staged package has no ${file}")
  endif()
endforeach()
file(MAKE_DIRECTORY "${stage}/games")
file(RENAME "${stage}/bin/glidepuck" "${stage}/games/glidepuck")
file(GLOB rest "${stage}/bin/*")
if(NOT rest)
  file(REMOVE_RECURSE "${stage}/bin")
endif()
file(READ "${desktop}" entry)
string(REGEX REPLACE "\nExec=glidepuck" "\nExec=${CPACK_PACKAGING_INSTALL_PREFIX}/games/glidepuck" entry "${entry}")
file(WRITE "${desktop}" "${entry}")
