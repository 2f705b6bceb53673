# The child's login sessions, started through the session script in the staged
# program folder as an ordinary account, on an X server of their own.
foreach(session wayland x11)
    add_test(NAME session_${session}
             COMMAND "${CMAKE_CURRENT_LIST_DIR}/check-sessions.sh" ${session} "${WENDORA_PROGRAM_DIR}"
                     "$<TARGET_FILE:wendora_create_config>" "${CMAKE_BINARY_DIR}/screenshots")
    set_tests_properties(session_${session} PROPERTIES RUN_SERIAL TRUE SKIP_RETURN_CODE 77
                                                   LABELS script)
endforeach()
