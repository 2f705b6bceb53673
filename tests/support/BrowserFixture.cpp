/*
 * Builds the browser tests' set-up: it rewrites a program folder's config records and header
 * flags, then has the one process-wide Program open its main window and waits on the panes'
 * DocumentComplete signals. openMainWindow loads record 1 into the test state before the window
 * shows. It also leaves a named QSignalSpy on the content pane, which waitForFirstPage later
 * finds. ApprovedSiteWindow runs these steps in order: write the sites, set the flags, open the
 * window, then wait for the home page.
 */
#include "BrowserFixture.h"

#include "LocalHttpServer.h"

#include "core/ConfigFile.h"
#include "core/basBrowser.h"
#include "platform/WebBrowser.h"

#include <QtTest>

namespace BrowserFixture {

void writeSites(const QString &configPath, const QList<Site> &sites, int firstRecord)
{
    ConfigFile::Handle file(configPath, ConfigFile::Access::ReadWrite);
    const ConfigRecord header = file.read(1);
    // Each record from firstRecord up to SiteRecordLimit starts as a copy of record 1 with its
    // three texts blanked, so records past the list are emptied. For example, with firstRecord 2
    // and one site, record 2 gets that site (index 0) and record 3 onward is blank.
    for (int n = firstRecord; n <= ConfigFile::SiteRecordLimit; ++n) {
        ConfigRecord r = header;
        r.setDescription(QString());
        r.setSiteAddress(QString());
        r.setImageFile(QString());
        const int index = n - firstRecord;
        if (index < sites.size()) {
            r.setDescription(sites[index].description);
            r.setSiteAddress(sites[index].address);
            r.setImageFile(sites[index].picture);
        }
        file.write(n, r);
    }
    file.close();
}

void setHeaderFlags(const QString &configPath, quint8 disableShortcuts, quint8 restriction)
{
    ConfigRecord r = ConfigFile::readRecord(configPath, 1);
    r.bytDisableShortcuts = disableShortcuts;
    r.bytSubdomainRestriction = restriction;
    // The desktop flag is cleared whatever the arguments are.
    r.bytDisableDesktop = 0;
    ConfigFile::writeRecord(configPath, 1, r);
}

Program &program()
{
    // A function-local static is built on the first call and kept until the process ends, so every
    // test shares it.
    static Program program;
    return program;
}

frmBrowser *showMainWindow()
{
    program().state() = TestSupport::state();
    // From here on, TestSupport::state() is the program's copy, so the test reads what the window
    // changes.
    TestSupport::useState(program().state());
    return program().ShowMainWindow();
}

std::unique_ptr<frmBrowser> openMainWindow()
{
    TestSupport::state().loadHeader(ConfigFile::readRecord(TestSupport::state().configPath, 1));
    std::unique_ptr<frmBrowser> window(showMainWindow());
    // The panes' documents complete from the event loop, so none has yet.
    auto *documents = new QSignalSpy(window->brwWebBrowser, &WebBrowser::DocumentComplete);
    // The spy is owned by the window and deleted with it. Its object name is how waitForFirstPage
    // finds it.
    documents->setParent(window.get());
    documents->setObjectName(QStringLiteral("contentDocuments"));
    // A window that does not come up fails the test; the caller still gets it.
    if (!QTest::qWaitForWindowExposed(window.get()))
        QTest::qFail("the main window was not exposed", __FILE__, __LINE__);
    else if (!waitForMenuPage(*window))
        QTest::qFail("the menu page was not built", __FILE__, __LINE__);
    // The window is returned even after a failure, so the caller must check
    // QTest::currentTestFailed(), as ApprovedSiteWindow does.
    return window;
}

bool waitForMenuPage(const frmBrowser &window)
{
    // The page is built when the menu pane's blank document completes.
    QSignalSpy menuDocuments(window.brwMenu, &WebBrowser::DocumentComplete);
    // First the wait lasts until rebuildMenu is cleared, looking again at each menu
    // DocumentComplete. Then it lasts until the menu pane's queued writes are applied. The second
    // wait is skipped when the first times out.
    return WebTest::waitOn(menuDocuments, [] { return !TestSupport::state().rebuildMenu; }) &&
           WebTest::waitForDocumentWrites(*window.brwMenu);
}

bool waitForFirstPage(const frmBrowser &window)
{
    auto *documents = window.findChild<QSignalSpy *>(QStringLiteral("contentDocuments"));
    // This is false for a window without the spy. Because the spy has recorded since opening, a
    // document that completed before this call still counts.
    return documents && WebTest::waitOn(*documents, [documents] { return !documents->isEmpty(); });
}

ApprovedSiteWindow::ApprovedSiteWindow(const QUrl &site, const QString &subfolder)
    : m_folder(true, subfolder)
{
    writeSites(m_folder.configPath(),
               {{QStringLiteral("Approved"), site.toString(), QStringLiteral("Default1.gif")}});
    setHeaderFlags(m_folder.configPath(), 1, 1);
    m_window = openMainWindow();
    // The home-page wait is skipped once opening has already failed the test, so the test is
    // failed only once.
    m_ready = !QTest::currentTestFailed() && waitForFirstPage(*m_window);
    if (!m_ready && !QTest::currentTestFailed())
        QTest::qFail("the main window did not show its home page", __FILE__, __LINE__);
}

ApprovedSiteWindow::~ApprovedSiteWindow() = default;

} // namespace BrowserFixture
