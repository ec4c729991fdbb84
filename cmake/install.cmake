# Install rules: `cmake --install` (and `make install PREFIX=... DESTDIR=...`)
# puts the two programs, their manual pages, the screen lockers' entries and the
# help pages where their users look for them. Paths come from GNUInstallDirs.
foreach(program gyr gyrelles)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/docs/gyr.6 ${PROJECT_SOURCE_DIR}/docs/gyrelles.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# xscreensaver reads its settings pages from this folder; MATE's and Xfce's
# screen savers read their entries from applications/screensavers.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/gyrelles.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/gyrelles.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)

# MATE's screen saver runs a theme's command only from the folders of
# xscreensaver's hacks (it sets PATH to them), and xscreensaver looks there
# too: a link there to the installed gyrelles lets the entry above name it.
file(RELATIVE_PATH GYRELLES_HACK_TO_PROGRAM ${CMAKE_INSTALL_FULL_LIBEXECDIR}/xscreensaver
     ${CMAKE_INSTALL_FULL_BINDIR}/gyrelles)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install/hacks)
file(CREATE_LINK ${GYRELLES_HACK_TO_PROGRAM} ${CMAKE_BINARY_DIR}/install/hacks/gyrelles SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install/hacks/gyrelles DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)

# xsecurelock finds a saver named without a slash among its own helpers in
# libexec/xsecurelock. The module runs the gyrelles of its own tree, found by
# the path from its folder to the programs' folder, so that the build tree's
# copy runs the build's gyrelles and an installed copy the installed one.
set(GYRELLES_MODULE_TO_BINDIR .)
configure_file(${PROJECT_SOURCE_DIR}/packaging/saver_gyrelles.in ${CMAKE_BINARY_DIR}/saver_gyrelles @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(RELATIVE_PATH GYRELLES_MODULE_TO_BINDIR ${CMAKE_INSTALL_FULL_LIBEXECDIR}/xsecurelock ${CMAKE_INSTALL_FULL_BINDIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/saver_gyrelles.in ${CMAKE_BINARY_DIR}/install/saver_gyrelles @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/saver_gyrelles DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/xsecurelock)

# The help pages that the password dialog opens: whatever src/resources/help
# holds when installing, nothing while it does not exist. The programs look for
# them at GYRELLES_HELP_DIR (see paths.cmake).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/resources/help/ DESTINATION ${GYRELLES_HELP_DIR} OPTIONAL)
