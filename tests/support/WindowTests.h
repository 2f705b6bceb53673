#pragma once

#include "TestSupport.h"

#include <functional>

class QDialog;

// Fixtures of the tests that open windows.
namespace TestSupport {

// isolateFiles(), and every seam at its test default (resetSeams()): message
// boxes scripted, none shown, each recorded.
void isolate();

// Puts every test seam of the platform layer back: message boxes scripted
// afresh (no answers queued, none recorded), the desktop, the launcher, the
// printers, the Open prompt and the script prompt; the immediate end fails the test unless the
// test installs a handler of its own. Call it from cleanup(), so that a test
// that fails early leaves nothing behind for the next one.
void resetSeams();

// Runs what handlers have posted so far (events, zero timers), such as the
// command a key starts once its key press has been handled.
void runPosted();

// For a test about to open a modal dialog: once find() gives the dialog and it
// is on show, runs check inside the dialog's event loop. A dialog still open
// when check returns is closed, so a failed check ends the dialog at once and
// the test fails instead of waiting for the time-out.
void whenShown(const std::function<QDialog *()> &find, const std::function<void(QDialog *)> &check);

} // namespace TestSupport
