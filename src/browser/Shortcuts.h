#pragma once

class frmBrowser;
struct ProgramState;

namespace basBrowser {

// Context menus and Ctrl+N / Ctrl+O off (Disable) or on (Enable) in both panes
// of the given main window; each records the setting in the state. Before the
// main window exists (null) they only record it.
void DisableShortcuts(ProgramState &state, frmBrowser *main);
void EnableShortcuts(ProgramState &state, frmBrowser *main);

} // namespace basBrowser
