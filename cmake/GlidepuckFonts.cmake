# The game's font files (the roles' files of engine/ui/src/FontRegistry.cpp),
# from their Debian packages. An installation carries its own copies in its
# data folder's fonts/, where the game looks first, so a moved installation
# draws the same type on a machine without the packages.
set(GLIDEPUCK_FONT_FILES
    opentype/bebas-neue/BebasNeue-Bold.otf      # fonts-bebas-neue
    truetype/comfortaa/Comfortaa-Bold.ttf       # fonts-comfortaa
    truetype/comfortaa/Comfortaa-Regular.ttf    # fonts-comfortaa
    truetype/dejavu/DejaVuSans-Bold.ttf)        # fonts-dejavu-core
set(GLIDEPUCK_FONT_PACKAGES fonts-bebas-neue fonts-comfortaa fonts-dejavu-core)
set(GLIDEPUCK_FONT_ROOT "/usr/share/fonts" CACHE PATH "Where the system's font packages install their files")
set(GLIDEPUCK_FONT_DOC_ROOT "/usr/share/doc" CACHE PATH "Where the system's font packages install their copyright files")

# glidepuck_install_fonts(<destination>): installs every font file found into
# <destination>, and beside them each font package's copyright file (its
# licence's full text) as <package>.copyright.
function(glidepuck_install_fonts destination)
  foreach(font IN LISTS GLIDEPUCK_FONT_FILES)
    set(path "${GLIDEPUCK_FONT_ROOT}/${font}")
    if(EXISTS "${path}")
      install(FILES "${path}" DESTINATION "${destination}")
    else()
      message(WARNING "The font ${path} is missing (scripts/setup installs it); an installation will draw its text in a fallback face.")
    endif()
  endforeach()
  foreach(package IN LISTS GLIDEPUCK_FONT_PACKAGES)
    set(path "${GLIDEPUCK_FONT_DOC_ROOT}/${package}/copyright")
    if(EXISTS "${path}")
      install(FILES "${path}" DESTINATION "${destination}" RENAME "${package}.copyright")
    else()
      message(WARNING "The licence of ${package}'s fonts (${path}) is missing (scripts/setup installs the package); "
                      "an installation would copy its fonts without it.")
    endif()
  endforeach()
endfunction()
