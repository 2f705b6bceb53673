#pragma once

#include "TestSupport.h"

// Fixtures of the tests that open windows.
namespace TestSupport {

// isolateFiles(), and message boxes scripted: none is shown, each is recorded.
void isolate();

// Puts every test seam of the platform layer back: message boxes scripted
// afresh (no answers queued, none recorded), the desktop, the launcher, the
// printers, the Open prompt and the script prompt; the immediate end fails the test unless the
// test installs a handler of its own. Call it from cleanup(), so that a test
// that fails early leaves nothing behind for the next one.
void resetSeams();

} // namespace TestSupport
