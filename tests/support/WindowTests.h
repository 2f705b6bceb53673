#pragma once

#include "TestSupport.h"

#include <QDialog>

#include <functional>
#include <memory>

// Fixtures of the tests that open windows.
namespace TestSupport {

// isolateFiles(), and message boxes scripted: none is shown, each is recorded.
void isolate();

// Puts every test seam of the platform layer back: message boxes scripted
// afresh (no answers queued, none recorded), the desktop, the launcher, the
// printers and the Open prompt; the immediate end fails the test unless the
// test installs a handler of its own. Call it from cleanup(), so that a test
// that fails early leaves nothing behind for the next one.
void resetSeams();

// Drives a modal dialog that the test is about to open: from a zero timer, runs
// act on the loaded dialog of that name once it is on show. A dialog that a
// failed check left open is closed, so the test fails at once instead of
// waiting. The flag returned turns true when the dialog was there.
std::shared_ptr<bool> whenShown(const QString &name, const std::function<void(QDialog *)> &act);
template <class Dialog>
std::shared_ptr<bool> whenShown(const QString &name, const std::function<void(Dialog *)> &act)
{
    return whenShown(name, [act](QDialog *dialog) { act(static_cast<Dialog *>(dialog)); });
}

} // namespace TestSupport
