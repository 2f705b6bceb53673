#include "lockdown/basLockdown.h"

#include "core/basBrowser.h"

namespace basLockdown {

void LockDesktop(bool) {}

} // namespace basLockdown

namespace basBrowser {

void EnableDesktopLockdown()
{
    gbytDisableDesktop = 1;
    basLockdown::LockDesktop(true);
}

void DisableDesktopLockdown()
{
    gbytDisableDesktop = 0;
    basLockdown::LockDesktop(false);
}

} // namespace basBrowser
