# The child's kiosk sessions: the session script, installed in the program
# folder (and staged in the build's program folder for the tests), and the login
# screen's two entries for it, X11 and Wayland, in the data folder's
# xsessions/ and wayland-sessions/ (cmake/WendoraInstallDirs.cmake).
set(session_sources "${CMAKE_CURRENT_LIST_DIR}")
configure_file("${session_sources}/wendora-session" "${WENDORA_PROGRAM_DIR}/wendora-session" COPYONLY)
install(PROGRAMS "${session_sources}/wendora-session" DESTINATION "\${WENDORA_PROGRAMDIR}"
        COMPONENT program)
install(CODE "set(session_sources \"${session_sources}\")" COMPONENT program)
install(SCRIPT "${session_sources}/install-sessions.cmake" COMPONENT program)
