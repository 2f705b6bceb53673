# The local HTTP server and the blocking helpers of the browser tests.
target_sources(wendora_testsupport PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LocalHttpServer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalHttpServer.h)
# Stand-ins for the desktop's opener, for tests that nothing is handed to it.
target_sources(wendora_testsupport PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StandInOpener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StandInOpener.h)
