/*
 * Runs the help viewer window inside this test process on a real X server, against help pages
 * installed into a test program folder made with the subfolder name kProgramSubfolder, which
 * contains blanks. Its caption, shown text and Back button are compared with each page's own
 * title. Titles are read from the installed copy of each page through HelpPages::titleOf, so no
 * title is written into the tests. One test instead copies the built viewer program into the
 * folder, has Help::ShowHelpPage launch it, finds its window among the X server's shown windows by
 * title and stops that process. cleanup resets shared state after every test.
 */
#include "HelpPages.h"
#include "WindowTests.h"
#include "XWindows.h"

#include "help/HelpLauncher.h"
#include "help/viewer/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <signal.h>

// Help.exe on a real X server: each page opens with its title as the caption,
// links and Back move between pages, and a page that cannot be shown says so.
class tst_HelpViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void addressToUrl_data();
    void addressToUrl();
    void showsEachPageUnderItsTitle_data();
    void showsEachPageUnderItsTitle();
    void linksBetweenPagesAndBack();
    void webLinksOpenNothing();
    void pageThatCannotBeShownSaysSo_data();
    void pageThatCannotBeShownSaysSo();
    void startedWithoutAddressSaysSo();
    void helpCommandOpensTheRealViewerFromAFolderWithBlanks();
};

namespace {

const QString kProgramSubfolder = QStringLiteral("Program Files/Wendora Explorer");

// Title of the page as installed in the folder, or an empty string when the page cannot be opened.
QString titleOfInstalledPage(const TestSupport::ProgramFolder &folder, const QString &page)
{
    QFile file(folder.path() + QStringLiteral("/html/") + page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return HelpPages::titleOf(QString::fromUtf8(file.readAll()));
}

// Treats as an error both the viewer's messages for a missing or unreadable page and a blank
// browser, so a page that loads as nothing fails as well.
bool showsAnError(const HelpWindow &window)
{
    const QString text = window.browser->toPlainText();
    return text.contains(QStringLiteral("could not be found")) ||
           text.contains(QStringLiteral("cannot be read")) || text.trimmed().isEmpty();
}

} // namespace

void tst_HelpViewer::initTestCase()
{
    TestSupport::isolate();
}

void tst_HelpViewer::cleanup()
{
    TestSupport::resetState();
}

void tst_HelpViewer::addressToUrl_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<bool>("pageExists");
    QTest::addColumn<QString>("address");
    // Each address names page.htm in the folder, with %1 replaced by the folder path. The URL must
    // come back as that very local file.
    QTest::newRow("blanks") << "Program Files" << true << "file://%1/page.htm";
    // In URL syntax '#' starts a fragment and '%' starts an escape; the path must come through
    // with neither read that way.
    QTest::newRow("hash and percent in the folder")
        << "Kids #1 100%" << true << "file://%1/page.htm";
    // The page is not created, so turning the address into a URL must not depend on the file
    // existing.
    QTest::newRow("missing page keeps its path")
        << "Program Files" << false << "file://%1/page.htm";
    QTest::newRow("plain path") << "Program Files" << true << "%1/page.htm";
}

void tst_HelpViewer::addressToUrl()
{
    QFETCH(QString, folderName);
    QFETCH(bool, pageExists);
    QFETCH(QString, address);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/' + folderName;
    QVERIFY(QDir().mkpath(folder));
    if (pageExists) {
        QFile page(folder + QStringLiteral("/page.htm"));
        QVERIFY(page.open(QIODevice::WriteOnly));
    }
    const QUrl url = HelpAddressToUrl(address.arg(folder));
    QVERIFY(url.isLocalFile());
    QCOMPARE(url.toLocalFile(), folder + QStringLiteral("/page.htm"));
}

void tst_HelpViewer::showsEachPageUnderItsTitle_data()
{
    QTest::addColumn<QString>("page");
    for (const QString &page : HelpPages::all())
        QTest::newRow(page.toLatin1().constData()) << page;
}

void tst_HelpViewer::showsEachPageUnderItsTitle()
{
    QFETCH(QString, page);
    TestSupport::ProgramFolder folder(false, kProgramSubfolder);
    const QString title = titleOfInstalledPage(folder, page);
    QVERIFY(!title.isEmpty());

    // Opened through the address the program itself builds for a page, not a hand-made path.
    HelpWindow window(Help::HelpPageAddress(page));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), title);
    QVERIFY2(!showsAnError(window), qPrintable(window.browser->toPlainText().left(200)));
    // Back is off on the first page shown, since nothing precedes it.
    QVERIFY(!window.cmdBack->isEnabled());
}

void tst_HelpViewer::linksBetweenPagesAndBack()
{
    TestSupport::ProgramFolder folder(false, kProgramSubfolder);
    HelpWindow window(Help::HelpPageAddress(QStringLiteral("WendoraHelpPage.htm")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString firstTitle = window.windowTitle();

    // followLink takes the relative name as if it were clicked on the page; the caption then
    // switches to the linked page's title.
    window.followLink(QUrl(QStringLiteral("WendoraHelp12.htm")));
    QCOMPARE(window.windowTitle(),
             titleOfInstalledPage(folder, QStringLiteral("WendoraHelp12.htm")));
    QVERIFY(!showsAnError(window));
    QVERIFY(window.cmdBack->isEnabled());

    QTest::mouseClick(window.cmdBack, Qt::LeftButton);
    QCOMPARE(window.windowTitle(), firstTitle);
    // Back restores the exact file URL of the first page, not just its caption.
    QCOMPARE(window.browser->source(),
             QUrl::fromLocalFile(folder.path() + QStringLiteral("/html/WendoraHelpPage.htm")));
    // With the history at its start again, Back turns off.
    QVERIFY(!window.cmdBack->isEnabled());
}

// The viewer can be reached from the child's session: a web link names its
// address and starts nothing, and the page stays.
void tst_HelpViewer::webLinksOpenNothing()
{
    TestSupport::ProgramFolder folder(false, kProgramSubfolder);
    HelpWindow window(Help::HelpPageAddress(QStringLiteral("WendoraHelp13.htm")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QUrl before = window.browser->source();
    // Counted before the link, so any window the link opened would show up as one more top-level
    // widget.
    const int topLevels = QApplication::topLevelWidgets().size();

    window.followLink(QUrl(QStringLiteral("http://www.brandivar.com/")));

    QVERIFY(window.lblWebLink->isVisible());
    QVERIFY(window.lblWebLink->text().contains(QStringLiteral("http://www.brandivar.com/")));
    QVERIFY(window.lblWebLink->text().contains(QStringLiteral("help does not open")));
    // The web link changed no source: the page shown before is still shown.
    QCOMPARE(window.browser->source(), before);
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);

    // The next help page takes the notice away.
    window.followLink(QUrl(QStringLiteral("WendoraHelpPage.htm")));
    QVERIFY(!window.lblWebLink->isVisible());
}

void tst_HelpViewer::pageThatCannotBeShownSaysSo_data()
{
    QTest::addColumn<bool>("presentButUnreadable");
    QTest::addColumn<QString>("title");
    // Missing: nothing is at the path. Unreadable: a folder is made at that same path below.
    QTest::newRow("missing") << false << "Help page not found";
    QTest::newRow("unreadable") << true << "Help page cannot be read";
}

void tst_HelpViewer::pageThatCannotBeShownSaysSo()
{
    QFETCH(bool, presentButUnreadable);
    QFETCH(QString, title);
    TestSupport::ProgramFolder folder(false, kProgramSubfolder);
    const QString page = folder.path() + QStringLiteral("/html/WendoraHelp99.htm");
    // A folder by the page's name cannot be read as a page, even by root.
    if (presentButUnreadable)
        QVERIFY(QDir().mkpath(page));

    HelpWindow window(QStringLiteral("file://") + page);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), title);
    // The message names the full path of the page that could not be shown.
    QVERIFY(window.browser->toPlainText().contains(page));
}

void tst_HelpViewer::startedWithoutAddressSaysSo()
{
    // Without an address the window gives its title and explanation before it is ever shown.
    HelpWindow window(QString{});
    QCOMPARE(window.windowTitle(), QStringLiteral("No help page given"));
    QVERIFY(window.browser->toPlainText().contains(QStringLiteral("Help buttons")));
}

void tst_HelpViewer::helpCommandOpensTheRealViewerFromAFolderWithBlanks()
{
    // Collects reports for the whole test; none may be made on this launch.
    TestSupport::ReportSpy reports;
    TestSupport::ProgramFolder folder(false, kProgramSubfolder);
    // HELP_VIEWER_PATH names the built viewer; it is copied into the program folder as Help.exe.
    QVERIFY(
        QFile::copy(QStringLiteral(HELP_VIEWER_PATH), folder.path() + QStringLiteral("/Help.exe")));
    const QString title = titleOfInstalledPage(folder, QStringLiteral("WendoraHelp13.htm"));

    // The second argument names the calling handler; the call must return true.
    QVERIFY(
        Help::ShowHelpPage(QStringLiteral("WendoraHelp13.htm"), "frmSupervisorMode.cmdHelp_Click"));

    qint64 viewer = 0;
    // The lambda runs again at each retry, for up to 15 seconds, until some shown X window carries
    // the page's title. It keeps that window's process id, the last such window winning, so the
    // process can be stopped with SIGTERM below.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const XWindows::Window &w : XWindows::shown()) {
                if (w.title == title)
                    viewer = w.pid;
            }
            return viewer > 0;
        }(),
        15000);
    ::kill(pid_t(viewer), SIGTERM);
    QVERIFY(reports.reports.isEmpty());
}

QTEST_MAIN(tst_HelpViewer)
#include "tst_helpviewer.moc"
