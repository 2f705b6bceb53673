# The child's kiosk sessions: the session script, installed in the program
# folder (and staged in the build's program folder for the tests), and the login
# screen's two entries for it, X11 and Wayland.
set(session_sources "${CMAKE_CURRENT_LIST_DIR}")
configure_file("${session_sources}/wendora-session" "${WENDORA_PROGRAM_DIR}/wendora-session" COPYONLY)
install(PROGRAMS "${session_sources}/wendora-session" DESTINATION . COMPONENT program)
install(CODE "
    set(session_sources \"${session_sources}\")
    set(session_program_dir \"\${CMAKE_INSTALL_PREFIX}\")
    set(session_data_dir \"${WENDORA_SYSTEM_PREFIX}/share\")" COMPONENT program)
install(SCRIPT "${session_sources}/install-sessions.cmake" COMPONENT program)
