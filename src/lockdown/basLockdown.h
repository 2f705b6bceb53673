#pragma once

// Keeping the child inside the program: the task bar hidden, the desktop window
// taking no input, the task-switching keys held.
namespace basLockdown {

void LockDesktop(bool lock);

} // namespace basLockdown

namespace basBrowser {

// Set gbytDisableDesktop and apply it.
void EnableDesktopLockdown();
void DisableDesktopLockdown();

} // namespace basBrowser
