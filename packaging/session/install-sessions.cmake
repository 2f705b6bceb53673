# Writes the login screen's session entries, which start the session script by
# its full path. Run at install time, when the program folder is known; set
# before: session_sources, session_program_dir, session_data_dir.
set(session_script "${session_program_dir}/wendora-session")
foreach(entry xsessions/wendora-explorer wayland-sessions/wendora-explorer-wayland)
    get_filename_component(name "${entry}" NAME)
    set(file "$ENV{DESTDIR}${session_data_dir}/${entry}.desktop")
    message(STATUS "Installing: ${file}")
    configure_file("${session_sources}/${name}.desktop.in" "${file}" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${file}")
endforeach()
