#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// The collection of loaded windows: top-level widgets whose object name is a
// form's name (it begins with "frm"), from construction until they are unloaded.
namespace Forms {

QList<QWidget *> loaded();
bool isLoaded(const QString &name);
QWidget *find(const QString &name);
template <class T> T *find(const QString &name)
{
    return qobject_cast<T *>(find(name));
}

// Closes the window, which may refuse (its closeEvent ignores the event).
// Once closed it no longer counts as loaded and is deleted; when the last
// window goes, the program's event loop ends. Returns whether it was unloaded.
bool unload(QWidget *form);

// For a window whose close means unloading it, called from its closeEvent once
// the close is accepted: the window no longer counts as loaded and is deleted,
// however the close began (its own button, the window manager's close).
void closed(QWidget *form);

// Ends the process at once, without unloading anything. Tests replace it.
void endNow(int exitCode);
void setEndNowForTesting(std::function<void(int)> handler);

} // namespace Forms
