#pragma once

#include <QList>
#include <QString>

// The top-level windows on show on the X server of DISPLAY, as a user sees
// them: their titles and the processes that own them. Kept apart from the
// tests because Xlib's macros clash with Qt's names.
namespace XWindows {

struct Window
{
    QString title;
    qint64 pid = 0;
};

QList<Window> shown();

} // namespace XWindows
