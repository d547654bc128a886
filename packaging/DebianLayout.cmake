# Run by CPack on the staged Debian package (CPACK_PRE_BUILD_SCRIPTS), where a
# plain cmake --install's layout becomes a Debian one:
# - the program moves to /usr/games, where Debian keeps games' programs, and
#   the menu entry names it by that path, since not every session's PATH holds
#   /usr/games; the program finds its data relative to itself
#   (../share/glidepuck), which holds from either folder;
# - the copied fonts and their licences become links to the files of the font
#   packages the package depends on (CPACK_DEBIAN_PACKAGE_DEPENDS), so the
#   system keeps one copy of each and its updates reach the game.
# CPACK_GLIDEPUCK_FONT_LINKS holds "<file in fonts/>|<target>" pairs.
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

foreach(pair IN LISTS CPACK_GLIDEPUCK_FONT_LINKS)
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 target)
  set(file "${stage}/share/glidepuck/fonts/${name}")
  if(EXISTS "${file}")
    file(REMOVE "${file}")
    file(CREATE_LINK "${target}" "${file}" SYMBOLIC)
  endif()
endforeach()
