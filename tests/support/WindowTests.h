#pragma once

#include "TestSupport.h"

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

// Fixtures of the tests that open windows.
namespace TestSupport {

// isolateFiles(), and every seam at its test default (resetSeams()): message
// boxes scripted, none shown, each recorded.
void isolate();

// Puts every test seam of the platform layer back: message boxes scripted
// afresh (no answers queued, none recorded), the desktop, the launcher, the
// printers (one stand-in printer installed), the dialogs the main window shows
// for its panes (PaneDialogs); the immediate end fails the
// test unless the test installs a handler of its own. Call it from cleanup(),
// so that a test that fails early leaves nothing behind for the next one.
void resetSeams();

// Deletes every window the registry knows, loaded or unloaded, a child before
// its parent or with it: the test owns the windows it makes, and a program
// object's main window tolerates it.
void deleteWindows();

// The window is closed and no longer counts as loaded; its owner (here the
// test) deletes it.
bool unloaded(const QWidget *window);

// The arguments of every program the launcher starts from now on (the help
// viewer's page address); the starts themselves go ahead. resetSeams() stops
// the recording.
std::shared_ptr<QList<QStringList>> recordProgramStarts();

// Runs what handlers have posted so far (events, zero timers), such as the
// command a key starts once its key press has been handled.
void runPosted();

// For a test about to open a modal dialog: from a zero timer, that is inside
// the dialog's event loop, takes the dialog find() gives and runs act on it
// once it is on show. A dialog still open when act returns is closed, so a
// failed check ends the dialog at once and the test fails instead of waiting
// for the time-out. The flag returned turns true when the dialog was there.
std::shared_ptr<bool> whenShown(const std::function<QDialog *()> &find,
                                const std::function<void(QDialog *)> &act);
// The same for the loaded window of that name.
std::shared_ptr<bool> whenShown(const QString &name, const std::function<void(QDialog *)> &act);
template <class Dialog>
std::shared_ptr<bool> whenShown(const QString &name, const std::function<void(Dialog *)> &act)
{
    return whenShown(name, [act](QDialog *dialog) { act(static_cast<Dialog *>(dialog)); });
}

} // namespace TestSupport
