#pragma once

#include "WindowTests.h"

#include "app/Program.h"
#include "browser/frmBrowser.h"

#include <QString>
#include <QUrl>

#include <memory>

// A program folder whose config.dat lists the given sites, and the main window
// opened on it.
namespace BrowserFixture {

struct Site
{
    QString description;
    QString address;
    QString picture;
};

// Rewrites records 1 to 199: record 1 keeps the fresh file's "Home" entry
// unless sites replace it (firstRecord 1); the given sites follow in order.
void writeSites(const QString &configPath, const QList<Site> &sites, int firstRecord = 2);
void setHeaderFlags(const QString &configPath, quint8 disableShortcuts, quint8 restriction);

// The program object of the browser tests, one for the test process as in
// the program itself.
Program &program();

// Hands the test's state to the program and has it open its main window
// maximised; the test goes on with the program's state.
frmBrowser *showMainWindow();

// Loads the header as start-up does and has the program open its main window
// maximised; waits until the menu page has been built, and fails the test
// when it is not.
std::unique_ptr<frmBrowser> openMainWindow();

// Waits until the menu pane of the window has built its favourites page (after
// the start or RebuildMenuPane); false on a time-out.
bool waitForMenuPage(const frmBrowser &window);

// Waits until the content pane of a window from openMainWindow() has shown
// its first page (the home page); false on a time-out.
bool waitForFirstPage(const frmBrowser &window);

// The set-up of the tests that run one main window against one approved site:
// a program folder whose list holds the fresh list's home page and that site
// ("Approved"), the restriction on and the shortcuts off, and the main window
// opened on it, its home page on show.
class ApprovedSiteWindow
{
public:
    // subfolder: as TestSupport::ProgramFolder's.
    explicit ApprovedSiteWindow(const QUrl &site, const QString &subfolder = QString());
    ~ApprovedSiteWindow();

    // Whether the window came up with its home page; the test has failed when not.
    bool ready() const { return m_ready; }
    frmBrowser *window() const { return m_window.get(); }
    const TestSupport::ProgramFolder &folder() const { return m_folder; }

private:
    TestSupport::ProgramFolder m_folder;
    std::unique_ptr<frmBrowser> m_window; // goes before the folder it reads
    bool m_ready = false;
};

} // namespace BrowserFixture
