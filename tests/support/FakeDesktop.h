#pragma once

#include "platform/Desktop.h"

#include <QStringList>

#include <functional>

// The desktop as the lockdown leaves it, each call noted in order: "keys held"
// or "keys free", "desktop disabled" or "desktop enabled", "task bar hidden"
// or "task bar shown".
class FakeDesktop final : public Desktop
{
public:
    // The notes go to log when one is given (to be read beside other calls),
    // else to calls.
    explicit FakeDesktop(QStringList *log = nullptr) : m_log(log ? log : &calls) {}

    QStringList calls;
    // When set, its text ends every note: the state of something else at the call.
    std::function<QString()> noteSuffix;

    bool keysHeld = false;
    bool desktopWindowEnabled = true;
    bool taskBarShown = true;
    bool locked() const { return keysHeld && !desktopWindowEnabled && !taskBarShown; }

    bool setScreenSaverRunning(bool running) override
    {
        keysHeld = running;
        note(running ? QStringLiteral("keys held") : QStringLiteral("keys free"));
        return true;
    }
    void enableDesktopWindow(bool enable) override
    {
        desktopWindowEnabled = enable;
        note(enable ? QStringLiteral("desktop enabled") : QStringLiteral("desktop disabled"));
    }
    void showTaskBar(bool show) override
    {
        taskBarShown = show;
        note(show ? QStringLiteral("task bar shown") : QStringLiteral("task bar hidden"));
    }

private:
    void note(const QString &call) { *m_log << call + (noteSuffix ? noteSuffix() : QString()); }

    QStringList *m_log;
};
