#pragma once

#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Starting other programs and opening web addresses in the user's own browser.
namespace Launcher {

// A program of which the kiosk runs one copy at most: each start ends the copy
// started before, if it still runs. The copy ends with the program.
class SingleProgram
{
public:
    // Starts the program with exactly these arguments, without a shell, in
    // place of the last copy. False when it could not be started.
    bool start(const QString &program, const QStringList &arguments);

private:
    QPointer<QProcess> m_process;
};

// Hands the address to the desktop, which opens it in the user's web browser.
// Whether a browser really showed it cannot be known; the result only says
// whether the desktop took the request.
bool openWebAddress(const QUrl &address);

// Test seam: while set, openWebAddress calls the handler instead of the desktop.
void setOpenWebAddressForTesting(std::function<bool(const QUrl &)> handler);
// Test seam: while set, every SingleProgram::start tells the observer what it
// starts, then starts it as always.
void setStartObserverForTesting(
    std::function<void(const QString &program, const QStringList &arguments)> observer);

} // namespace Launcher
