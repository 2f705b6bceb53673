#pragma once

// Keeping the child inside the program: the task bar hidden, the desktop window
// taking no input, the task-switching keys held.
//
// There is no state here beyond the setting in the program's state: every call acts on the
// desktop again (platform/Desktop.h), so calls do not count (locking twice and
// releasing once releases everything), and releasing at start-up undoes what
// a run that ended abruptly left locked. Nothing here reports a failure: a
// missing task bar or desktop window is passed over.
namespace basLockdown {

// All three effects on (true) or off (false), in this order: screen saver,
// desktop window, task bar.
void LockDesktop(bool lock);

// Tells the system a screen saver is running (lock) or not, which holds or
// lets go of the task-switching keys. Returns whether the system did it.
bool SetScreenSaverRunning(bool lock);
// Takes the desktop window's input away (lock) or gives it back.
void LockProgramManager(bool lock);
// Hides (lock) or shows the task bar.
void HideTaskBar(bool lock);

} // namespace basLockdown

struct ProgramState;

namespace basBrowser {

// Record the desktop setting in the state and apply it.
void EnableDesktopLockdown(ProgramState &state);
void DisableDesktopLockdown(ProgramState &state);

} // namespace basBrowser
