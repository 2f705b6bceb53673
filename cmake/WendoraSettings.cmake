# One interface target carries the settings every target of the project shares.
add_library(wendora_settings INTERFACE)
target_compile_options(wendora_settings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                  -Wnon-virtual-dtor -Wcast-align -Wunused)
if(WENDORA_WERROR)
    target_compile_options(wendora_settings INTERFACE -Werror)
endif()
target_compile_definitions(wendora_settings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CONTEXTLESS_CONNECT
    WENDORA_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    WENDORA_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    WENDORA_VERSION_REVISION=${PROJECT_VERSION_PATCH})
target_include_directories(wendora_settings INTERFACE "${PROJECT_SOURCE_DIR}/src")

# wendora_add_test(<name> SOURCES ... [LIBS ...] [CORE] [WEBENGINE] [XSERVER])
# One QtTest executable, registered with CTest. CORE tests link the core layer
# alone; the others the whole program. Widget tests run on the offscreen
# platform; WEBENGINE tests run one at a time; XSERVER tests get their own Xvfb.
function(wendora_add_test name)
    cmake_parse_arguments(T "CORE;WEBENGINE;XSERVER" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    if(T_CORE)
        set(support wendora_testsupport_core)
    else()
        set(support wendora_testsupport)
    endif()
    target_link_libraries(${name} PRIVATE wendora_settings ${support} Qt6::Test ${T_LIBS})
    set(env "QTWEBENGINE_DISABLE_SANDBOX=1"
            "WENDORA_TEST_DATA=${PROJECT_SOURCE_DIR}"
            "WENDORA_PROGRAM_DIR=${WENDORA_PROGRAM_DIR}")
    if(T_XSERVER)
        find_program(XVFB_RUN xvfb-run REQUIRED)
        add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                                      $<TARGET_FILE:${name}>)
        list(APPEND env "QT_QPA_PLATFORM=xcb")
    else()
        add_test(NAME ${name} COMMAND ${name})
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    if(T_WEBENGINE OR T_XSERVER)
        set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
    # ctest -L / -LE choose by them.
    if(T_WEBENGINE)
        set_property(TEST ${name} APPEND PROPERTY LABELS webengine)
    endif()
    if(T_XSERVER)
        set_property(TEST ${name} APPEND PROPERTY LABELS xserver)
    endif()
endfunction()
