#include "app/Program.h"

#include "browser/Shortcuts.h"
#include "browser/frmBrowser.h"
#include "configure/frmBrowseConfigFile.h"
#include "core/ConfigFile.h"
#include "core/ErrorReport.h"
#include "core/basBrowser.h"
#include "help/frmAbout.h"
#include "lockdown/basLockdown.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/WebBrowser.h"
#include "supervisor/frmPreSplash.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <cstdint>

using namespace basBrowser;

namespace {

QString configPathSetting()
{
    return SettingsStore::GetSetting(ProgramInfo::title(), QStringLiteral("Settings"),
                                     QStringLiteral("Config File Path"),
                                     ProgramFolder() + QStringLiteral("/config.dat"));
}

// A wait for another program's lock on the list: the windows keep painting and
// timers keep running, while clicks and keys wait until the operation is over.
// A wait that starts inside another sleeps instead, so waits never pile up.
void waitKeepingWindowsPainted(int milliseconds)
{
    static bool waiting = false;
    if (waiting) {
        QThread::msleep(std::uint64_t(milliseconds));
        return;
    }
    waiting = true;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    waiting = false;
}

} // namespace

void Program::Main()
{
    ConfigFile::setLockWaitStep(&waitKeepingWindowsPainted);
    ErrorReport::guarded("basBrowser.Main", [this] {
        m_state.supervisorMode = false;
        m_state.configPath = configPathSetting();

        // The picker stores what the user chooses; cancelled, the path stays as it was.
        if (!IsUsableConfigPath(m_state.configPath)) {
            frmBrowseConfigFile picker(m_state.configPath);
            picker.exec();
        }
        if (!IsUsableConfigPath(m_state.configPath)) {
            MsgBox::show(QStringLiteral("Sorry, can't find the configuration file.") + u'\r' +
                         QStringLiteral("Please press enter to exit"));
            Forms::endNow(0);
            return;
        }

        m_state.loadHeader(ConfigFile::readRecord(m_state.configPath, 1));

        // No password yet: the supervisor is asked to choose one (or not, this time).
        if (m_state.settings.password.isEmpty()) {
            frmPreSplash firstPassword(m_state);
            firstPassword.exec();
            Forms::unload(&firstPassword);
        }

        // The main window's load starts the home page at once; the about box
        // stands as the splash while the engine brings the page up.
        m_main = new frmBrowser(*this);
        frmAbout splash;
        splash.showAsSplash();
        QCoreApplication::processEvents();
        m_main->showMaximized();
        Forms::unload(&splash);
    });
}

Program::~Program()
{
    delete m_main;
}

frmBrowser *Program::ShowMainWindow()
{
    m_main = new frmBrowser(*this);
    m_main->showMaximized();
    return m_main;
}

void Program::DisableShortcuts()
{
    basBrowser::DisableShortcuts(m_state, m_main);
}

void Program::EnableShortcuts()
{
    basBrowser::EnableShortcuts(m_state, m_main);
}

void Program::EndProgram()
{
    // The question comes first, while everything is still locked: the main
    // window's closing asks, and once the user confirms it comes back here.
    if (mainWindowLoaded() && !m_main->exitConfirmed()) {
        m_main->close();
        return;
    }
    const QList<QWidget *> forms = Forms::loaded();
    for (QWidget *form : forms) {
        QPointer<QWidget> guard(form);
        ErrorReport::ignoringFailure([&] {
            if (guard && guard != m_main)
                Forms::unload(guard);
        });
    }
    // A window that refused to close keeps the program running, locked.
    const QList<QWidget *> left = Forms::loaded();
    if (!left.isEmpty() && !(left.size() == 1 && left.first() == m_main))
        return;
    ErrorReport::ignoringFailure([this] { DisableDesktopLockdown(m_state); });
    ErrorReport::ignoringFailure([this] { EnableShortcuts(); });
    ErrorReport::ignoringFailure([this] {
        if (m_main)
            Forms::unload(m_main);
    });
}

void Program::ReloadConfigFile()
{
    ErrorReport::guarded("basBrowser.ReloadConfigFile", [this] {
        ConfigFile::Handle file(m_state.configPath, ConfigFile::Access::Read);
        {
            // The header and the sites as one writer left them.
            const ConfigFile::RangeLock lock(file, 1, ConfigFile::SiteRecordLimit,
                                             ConfigFile::LockMode::Shared);
            m_state.loadHeader(file.read(1));
            if (m_state.settings.flags.disableDesktop == 1)
                EnableDesktopLockdown(m_state);
            else
                DisableDesktopLockdown(m_state);
            if (m_state.settings.flags.disableShortcuts == 1)
                DisableShortcuts();
            else
                EnableShortcuts();

            const QList<int> inUse = m_state.loadSites(file);
            if (m_main)
                m_main->fillSiteList(inUse);
        }
        file.close();
        m_state.rebuildMenu = true;
        if (m_main)
            m_main->RebuildMenuPane();
    });
}

frmBrowser *Program::mainWindow() const
{
    return m_main;
}

bool Program::IsFormLoaded(const QString &name) const
{
    return Forms::isLoaded(name);
}

bool Program::mainWindowLoaded() const
{
    return m_main && Forms::loaded().contains(m_main.data());
}
