#include "browser/Shortcuts.h"

#include "browser/frmBrowser.h"
#include "core/ProgramState.h"
#include "platform/BrowserCustomizer.h"
#include "platform/WebBrowser.h"

namespace basBrowser {

namespace {

// The settings go to the customiser first, then both panes are attached to it.
// Before the main window exists there is nothing to apply them to.
void applyShortcuts(frmBrowser *main, bool allow)
{
    if (!main || !main->CustomWB)
        return;
    BrowserCustomizer &custom = *main->CustomWB;
    custom.EnableContextMenu(allow);
    custom.EnableAccelerator(WebBrowser::VK_N, WebBrowser::VK_CONTROL, allow);
    custom.EnableAccelerator(WebBrowser::VK_O, WebBrowser::VK_CONTROL, allow);
    custom.Attach(main->brwWebBrowser);
    custom.Attach(main->brwMenu);
}

} // namespace

void DisableShortcuts(ProgramState &state, frmBrowser *main)
{
    state.settings.flags.disableShortcuts = 1;
    applyShortcuts(main, false);
}

void EnableShortcuts(ProgramState &state, frmBrowser *main)
{
    state.settings.flags.disableShortcuts = 0;
    applyShortcuts(main, true);
}

} // namespace basBrowser
