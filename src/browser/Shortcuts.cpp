#include "browser/Shortcuts.h"

#include "core/basBrowser.h"

namespace basBrowser {

void DisableShortcuts() { gbytDisableShortcuts = 1; }

void EnableShortcuts() { gbytDisableShortcuts = 0; }

} // namespace basBrowser
