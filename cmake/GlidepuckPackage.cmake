# What a desktop installs besides the program and its data: the desktop entry,
# the AppStream entry, the manual page, the copyright and changelog under
# share/doc, and the
# Debian package CPack makes of it all (cpack -G DEB, or scripts/package).
include(GNUInstallDirs)

set(GLIDEPUCK_APP_ID "com.quillon.glidepuck")
# The day the version in project() was released (AppStream and the changelog).
set(GLIDEPUCK_RELEASE_DATE "2027-01-03")
set(GLIDEPUCK_HOMEPAGE "https://play.google.com/store/apps/details?id=${GLIDEPUCK_APP_ID}"
    CACHE STRING "The game's web page, named by the package and its AppStream entry")
# scripts/package makes the screenshots; they are published under this address.
set(GLIDEPUCK_SCREENSHOT_URL "https://quillon.example/glidepuck/screenshots/${PROJECT_VERSION}"
    CACHE STRING "Address the AppStream entry's screenshots are published under")
set(GLIDEPUCK_PACKAGE_MAINTAINER "Quillon <glidepuck@quillon.example>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

set(GLIDEPUCK_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(GLIDEPUCK_METAINFO "${CMAKE_BINARY_DIR}/packaging/${GLIDEPUCK_APP_ID}.metainfo.xml")

# glidepuck_install_package_files(): install rules of the desktop entry, the
# AppStream entry, the manual page, the copyright and the changelog (after
# the glidepuck target, whose --help the manual page is made from).
function(glidepuck_install_package_files)
  set(out "${CMAKE_BINARY_DIR}/packaging")
  configure_file("${GLIDEPUCK_PACKAGING_DIR}/${GLIDEPUCK_APP_ID}.metainfo.xml.in" "${GLIDEPUCK_METAINFO}" @ONLY)

  # The copyright names the game's licence (LICENSE) in Debian's format, where
  # each line of a licence text is indented and an empty one is " .".
  file(STRINGS "${CMAKE_SOURCE_DIR}/LICENSE" license_lines)
  set(GLIDEPUCK_LICENSE_TEXT "")
  foreach(line IN LISTS license_lines)
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND GLIDEPUCK_LICENSE_TEXT " ${line}\n")
  endforeach()
  string(STRIP "${GLIDEPUCK_LICENSE_TEXT}" GLIDEPUCK_LICENSE_TEXT)
  set(GLIDEPUCK_LICENSE_TEXT " ${GLIDEPUCK_LICENSE_TEXT}")
  configure_file("${GLIDEPUCK_PACKAGING_DIR}/copyright.in" "${out}/copyright" @ONLY)

  # The changelog's date in RFC 2822 at noon UTC of the release day.
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${GLIDEPUCK_RELEASE_DATE}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR month_index "${CMAKE_MATCH_2} - 1")
  list(GET months ${month_index} month)
  math(EXPR day "${CMAKE_MATCH_3}")
  # Zeller's rule for the weekday (0 is Saturday).
  set(y ${CMAKE_MATCH_1})
  math(EXPR m "${CMAKE_MATCH_2}")
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  set(weekdays Sat Sun Mon Tue Wed Thu Fri)
  list(GET weekdays ${weekday} weekday)
  set(GLIDEPUCK_RELEASE_DATE_RFC2822 "${weekday}, ${day} ${month} ${CMAKE_MATCH_1} 12:00:00 +0000")
  configure_file("${GLIDEPUCK_PACKAGING_DIR}/changelog.in" "${out}/changelog" @ONLY)
  add_custom_command(OUTPUT "${out}/changelog.gz"
                     COMMAND gzip -9nc "${out}/changelog" > "${out}/changelog.gz"
                     DEPENDS "${out}/changelog"
                     COMMENT "Compressing the changelog")
  add_custom_target(glidepuck_changelog ALL DEPENDS "${out}/changelog.gz")

  # The manual page, from the program's own --help.
  add_custom_command(OUTPUT "${out}/glidepuck.6.gz"
                     COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:glidepuck> -DVERSION=${PROJECT_VERSION}
                             -DDATE=${GLIDEPUCK_RELEASE_DATE} -DOUT=${out}/glidepuck.6
                             -P "${GLIDEPUCK_PACKAGING_DIR}/HelpToMan.cmake"
                     COMMAND gzip -9nf "${out}/glidepuck.6"
                     DEPENDS glidepuck "${GLIDEPUCK_PACKAGING_DIR}/HelpToMan.cmake"
                     COMMENT "Writing the manual page")
  add_custom_target(glidepuck_manual ALL DEPENDS "${out}/glidepuck.6.gz")
  install(FILES "${out}/glidepuck.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

  install(FILES "${GLIDEPUCK_PACKAGING_DIR}/${GLIDEPUCK_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${GLIDEPUCK_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  install(FILES "${out}/copyright" "${out}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/glidepuck")
  # The README and its pages, as the repository shows them.
  install(FILES "${CMAKE_SOURCE_DIR}/README.md" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/glidepuck")
  install(DIRECTORY "${CMAKE_SOURCE_DIR}/docs/" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/glidepuck/docs"
          FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
endfunction()

# The Debian package: cpack -G DEB in a build folder configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/package does it all).
set(CPACK_PACKAGE_NAME "glidepuck")
set(CPACK_PACKAGE_VENDOR "Quillon")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait air hockey on a glowing table")
set(CPACK_PACKAGE_CONTACT "${GLIDEPUCK_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GLIDEPUCK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "One glowing table fills a phone-shaped window: a puck under 2D physics and
two strikers. Play a friend on the same screen or the computer at three
difficulties, to a goal count you choose; wins and a daily bonus earn
diamonds that buy new strikers, pucks and tables. Played with the mouse, a
touch screen, the keyboard or game controllers.")
# The libraries the program links, found by dpkg-shlibdeps; SDL_mixer is
# loaded when the sound device opens, which every windowed run does, so it is
# named here; libcurl is loaded only by the first web request (the online
# clock), so it is a recommendation.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4")
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")
# The Debian layout (packaging/DebianLayout.cmake): the program in /usr/games,
# and the fonts and their licences as links to the font packages' files
# (relative, from share/glidepuck/fonts/, as Debian asks of links in /usr).
set(CPACK_PRE_BUILD_SCRIPTS "${GLIDEPUCK_PACKAGING_DIR}/DebianLayout.cmake")
set(CPACK_GLIDEPUCK_FONT_LINKS "")
foreach(font IN LISTS GLIDEPUCK_FONT_FILES)
  get_filename_component(name "${font}" NAME)
  list(APPEND CPACK_GLIDEPUCK_FONT_LINKS "${name}|../../fonts/${font}")
endforeach()
foreach(package IN LISTS GLIDEPUCK_FONT_PACKAGES)
  list(APPEND CPACK_GLIDEPUCK_FONT_LINKS "${package}.copyright|../../doc/${package}/copyright")
endforeach()
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0;${GLIDEPUCK_FONT_PACKAGES}")
include(CPack)
