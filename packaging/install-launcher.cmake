# The desktop's side of an installation, written at install time when the prefix
# given to cmake --install is known: the launcher wendora-explorer in the bin
# folder, a relative link to the program in the program folder (so that it also
# works inside an unpacked package; the program resolves the link and finds its
# folder), and the menu entry, which starts the launcher by its full path (a
# bin folder in the home, ~/.local/bin, need not be on the desktop's PATH).
set(bin_dir "${WENDORA_PREFIX}/${WENDORA_BINDIR}")
file(RELATIVE_PATH target "${bin_dir}" "${WENDORA_PREFIX}/${WENDORA_PROGRAMDIR}/WendoraExplorer")
set(launcher "$ENV{DESTDIR}${bin_dir}/wendora-explorer")
message(STATUS "Installing: ${launcher} -> ${target}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${bin_dir}")
file(CREATE_LINK "${target}" "${launcher}" SYMBOLIC)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${launcher}")

include("${CMAKE_CURRENT_LIST_DIR}/desktop-exec.cmake")
desktop_exec(exec "${bin_dir}/wendora-explorer")
set(entry "$ENV{DESTDIR}${WENDORA_PREFIX}/${WENDORA_DATADIR}/applications/wendora-explorer.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${WENDORA_DESKTOP_ENTRY}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
