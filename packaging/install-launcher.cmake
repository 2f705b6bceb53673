# Puts the launcher wendora-explorer on the PATH: a relative link to the program
# in the program folder, so that it also works inside an unpacked package. The
# program resolves the link and finds its folder. Run at install time, when the
# prefix given to cmake --install is known.
set(bin_dir "${WENDORA_SYSTEM_PREFIX}/bin")
file(RELATIVE_PATH target "${bin_dir}" "${CMAKE_INSTALL_PREFIX}/WendoraExplorer")
set(launcher "$ENV{DESTDIR}${bin_dir}/wendora-explorer")
message(STATUS "Installing: ${launcher} -> ${target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${bin_dir}")
file(CREATE_LINK "${target}" "${launcher}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${launcher}")
