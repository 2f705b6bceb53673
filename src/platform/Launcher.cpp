/*
 * Starts one copy at most of a program and opens web addresses through the desktop. Handlers set
 * for tests take the place of the desktop or watch each start.
 */
#include "platform/Launcher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

namespace {
std::function<bool(const QUrl &)> g_openWebAddress;
std::function<void(const QString &, const QStringList &)> g_startObserver;
} // namespace

namespace Launcher {

bool SingleProgram::start(const QString &program, const QStringList &arguments)
{
    // The observer hears of every start, including ones that then fail.
    if (g_startObserver)
        g_startObserver(program, arguments);
    if (m_process) {
        // Asks the old copy to end, kills it after 2 seconds, and waits up to 2 more. This blocks
        // the caller.
        m_process->terminate();
        if (!m_process->waitForFinished(2000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
        delete m_process;
    }
    // Owned by the application, so the copy goes when the program ends.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    // On failure the old copy has already ended and m_process has become null, so no copy runs.
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    m_process = process;
    return true;
}

bool openWebAddress(const QUrl &address)
{
    // While a handler is set, the desktop is never asked.
    if (g_openWebAddress)
        return g_openWebAddress(address);
    return QDesktopServices::openUrl(address);
}

void setOpenWebAddressForTesting(std::function<bool(const QUrl &)> handler)
{
    g_openWebAddress = std::move(handler);
}

void setStartObserverForTesting(std::function<void(const QString &, const QStringList &)> observer)
{
    g_startObserver = std::move(observer);
}

} // namespace Launcher
