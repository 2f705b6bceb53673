/*
 * Runs the program's start-up, shut-down and reload of config.dat over the globals of basBrowser.
 * Main takes the file's path from the saved settings, reads record 1 into the header and opens the
 * main window behind a splash. ReloadConfigFile reads record 1 and the site list through one read
 * handle, then applies the lockdown, the shortcuts and the menu flag. EndProgram lifts the
 * lockdown, gives the shortcuts back and unloads the windows.
 */
#include "core/Application.h"

#include "core/ConfigFile.h"
#include "core/ErrorReport.h"
#include "core/basBrowser.h"
#include "lockdown/basLockdown.h"
#include "browser/Shortcuts.h"
#include "browser/frmBrowser.h"
#include "help/frmAbout.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/WebBrowser.h"

#include <QComboBox>

#include <QCoreApplication>
#include <QPointer>

namespace basBrowser {

namespace {

QString configPathSetting()
{
    // Falls back to config.dat in the program folder when no path has been saved.
    return SettingsStore::GetSetting(ProgramInfo::title(), QStringLiteral("Settings"),
                                     QStringLiteral("Config File Path"),
                                     ProgramFolder() + QStringLiteral("/config.dat"));
}

} // namespace

void Main()
{
    ErrorReport::guarded("basBrowser.Main", [] {
        gblnSupervisorMode = false;
        gstrConfigPath = configPathSetting();

        if (!IsUsableConfigPath(gstrConfigPath)) {
            MsgBox::show(QStringLiteral("Sorry, can't find the configuration file.") + u'\r' +
                         QStringLiteral("Please press enter to exit"));
            // The return keeps the header read and the windows below from running in this call.
            Forms::endNow(0);
            return;
        }

        LoadHeader(ConfigFile::readRecord(gstrConfigPath, 1));

        // The about box stands as the splash while the main window loads.
        auto *splash = new frmAbout;
        splash->showAsSplash();
        // Lets the splash be drawn before the main window is built.
        QCoreApplication::processEvents();
        auto *main = new frmBrowser;
        main->showMaximized();
        Forms::unload(splash);
    });
}

void EndProgram()
{
    ErrorReport::ignoringFailure([] { DisableDesktopLockdown(); });
    ErrorReport::ignoringFailure([] { EnableShortcuts(); });
    // Walks a copy of the list; if a form is deleted before its turn, its QPointer reads null and
    // it is skipped.
    const QList<QWidget *> forms = Forms::loaded();
    for (QWidget *form : forms) {
        QPointer<QWidget> guard(form);
        ErrorReport::ignoringFailure([&] {
            if (guard)
                Forms::unload(guard);
        });
    }
}

void ReloadConfigFile()
{
    ErrorReport::guarded("basBrowser.ReloadConfigFile", [] {
        ConfigFile::Handle file(gstrConfigPath, ConfigFile::Access::Read);
        const ConfigRecord record1 = file.read(1);
        gReservedHeader = ReservedHeader::of(record1);
        gstrPassword = record1.password();

        gbytDisableDesktop = record1.bytDisableDesktop;
        gbytPasswordToExit = record1.bytPasswordToExit;
        // Only 1 turns the lockdown on and any other value turns it off; the shortcuts below
        // follow the same rule.
        if (gbytDisableDesktop == 1)
            EnableDesktopLockdown();
        else
            DisableDesktopLockdown();

        gbytSubdomainRestriction = record1.bytSubdomainRestriction;
        gbytDisableShortcuts = record1.bytDisableShortcuts;
        if (gbytDisableShortcuts == 1)
            DisableShortcuts();
        else
            EnableShortcuts();

        frmBrowser *main = frmBrowser::instance();
        if (main)
            main->cboURL->clear();
        LoadSiteArrays(file);
        file.close();
        gblnRebuildMenu = true;
        if (main)
            main->brwMenu->Navigate(QStringLiteral("about:blank"));
    });
}

bool IsFormLoaded(const QString &name) { return Forms::isLoaded(name); }

} // namespace basBrowser
