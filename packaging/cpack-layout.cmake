# Read by cpack before it installs: the Debian package's own layout
# (cmake/install-layout.cmake.in).
set(ENV{WENDORA_INSTALL_LAYOUT} debian)
