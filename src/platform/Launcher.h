#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Starting other programs and opening web addresses in the user's own browser.
namespace Launcher {

// Starts the program with exactly these arguments, without a shell and without
// waiting for it. False when it could not be started.
bool startProgram(const QString &program, const QStringList &arguments);

// Hands the address to the desktop, which opens it in the user's web browser.
// Whether a browser really showed it cannot be known; the result only says
// whether the desktop took the request.
bool openWebAddress(const QUrl &address);

// Test seam: while set, openWebAddress calls the handler instead of the desktop.
void setOpenWebAddressForTesting(std::function<bool(const QUrl &)> handler);

} // namespace Launcher
