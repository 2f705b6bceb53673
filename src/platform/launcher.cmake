# Starting other programs and opening web addresses.
target_sources(wendora_platform PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Launcher.cpp ${CMAKE_CURRENT_LIST_DIR}/Launcher.h)
