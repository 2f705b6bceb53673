/*
 * Runs each event delivery inside ErrorReport::guarded; if delivery fails, handled stays false and
 * the event counts as unhandled.
 */
#include "app/GuardedApplication.h"

#include "core/ErrorReport.h"

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    ErrorReport::guarded("WendoraExplorer.notify",
                         [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
