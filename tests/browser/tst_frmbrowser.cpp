/*
 * Qt Test suite that drives the main browser window against a local HTTP server serving two titled
 * pages, /one and /two, where /one links to /two. Each test gets a fresh program folder whose
 * sites file has a "Local" entry at the server root. It opens the window through the fixture, then
 * checks the window's widgets, message boxes and server requests. The scripted dialog and
 * message-box seams replace user answers. Cleanup closes every window and resets the seams, and it
 * fails the test if any report was raised while it ran.
 */
#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "browser/ImageControl.h"
#include "browser/PaneDialogs.h"
#include "core/ConfigFile.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QtTest>

using namespace basBrowser;
using BrowserFixture::openMainWindow;

// QtTest calls init before each test slot and cleanup after it. Each slot ending in _data supplies
// the rows for the slot of the same name.
class tst_frmBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensFullScreenOnTheHomePage();
    void toolbarIsArrangedAcrossTheWidth_data();
    void toolbarIsArrangedAcrossTheWidth();
    void emptyHomeOpensNothing();
    void backAndForwardAtTheEndsSayNothing();
    void gaugeFollowsTheDownload();
    void captionNamesThePage();
    void printDialogCancelledSaysNothing();
    void pressedIconRunsItsCommandWhereverReleased();
    void helpButtonShowsTheHelpPage();
    void ctrlOSaysOops();
    void splitterDragResizesTheColumn();
    void closingAsksFirst();
    void favouritesPaneWaitsForTheHomePage_data();
    void favouritesPaneWaitsForTheHomePage();

private:
    // Replaced in every init and released in cleanup, so each test reads a sites file of its own.
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    // Replaced in every init; cleanup requires it to be empty, so a test passes only if nothing
    // was reported while it ran.
    std::unique_ptr<TestSupport::ReportSpy> m_reports;
    // One server for the whole run; the pages registered in initTestCase stay served, and only the
    // request log is cleared per test.
    LocalHttpServer m_server;
};

void tst_frmBrowser::initTestCase()
{
    // Runs once, before any window exists; the pages registered below are the ones every test's
    // window can load.
    TestSupport::isolate();
    m_server.html(QStringLiteral("/one"),
                  QStringLiteral("<title>Page One</title><a id=l href='/two'>two</a>"));
    m_server.html(QStringLiteral("/two"), QStringLiteral("<title>Page Two</title><p>two</p>"));
}

void tst_frmBrowser::init()
{
    // Clearing the request log here lets requestedPaths in a test see only that test's requests,
    // which emptyHomeOpensNothing relies on.
    TestSupport::resetState();
    m_server.clearRequests();
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    // The default sites file has a single site pointing at the server root; tests that need other
    // entries rewrite it before opening the window.
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QStringLiteral("Local"), m_server.url(QStringLiteral("/")).toString(),
          QStringLiteral("Default1.gif")}});
    m_reports = std::make_unique<TestSupport::ReportSpy>();
}

void tst_frmBrowser::cleanup()
{
    TestSupport::deleteWindows();
    TestSupport::resetSeams();
    // Checked after the windows are deleted, so reports raised while they close also fail the
    // test; value(0) gives an empty report when the list is empty, so the message is safe to build
    // either way.
    QVERIFY2(m_reports->reports.isEmpty(),
             qPrintable(m_reports->reports.value(0).lines.join(u'\n')));
    m_reports.reset();
    m_folder.reset();
}

void tst_frmBrowser::opensFullScreenOnTheHomePage()
{
    auto window = openMainWindow();
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));

    const QString intro =
        QStringLiteral("file://") + m_folder->path() + QStringLiteral("/html/WendoraHelpIntro.htm");
    QCOMPARE(TestSupport::state().addresses[1], intro);
    QCOMPARE(window->mstrStartingAddress, intro);
    QVERIFY(WebTest::waitForDocument(*window->brwWebBrowser, [&] {
        return window->brwWebBrowser->LocationURL().endsWith(
            QStringLiteral("/html/WendoraHelpIntro.htm"));
    }));
    // Waits for the timer to run out before the caption is compared. The caption is the product
    // name, a dash, the page's name and a trailing space.
    QTRY_VERIFY(!window->timTimer->isActive());
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Wendora Explorer - ") +
                                            window->brwWebBrowser->LocationName() + u' ');
    QVERIFY(!window->brwWebBrowser->LocationName().isEmpty());
    QVERIFY(MsgBox::shown().isEmpty());

    // Two entries: "Home" at index 0, then the configured site.
    QCOMPARE(window->cboURL->count(), 2);
    QCOMPARE(window->cboURL->itemText(0), QStringLiteral("Home"));
    QCOMPARE(window->cboURL->toolTip(), QStringLiteral("Click  a page"));
    QCOMPARE(window->imgToolBarIcon[6]->toolTip(),
             QStringLiteral("Configure the list of Wendora Favorites"));
    // The pressed picture is smaller than the normal one, 52x60 against 56x62 pixels, which the
    // pressed-icon test uses to tell the two states apart.
    QCOMPARE(window->imgToolBarIcon[0]->size(), QSize(56, 62));
    QCOMPARE(window->imgToolBarIconPressed[0]->size(), QSize(52, 60));
    // The program's own pointers, over the icons and the splitter.
    QVERIFY(!window->imgToolBarIcon[6]->cursor().pixmap().isNull());
    QVERIFY(!window->picSplitter->cursor().pixmap().isNull());
    // The progress gauge is hidden again once the start page has finished loading.
    QVERIFY(!window->gauProgress->isVisible());
}

void tst_frmBrowser::toolbarIsArrangedAcrossTheWidth_data()
{
    // The icons are 840, 870, 690, 840, 630, 690, 1200 and 780 twips wide, 6540 in
    // all. gap = (inner width - 6540) / 8, rounded half to even, held to 200..400;
    // icon 0 stands at gap / 2, each next one an icon and a gap further; 15 twips a pixel.
    QTest::addColumn<int>("width");        // of the window, in pixels
    // Twips become pixels by dividing by 15 and rounding. For example, icon 1 sits at 191 + 840 +
    // 382 = 1413 twips, which is 94 pixels, and icon 7 sits at 8625 twips, which is 575 pixels.
    QTest::addColumn<QList<int>>("lefts"); // of the icons, in pixels
    // 9600 twips: gap 3060 / 8 = 382.5, to 382 (383 would put icon 7 at 576);
    // lefts 191, 1413, 2665, 3737, 4959, 5971, 7043, 8625 twips.
    QTest::newRow("spread evenly") << 640 << QList<int>{13, 94, 178, 249, 331, 398, 470, 575};
    // 7500 twips: gap 960 / 8 = 120, up to 200;
    // lefts 100, 1140, 2210, 3100, 4140, 4970, 5860, 7260 twips.
    QTest::newRow("narrow, gap 200") << 500 << QList<int>{7, 76, 147, 207, 276, 331, 391, 484};
    // 21000 twips: gap 14460 / 8 = 1807.5, down to 400;
    // lefts 200, 1440, 2710, 3800, 5040, 6070, 7160, 8760 twips.
    QTest::newRow("wide, gap 400") << 1400 << QList<int>{13, 96, 181, 253, 336, 405, 477, 584};
}

void tst_frmBrowser::toolbarIsArrangedAcrossTheWidth()
{
    QFETCH(int, width);
    QFETCH(QList<int>, lefts);
    auto window = openMainWindow();
    // Leaves the maximized state first so the resize can take effect; QTRY_COMPARE then waits
    // until the new width has landed.
    window->setWindowState(Qt::WindowNoState);
    window->resize(width, 500);
    QTRY_COMPARE(window->width(), width);
    QList<int> shown;
    // Reads all eight icons in index order, so the list lines up with the row's lefts.
    for (const ImageControl *icon : window->imgToolBarIcon)
        shown.append(icon->x());
    QCOMPARE(shown, lefts);
    // The content pane keeps its place after the menu column: 60 + 1500 + 60 twips.
    QCOMPARE(window->brwWebBrowser->x(), 108);
    // The status bar spans the whole window width at every size.
    QCOMPARE(window->picStatusBar->width(), width);
}

void tst_frmBrowser::emptyHomeOpensNothing()
{
    // The home entry has an address but no description.
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QString(), m_server.url(QStringLiteral("/home")).toString(), QString()},
         {QStringLiteral("Local"), m_server.url(QStringLiteral("/one")).toString(), QString()}},
        1);
    // A home entry without a description yields no starting address, no running timer, a blank
    // pane, an empty caption and only one combo entry.
    auto window = openMainWindow();
    QVERIFY(window->mstrStartingAddress.isEmpty());
    QVERIFY(!window->timTimer->isActive());
    QVERIFY(window->brwWebBrowser->LocationURL().isEmpty() ||
            window->brwWebBrowser->LocationURL() == u"about:blank");
    QVERIFY(window->windowTitle().isEmpty());
    QCOMPARE(window->cboURL->count(), 1);
    // A page loaded now comes after anything the window asked for at its start.
    QVERIFY(WebTest::loadSync(*window->brwWebBrowser, m_server.url(QStringLiteral("/one"))));
    // Only /one was requested, so the undescribed /home address was never fetched.
    QCOMPARE(m_server.requestedPaths(), QStringList{QStringLiteral("/one")});
    // No Back entry: the blank start left nothing in the history.
    QVERIFY(!window->brwWebBrowser->page()->history()->canGoBack());
}

void tst_frmBrowser::backAndForwardAtTheEndsSayNothing()
{
    // Trace: at the start page Back and Forward have nowhere to go; after /one, Forward is at the
    // end and Back returns to the intro; the last Back is at the start again. None of these may
    // show a box or a report.
    auto window = openMainWindow();
    QVERIFY(BrowserFixture::waitForFirstPage(*window));
    window->BackPage();
    window->ForwardPage();
    QVERIFY(WebTest::loadSync(*window->brwWebBrowser, m_server.url(QStringLiteral("/one"))));
    window->ForwardPage();
    window->BackPage();
    QVERIFY(WebTest::waitForDocument(*window->brwWebBrowser, [&] {
        return window->brwWebBrowser->LocationURL().endsWith(
            QStringLiteral("WendoraHelpIntro.htm"));
    }));
    window->BackPage();
    QVERIFY(MsgBox::shown().isEmpty());
    QVERIFY(m_reports->reports.isEmpty());
}

void tst_frmBrowser::gaugeFollowsTheDownload()
{
    auto window = openMainWindow();
    QVERIFY(BrowserFixture::waitForFirstPage(*window));
    // Download events are called directly, so the gauge arithmetic is checked without a real load.
    window->brwWebBrowser_DownloadBegin();
    QVERIFY(window->gauProgress->isVisible());
    QCOMPARE(window->gauProgress->value(), 1);
    QCOMPARE(window->gauProgress->maximum(), 100);
    // The gauge sits 20 twips to the right of status panel 1.
    QCOMPARE(window->gauProgress->x(), window->lblStatusPanel1->x() + twipsToPixels(20));
    // 3 of 4 gives 3 * 100 / 4 = 75.
    window->brwWebBrowser_ProgressChange(3, 4);
    QCOMPARE(window->gauProgress->value(), 75);
    // A progress of 0 leaves the gauge at 75 rather than lowering it.
    window->brwWebBrowser_ProgressChange(0, 4);
    QCOMPARE(window->gauProgress->value(), 75);
    window->brwWebBrowser_DownloadComplete();
    QVERIFY(!window->gauProgress->isVisible());

    // A real page load shows it and hides it again.
    bool shown = false;
    // Qt calls slots in connection order, so this lambda runs after any handler the window
    // connected earlier and sees the gauge as that handler left it.
    connect(window->brwWebBrowser, &WebBrowser::DownloadBegin, this,
            [&] { shown = window->gauProgress->isVisible(); });
    QVERIFY(WebTest::loadSync(*window->brwWebBrowser, m_server.url(QStringLiteral("/two"))));
    // QTRY because the completion event can arrive after loadSync has already returned.
    QTRY_VERIFY(!window->gauProgress->isVisible());
    QVERIFY(shown);
}

void tst_frmBrowser::captionNamesThePage()
{
    auto window = openMainWindow();
    QVERIFY(BrowserFixture::waitForFirstPage(*window));
    QVERIFY(WebTest::loadSync(*window->brwWebBrowser, m_server.url(QStringLiteral("/one"))));
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Wendora Explorer - Page One "));
    // Restarting the timer and letting it run out must leave the caption naming the current page.
    window->timTimer->start();
    QTRY_VERIFY(!window->timTimer->isActive());
    QCOMPARE(window->windowTitle(), QStringLiteral("Wendora Explorer - Page One "));
}

void tst_frmBrowser::printDialogCancelledSaysNothing()
{
    auto window = openMainWindow();
    QVERIFY(BrowserFixture::waitForFirstPage(*window));
    int asked = 0;
    PaneDialogs::Script dialogs;
    // Returning false stands for a cancelled print dialog.
    dialogs.print = [&](QPrinter &) {
        ++asked;
        return false;
    };
    PaneDialogs::setForTesting(dialogs);
    window->PrintPage();
    QCOMPARE(asked, 1);
    // After a cancelled print the pane is still registered as a drop target, and no box was shown.
    QVERIFY(window->brwWebBrowser->RegisterAsDropTarget());
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_frmBrowser::pressedIconRunsItsCommandWhereverReleased()
{
    auto window = openMainWindow();
    QVERIFY(BrowserFixture::waitForFirstPage(*window));
    // Icon 5 is the one whose command opens WendoraHelpPage.htm, as the final wait shows.
    ImageControl *help = window->imgToolBarIcon[5];
    const QPixmap normal = help->picture();
    QTest::mousePress(help, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(help->size(), window->imgToolBarIconPressed[5]->size());
    // While pressed, the normal picture is kept in imgToolBarIconSaved; comparing cacheKey checks
    // that it is the same pixmap, not merely an equal image.
    QCOMPARE(window->imgToolBarIconSaved->picture().cacheKey(), normal.cacheKey());
    // Released far away from the icon.
    QTest::mouseRelease(help, Qt::LeftButton, {}, QPoint(400, 300));
    // Releasing outside the icon still restores the normal picture and still runs the command.
    QCOMPARE(help->picture().cacheKey(), normal.cacheKey());
    QVERIFY(WebTest::waitForDocument(*window->brwWebBrowser, [&] {
        return window->brwWebBrowser->LocationURL().endsWith(
            QStringLiteral("/html/WendoraHelpPage.htm"));
    }));
}

void tst_frmBrowser::helpButtonShowsTheHelpPage()
{
    auto window = openMainWindow();
    QVERIFY(BrowserFixture::waitForFirstPage(*window));
    // The help page must load even with the subdomain restriction switched on.
    TestSupport::state().settings.flags.subdomainRestriction = 1;
    QSignalSpy documents(window->brwWebBrowser, &WebBrowser::DocumentComplete);
    window->Help();
    // DocumentComplete reports the fully encoded local-file address, so the expected value is
    // built the same way.
    const QString helpPage =
        QUrl::fromLocalFile(m_folder->path() + QStringLiteral("/html/WendoraHelpPage.htm"))
            .toString(QUrl::FullyEncoded);
    // Each spy row is a list of the signal's arguments, so contains({helpPage}) matches an
    // emission whose single argument is that address.
    QVERIFY(WebTest::waitOn(documents, [&] { return documents.contains({helpPage}); }));
    QCOMPARE(window->brwWebBrowser->LocationURL(), helpPage);
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_frmBrowser::ctrlOSaysOops()
{
    auto window = openMainWindow();
    PaneDialogs::Script dialogs;
    // The open-address dialog is scripted to return false, as if cancelled.
    dialogs.openAddress = [](QString &) { return false; };
    PaneDialogs::setForTesting(dialogs);
    // Ctrl+N must show nothing; only Ctrl+Shift+O below brings the single OK-only box.
    QTest::keyClick(window->cboURL, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(MsgBox::shown().isEmpty());
    QTest::keyClick(window->cboURL, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].text, QStringLiteral("Oops! You pressed CTRL+O by accident"));
    QCOMPARE(MsgBox::shown()[0].buttons, MsgBox::Buttons::OKOnly);
    QCOMPARE(MsgBox::shown()[0].title, QStringLiteral("Wendora Explorer"));
}

void tst_frmBrowser::splitterDragResizesTheColumn()
{
    auto window = openMainWindow();
    PictureBox *bar = window->picSplitter;
    QCOMPARE(window->layoutBoxes().picSplitter.left, 1560.0); // after the column: 60 + 1500
    // Pressing the bar turns it grey, 0x808080, for the drag; releasing turns it back to white.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 100));
    QCOMPARE(bar->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    // Built by hand so that the move carries LeftButton in its button state, the way a real drag
    // in progress does.
    QMouseEvent move(QEvent::MouseMove, QPointF(102, 100), bar->mapToGlobal(QPointF(102, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(102, 100));
    QCOMPARE(bar->palette().color(QPalette::Window), QColor(Qt::white));
    // The bar's left edge went to the pointer, 102 pixels (1530 twips) further
    // right: 3090 twips (206 pixels). The column, from 60, is 3030 twips (202
    // pixels) wide; the content pane starts 60 twips after the bar: 3150 (210).
    QCOMPARE(window->layoutBoxes().brwMenu.width, 3030.0);
    QCOMPARE(window->brwMenu->width(), 202);
    QCOMPARE(bar->x(), 206);
    // The address combo takes the column's new width, 202 pixels.
    QCOMPARE(window->cboURL->width(), 202);
    QCOMPARE(window->brwWebBrowser->x(), 210);
}

void tst_frmBrowser::closingAsksFirst()
{
    auto window = openMainWindow();
    TestSupport::state().settings.flags.disableShortcuts = 1;
    TestSupport::state().settings.flags.passwordToExit =
        0; // the exit password is tested with the supervisor's windows
    // Answering Cancel makes close() return false; the form stays loaded and the disableShortcuts
    // flag keeps its value of 1.
    MsgBox::setNextAnswers({MsgBox::Result::Cancel});
    QVERIFY(!window->close());
    QCOMPARE(MsgBox::shown().size(), 1);
    const MsgBox::Shown box = MsgBox::shown()[0];
    QCOMPARE(box.text, QStringLiteral("Do you want to exit ?"));
    QCOMPARE(box.buttons, MsgBox::Buttons::OKCancel);
    QCOMPARE(box.icon, MsgBox::Icon::Information);
    QVERIFY(Forms::isLoaded(QStringLiteral("frmBrowser")));
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));

    // Icon 7 asks the same question; this time OK unloads every form and clears disableShortcuts
    // back to 0.
    MsgBox::setNextAnswers({MsgBox::Result::OK});
    window->imgToolBarIcon[7]->setFocus();
    QTest::mousePress(window->imgToolBarIcon[7], Qt::LeftButton);
    QTest::mouseRelease(window->imgToolBarIcon[7], Qt::LeftButton);
    QCOMPARE(MsgBox::shown().size(), 2);
    QVERIFY(Forms::loaded().isEmpty());
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(0));
    // The form has been unloaded, so ownership is taken from the unique_ptr and the object is
    // deleted later by the event loop.
    window.release()->deleteLater();
}

void tst_frmBrowser::favouritesPaneWaitsForTheHomePage_data()
{
    QTest::addColumn<bool>("homePageAnswers");
    QTest::newRow("after the home page") << true;
    QTest::newRow("home page that never comes") << false;
}

void tst_frmBrowser::favouritesPaneWaitsForTheHomePage()
{
    QFETCH(bool, homePageAnswers);
    const QString home = QStringLiteral("/slowhome");
    m_server.html(home, QStringLiteral("<title>Home</title><p>home</p>"));
    // The server holds /slowhome unanswered; the scope guard releases it on every exit, including
    // a failed check.
    m_server.hold(home);
    const auto releaseHome = qScopeGuard([&] { m_server.release(home); });
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QStringLiteral("Home"), m_server.url(home).toString(), QString()},
         {QStringLiteral("Local"), m_server.url(QStringLiteral("/one")).toString(),
          QStringLiteral("Default1.gif")}},
        1);
    // The config header is loaded from record 1 before the window is shown.
    TestSupport::state().loadHeader(ConfigFile::readRecord(TestSupport::state().configPath, 1));
    std::unique_ptr<frmBrowser> window(BrowserFixture::showMainWindow());
    QStringList menuStartedWith; // the content pane's address at each menu navigation
    // Records where the content pane stood each time the favourites pane started a main-frame
    // navigation; subframe navigations are ignored.
    connect(window->brwMenu, &WebBrowser::BeforeNavigate2, this,
            [&](const QString &, bool isMainFrame, bool &) {
                if (isMainFrame)
                    menuStartedWith << window->brwWebBrowser->LocationURL();
            });
    // Connected after the window's own handler of the same signal, so this
    // sees what that handler did.
    QList<bool> menuShownAtHomeLoaded;
    connect(window->brwWebBrowser, &WebBrowser::DownloadComplete, this,
            [&] { menuShownAtHomeLoaded << window->brwMenu->isVisible(); });

    // While the engine waits for the home page, the favourites pane has neither
    // shown nor asked for anything.
    QVERIFY(m_server.waitForRequest(home));
    QVERIFY(!window->brwMenu->isVisible());
    QVERIFY(menuStartedWith.isEmpty());

    if (homePageAnswers)
        m_server.release(home);
    // The long timeout covers the "never comes" row, where the pane is shown only after the window
    // stops waiting.
    QTRY_VERIFY_WITH_TIMEOUT(window->brwMenu->isVisible(), 10000);
    QVERIFY(BrowserFixture::waitForMenuPage(*window));
    QVERIFY(WebTest::waitForDocumentWrites(*window->brwMenu));
    // The favourites pane starts exactly one main-frame navigation in either row.
    QCOMPARE(menuStartedWith.size(), 1);
    if (homePageAnswers) {
        // Started as the home page finished loading.
        QCOMPARE(menuStartedWith[0], m_server.address(home));
        // value(0) gives false if DownloadComplete never fired, so the check fails rather than
        // reading out of range.
        QCOMPARE(menuShownAtHomeLoaded.value(0), true);
    } else {
        // Started without it once waiting was over.
        QVERIFY(menuStartedWith[0] != m_server.address(home));
        // The held home page never completed, so the handler never ran.
        QVERIFY(menuShownAtHomeLoaded.isEmpty());
    }
}

WEBTEST_MAIN(tst_frmBrowser)
#include "tst_frmbrowser.moc"
