# The user's desktop (task bar, desktop window, task-switch keys): the interface
# with its do-nothing implementation, and the X11 one through Xlib.
target_sources(wendora_platform PRIVATE
    Desktop.cpp Desktop.h
    DesktopX11.cpp DesktopX11.h)
