#pragma once

namespace basBrowser {

// Context menus and Ctrl+N / Ctrl+O off (Disable) or on (Enable) in both panes
// of the main window; each records the state in gbytDisableShortcuts.
void DisableShortcuts();
void EnableShortcuts();

} // namespace basBrowser
