# Writes the login screen's session entries, which start the session script by
# its full path. Run at install time, when the prefix given to cmake --install
# is known; session_sources is set before.
include("${session_sources}/../desktop-exec.cmake")
desktop_exec(session_script "${WENDORA_PREFIX}/${WENDORA_PROGRAMDIR}/wendora-session")
foreach(entry xsessions/wendora-explorer wayland-sessions/wendora-explorer-wayland)
    get_filename_component(name "${entry}" NAME)
    set(file "$ENV{DESTDIR}${WENDORA_PREFIX}/${WENDORA_DATADIR}/${entry}.desktop")
    message(STATUS "Installing: ${file}")
    configure_file("${session_sources}/${name}.desktop.in" "${file}" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${file}")
endforeach()
