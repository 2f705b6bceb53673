/*
 * Applies the desktop lockdown through Desktop::current() and records it as the disableDesktop
 * flag in the program's settings; each call acts on the desktop anew.
 */
#include "lockdown/basLockdown.h"

#include "core/ProgramState.h"
#include "platform/Desktop.h"

namespace basLockdown {

void LockDesktop(bool lock)
{
    SetScreenSaverRunning(lock);
    LockProgramManager(lock);
    HideTaskBar(lock);
}

bool SetScreenSaverRunning(bool lock)
{
    return Desktop::current().setScreenSaverRunning(lock);
}

void LockProgramManager(bool lock)
{
    // Locking takes input away, so the desktop window is enabled only when not locked.
    Desktop::current().enableDesktopWindow(!lock);
}

void HideTaskBar(bool lock)
{
    Desktop::current().showTaskBar(!lock);
}

} // namespace basLockdown

namespace basBrowser {

void EnableDesktopLockdown(ProgramState &state)
{
    // The flag is recorded whatever the desktop does, since LockDesktop reports no failure.
    state.settings.flags.disableDesktop = 1;
    basLockdown::LockDesktop(true);
}

void DisableDesktopLockdown(ProgramState &state)
{
    state.settings.flags.disableDesktop = 0;
    basLockdown::LockDesktop(false);
}

} // namespace basBrowser
