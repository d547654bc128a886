# Where the program finds its assets, and how the build tree's programs find
# them the way an installed one does.
include(GNUInstallDirs)

# The installed data folder, and its place relative to the installed program
# (given to the engine as ENGINE_DATA_FROM_BINARY, so a moved installation still works).
set(GLIDEPUCK_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/glidepuck")
file(RELATIVE_PATH ENGINE_DATA_FROM_BINARY "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${GLIDEPUCK_INSTALL_DATADIR}")

# glidepuck_assets_beside(<dir>): <dir>/assets links to the source tree's
# assets/, so a program built into <dir> finds them next to itself.
function(glidepuck_assets_beside dir)
  file(MAKE_DIRECTORY "${dir}")
  if(IS_SYMLINK "${dir}/assets")
    file(REMOVE "${dir}/assets")
  endif()
  if(NOT EXISTS "${dir}/assets")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${dir}/assets" SYMBOLIC)
  endif()
endfunction()
