#pragma once

#include <QApplication>

// The application object with a last line of defence: a failure that escapes
// a handler, a timer or a queued call is reported (with the routine tag
// "WendoraExplorer.notify") and the program goes on, instead of ending.
// Each routine still reports its own failures with its own tag first.
class GuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override;
};
