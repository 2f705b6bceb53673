#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// The loaded windows, for what needs every one of them: ending the program and
// IsFormLoaded. A window registers itself when it is built and counts as
// loaded from then until it is unloaded (closed through here, or its
// closeEvent reports the close) or destroyed. The registry owns nothing: a
// window is deleted by its owner (the program for the main window, the window
// that opens a modeless one, the call that shows a modal one).
namespace Forms {

// Registers the window under its object name (the form's name), which must
// be set first.
void add(QWidget *form);

QList<QWidget *> loaded();
bool isLoaded(const QString &name);
QWidget *find(const QString &name);
template <class T> T *find(const QString &name)
{
    return qobject_cast<T *>(find(name));
}

// Every registered window not yet destroyed, unloaded ones included: what an
// owner that has lost track of its windows (a test) deletes.
QList<QWidget *> registered();

// Closes the window, which may refuse (its closeEvent ignores the event).
// Once closed it no longer counts as loaded; when the last window goes, the
// program's event loop ends. Returns whether it was unloaded.
bool unload(QWidget *form);

// For a window whose close means unloading it, called from its closeEvent once
// the close is accepted: the window no longer counts as loaded, however the
// close began (its own button, the window manager's close).
void closed(QWidget *form);

// Ends the process at once, without unloading anything. Tests replace it.
void endNow(int exitCode);
void setEndNowForTesting(std::function<void(int)> handler);

} // namespace Forms
