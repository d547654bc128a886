# The game's font files (the roles' files of engine/ui/src/FontRegistry.cpp),
# from their Debian packages. An installation carries its own copies in its
# data folder's fonts/, where the game looks first, so a moved installation
# draws the same type on a machine without the packages.
set(GLIDEPUCK_FONT_FILES
    opentype/bebas-neue/BebasNeue-Bold.otf      # fonts-bebas-neue
    truetype/comfortaa/Comfortaa-Bold.ttf       # fonts-comfortaa
    truetype/comfortaa/Comfortaa-Regular.ttf    # fonts-comfortaa
    truetype/dejavu/DejaVuSans-Bold.ttf)        # fonts-dejavu-core
set(GLIDEPUCK_FONT_ROOT "/usr/share/fonts" CACHE PATH "Where the system's font packages install their files")

# glidepuck_install_fonts(<destination>): installs every font file found into <destination>.
function(glidepuck_install_fonts destination)
  foreach(font IN LISTS GLIDEPUCK_FONT_FILES)
    set(path "${GLIDEPUCK_FONT_ROOT}/${font}")
    if(EXISTS "${path}")
      install(FILES "${path}" DESTINATION "${destination}")
    else()
      message(WARNING "The font ${path} is missing (scripts/setup installs it); an installation will draw its text in a fallback face.")
    endif()
  endforeach()
endfunction()
