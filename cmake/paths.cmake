# Where the installed programs find their data. The install prefix is compiled
# into one generated header, install_paths.h; a build tree mirrors the folder
# beside its programs as a link to the sources, so a program run from the build
# tree reads the pages it was built with and never an older installed copy.
include(GNUInstallDirs)
set(GYRELLES_HELP_DIR ${CMAKE_INSTALL_DATADIR}/gyrelles/help)
set(GYRELLES_FULL_HELP_DIR ${CMAKE_INSTALL_FULL_DATADIR}/gyrelles/help)
# Only the front ends (the library frontend) and their tests include it.
set(GYRELLES_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/install_paths.h.in ${GYRELLES_GENERATED_DIR}/install_paths.h @ONLY)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share/gyrelles)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/resources/help ${CMAKE_BINARY_DIR}/share/gyrelles/help SYMBOLIC)
