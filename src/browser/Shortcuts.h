#pragma once

class frmBrowser;

namespace basBrowser {

// Context menus and Ctrl+N / Ctrl+O off (Disable) or on (Enable) in both panes
// of the given main window; each records the state in gbytDisableShortcuts.
// Before the main window exists (null) they only record it.
void DisableShortcuts(frmBrowser *main);
void EnableShortcuts(frmBrowser *main);

} // namespace basBrowser
