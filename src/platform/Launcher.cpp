#include "platform/Launcher.h"

#include <QDesktopServices>
#include <QProcess>

namespace {
std::function<bool(const QUrl &)> g_openWebAddress;
}

namespace Launcher {

bool startProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool openWebAddress(const QUrl &address)
{
    if (g_openWebAddress)
        return g_openWebAddress(address);
    return QDesktopServices::openUrl(address);
}

void setOpenWebAddressForTesting(std::function<bool(const QUrl &)> handler)
{
    g_openWebAddress = std::move(handler);
}

} // namespace Launcher
