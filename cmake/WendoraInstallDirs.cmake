# Where an installation puts its files: every folder is relative to the install
# prefix (GNUInstallDirs), so that `cmake --install --prefix DIR` and DESTDIR hold
# for every file. The Debian package has a layout of its own, installed from the
# root: cpack sets WENDORA_INSTALL_LAYOUT=debian (packaging/cpack-layout.cmake).
# The install steps read the folders chosen from the names WENDORA_PROGRAMDIR,
# WENDORA_BINDIR, WENDORA_DATADIR and WENDORA_DOCDIR (write them as
# "\${WENDORA_DATADIR}/..." in a DESTINATION).
include(GNUInstallDirs)
set(WENDORA_INSTALL_PROGRAMDIR "${CMAKE_INSTALL_LIBDIR}/wendora-explorer" CACHE PATH
    "The program folder (WendoraExplorer, Help.exe, html/, images/, config.dat)")
foreach(dir WENDORA_INSTALL_PROGRAMDIR CMAKE_INSTALL_BINDIR CMAKE_INSTALL_DATADIR CMAKE_INSTALL_DATAROOTDIR)
    if(IS_ABSOLUTE "${${dir}}")
        message(FATAL_ERROR "${dir} must be relative to the install prefix: ${${dir}}")
    endif()
endforeach()

# The Debian package's program folder, below the root.
set(WENDORA_DEBIAN_PROGRAMDIR "opt/wendora-explorer")

configure_file("${CMAKE_CURRENT_LIST_DIR}/install-layout.cmake.in" install-layout.cmake @ONLY)
install(SCRIPT "${CMAKE_CURRENT_BINARY_DIR}/install-layout.cmake" ALL_COMPONENTS)
