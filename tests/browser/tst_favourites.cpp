// The favourites column and the shortcut suppression of the main window.
#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "browser/PaneDialogs.h"
#include "browser/Shortcuts.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

using namespace basBrowser;

// Each test opens the main window on a fresh program folder and drives the menu pane with script,
// while the local server answers the content pane.
class tst_Favourites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void defaultListShowsElevenPictures();
    void clickOpensTheSiteAndTheMenuStays();
    void comboChoosesBySiteNotByPosition();
    void blanksAndUmlautsInTheAddress();
    void reloadRebuildsTheMenu();
    void shortcutsFollowTheSetting();
    void shortcutsBeforeTheWindowExistDoNothing();

private:
    // Runs script in the menu pane and waits for its result.
    QVariant menuScript(frmBrowser &window, const QString &script)
    {
        return WebTest::evaluateJavaScriptSync(window.brwMenu->page(), script);
    }

    // Serves the pages registered in initTestCase on the local host for the whole class. Its port
    // changes the addresses the tests write into the config file.
    LocalHttpServer m_server;
    // A new folder is created for each test in init and removed in cleanup.
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
};

void tst_Favourites::initTestCase()
{
    TestSupport::isolate();
    // The kids and zoo pages are the sites that the tests write into the config file.
    m_server.html(QStringLiteral("/kids/"), QStringLiteral("<title>Kids</title><p>fun</p>"));
    m_server.html(QStringLiteral("/zoo/"), QStringLiteral("<title>Zoo</title><p>animals</p>"));
    // The engine asks for these encoded: "/my dir/über/..." as typed.
    m_server.html(QStringLiteral("/my%20dir/%C3%BCber/start.htm"),
                  QStringLiteral("<title>Start</title><a id=deeper href='sub/next.htm'>on</a>"
                                 "<a id=beside href='../other.htm'>off</a>"));
    // The "deeper" link on start.htm resolves to this page, which lies inside the favourite's
    // folder.
    m_server.html(QStringLiteral("/my%20dir/%C3%BCber/sub/next.htm"),
                  QStringLiteral("<title>Next</title><p>deeper</p>"));
    // The "beside" link ("../other.htm") resolves here, outside the "über" folder. The filter must
    // refuse it.
    m_server.html(QStringLiteral("/my%20dir/other.htm"), QStringLiteral("<title>Other</title>"));
}

void tst_Favourites::init()
{
    TestSupport::resetState();
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
}

void tst_Favourites::cleanup()
{
    // The windows are deleted before their folder is removed. Then the seams and the state are
    // reset for the next test.
    TestSupport::deleteWindows();
    m_folder.reset();
    TestSupport::resetSeams();
    TestSupport::resetState();
}

void tst_Favourites::defaultListShowsElevenPictures()
{
    auto window = BrowserFixture::openMainWindow();
    // The default site list of a fresh config file gives eleven combo items, and the first of them
    // is Home.
    QCOMPARE(window->cboURL->count(), 11);
    QCOMPARE(window->cboURL->itemText(0), QStringLiteral("Home"));
    QCOMPARE(window->cboURL->itemText(10), QString::fromLatin1("ABCya!"));
    QCOMPARE(window->brwMenu->LocationURL(), QStringLiteral("about:blank"));
    // The menu has one link for each combo item.
    QCOMPARE(menuScript(*window, QStringLiteral("document.links.length")).toInt(), 11);
    // Every picture has loaded from the disk: none is broken.
    QTRY_COMPARE(
        menuScript(*window, QStringLiteral("Array.from(document.images).filter("
                                           "i => i.complete && i.naturalWidth > 0).length"))
            .toInt(),
        11);
    // The column fits the pane: no sideways scrolling.
    QVERIFY(menuScript(*window, QStringLiteral("document.documentElement.scrollWidth <= "
                                               "document.documentElement.clientWidth"))
                .toBool());
    QCOMPARE(menuScript(*window, QStringLiteral("document.links[3].textContent")).toString(),
             QStringLiteral("Nat Geo Kids"));
    QCOMPARE(
        menuScript(*window, QStringLiteral("document.links[0].getAttribute('href')")).toString(),
        QStringLiteral("http://WendoraHelpIntro.htm"));
}

void tst_Favourites::clickOpensTheSiteAndTheMenuStays()
{
    // Records 2 to 4 are written. The middle site has no description, and the last one holds
    // markup characters and no picture.
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QStringLiteral("Kids"), m_server.url(QStringLiteral("/kids/")).toString(),
          QStringLiteral("Default1.gif")},
         {QString(), QStringLiteral("http://127.0.0.1:9/hidden/"), QStringLiteral("Default2.gif")},
         {QStringLiteral("Zoo <&>"), m_server.url(QStringLiteral("/zoo/")).toString(), QString()}});
    // Shortcuts are turned off and restriction is set to 1.
    BrowserFixture::setHeaderFlags(m_folder->configPath(), 1, 1);
    auto window = BrowserFixture::openMainWindow();
    QCOMPARE(window->cboURL->count(), 3); // Home, Kids, Zoo: the empty slot is skipped
    QCOMPARE(window->cboURL->itemText(2), QStringLiteral("Zoo <&>"));
    // The link text equals the raw description, so "<&>" is shown as text and not read as markup.
    QCOMPARE(menuScript(*window, QStringLiteral("document.links[2].textContent")).toString(),
             QStringLiteral("Zoo <&>"));
    // Waits for the home page first, so the location check below waits for the clicked page's
    // load.
    QVERIFY(BrowserFixture::waitForFirstPage(*window));

    menuScript(*window, QStringLiteral("document.links[2].click()"));
    QVERIFY(WebTest::waitForDocument(*window->brwWebBrowser, [&] {
        return window->brwWebBrowser->LocationURL() ==
               m_server.url(QStringLiteral("/zoo/")).toString();
    }));
    QCOMPARE(window->brwMenu->LocationURL(), QStringLiteral("about:blank"));
    QCOMPARE(menuScript(*window, QStringLiteral("document.links.length")).toInt(), 3);
    // A listed site opens without a refusal message.
    QVERIFY(MsgBox::shown().isEmpty());

    // A modified click asks for a new window: it opens in the content pane all the same.
    menuScript(*window, QStringLiteral("document.links[1].dispatchEvent(new MouseEvent('click', "
                                       "{bubbles: true, cancelable: true, ctrlKey: true}))"));
    QVERIFY(WebTest::waitForDocument(*window->brwWebBrowser, [&] {
        return window->brwWebBrowser->LocationURL() ==
               m_server.url(QStringLiteral("/kids/")).toString();
    }));
    // Only one form is open after the modified click: the request for a new window opened no new
    // window.
    QCOMPARE(Forms::loaded().size(), 1);

    // The home entry leads to the local introduction page.
    menuScript(*window, QStringLiteral("document.links[0].click()"));
    QVERIFY(WebTest::waitForDocument(*window->brwWebBrowser, [&] {
        return window->brwWebBrowser->LocationURL().endsWith(
            QStringLiteral("/html/WendoraHelpIntro.htm"));
    }));
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_Favourites::comboChoosesBySiteNotByPosition()
{
    // Record 2 is left empty and the zoo site goes into record 3, so the combo position (1)
    // differs from the record number.
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QString(), QString(), QString()},
         {QStringLiteral("Zoo"), m_server.url(QStringLiteral("/zoo/")).toString(), QString()}});
    auto window = BrowserFixture::openMainWindow(); // no home page: nothing loads
    QCOMPARE(window->cboURL->itemText(1), QStringLiteral("Zoo"));
    // Position 1 must open the zoo site from record 3 and not the empty record 2.
    window->cboURL_Click(1);
    QVERIFY(WebTest::waitForDocument(*window->brwWebBrowser, [&] {
        return window->brwWebBrowser->LocationURL() ==
               m_server.url(QStringLiteral("/zoo/")).toString();
    }));
}

// A favourite typed with a blank and an umlaut opens from the menu, and the
// pages under its folder stay approved, though the engine hands the filter
// their encoded addresses.
void tst_Favourites::blanksAndUmlautsInTheAddress()
{
    // Typed as a supervisor would type it, with a literal blank and umlaut in the path.
    const QString typed =
        QStringLiteral("http://127.0.0.1:%1/my dir/über/start.htm").arg(m_server.port());
    BrowserFixture::writeSites(m_folder->configPath(), {{QStringLiteral("Umlauts"), typed,
                                                         QStringLiteral("Default1.gif")}});
    BrowserFixture::setHeaderFlags(m_folder->configPath(), 1, 1);
    auto window = BrowserFixture::openMainWindow();
    QVERIFY(BrowserFixture::waitForFirstPage(*window));
    WebBrowser &content = *window->brwWebBrowser;

    menuScript(*window, QStringLiteral("document.links[1].click()"));
    // The server sees the percent-encoded path, which shows that the engine encodes the typed
    // address.
    QVERIFY(m_server.waitForRequest(QStringLiteral("/my%20dir/%C3%BCber/start.htm")));
    QVERIFY(WebTest::waitForDocument(content, [&] { return content.LocationName() == u"Start"; }));
    QVERIFY(MsgBox::shown().isEmpty());

    // A link deeper in the folder passes; one beside it is refused.
    WebTest::evaluateJavaScriptSync(content.page(),
                                    QStringLiteral("document.getElementById('deeper').click()"));
    QVERIFY(WebTest::waitForDocument(content, [&] { return content.LocationName() == u"Next"; }));
    QVERIFY(MsgBox::shown().isEmpty());
    // Goes back to start.htm so that its "beside" link can be clicked.
    QVERIFY(
        WebTest::loadSync(content, m_server.url(QStringLiteral("/my%20dir/%C3%BCber/start.htm"))));
    WebTest::evaluateJavaScriptSync(content.page(),
                                    QStringLiteral("document.getElementById('beside').click()"));
    // Exactly one refusal message appears for the page outside the folder.
    QTRY_COMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].text,
             QStringLiteral("Sorry, that site is not in your configured list of sites:\r") +
                 m_server.address(QStringLiteral("/my%20dir/other.htm")).toUpper());
    // The refused page is never fetched from the server.
    QVERIFY(!m_server.wasRequested(QStringLiteral("/my%20dir/other.htm")));
}

void tst_Favourites::reloadRebuildsTheMenu()
{
    auto window = BrowserFixture::openMainWindow();
    // The config file is rewritten after the window is open, so only the reload can pick up the
    // change.
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QStringLiteral("Zoo"), m_server.url(QStringLiteral("/zoo/")).toString(), QString()}});
    BrowserFixture::program().ReloadConfigFile();
    QVERIFY(BrowserFixture::waitForMenuPage(*window));
    // Home and Zoo remain, in both the combo and the menu.
    QCOMPARE(window->cboURL->count(), 2);
    QCOMPARE(menuScript(*window, QStringLiteral("document.links.length")).toInt(), 2);
    // The zoo site is now in slot 2, so slot 3 is empty in the shared state.
    QVERIFY(TestSupport::state()
                .addresses[3]
                .isEmpty()); // the removed default sites are no longer approved
}

void tst_Favourites::shortcutsFollowTheSetting()
{
    BrowserFixture::setHeaderFlags(m_folder->configPath(), 1, 1);
    auto window = BrowserFixture::openMainWindow();
    // The shortcut rules must hold in the content pane and in the menu pane alike.
    WebBrowser *panes[] = {window->brwWebBrowser, window->brwMenu};
    int prompts = 0;
    PaneDialogs::Script dialogs;
    // Stands in for the open-address prompt. It counts the calls and returns false, so no address
    // is opened.
    dialogs.openAddress = [&](QString &) {
        ++prompts;
        return false;
    };
    PaneDialogs::setForTesting(dialogs);
    const auto check = [&](bool allowed) {
        for (WebBrowser *pane : panes) {
            QCOMPARE(pane->contextMenuAllowed(), allowed);
            QCOMPARE(pane->acceleratorAllowed(WebBrowser::VK_N, WebBrowser::VK_CONTROL), allowed);
            QCOMPARE(pane->acceleratorAllowed(WebBrowser::VK_O, WebBrowser::VK_CONTROL), allowed);
            // Ctrl+N should raise NewWindow2 once and Ctrl+O should call the prompt once, and
            // neither should happen when shortcuts are off.
            QSignalSpy newWindows(pane, &WebBrowser::NewWindow2);
            // The keys go to the view's focus proxy, the widget that receives key events.
            QWidget *keys = pane->view()->focusProxy();
            QVERIFY(keys);
            const int before = prompts;
            QTest::keyClick(keys, Qt::Key_N, Qt::ControlModifier);
            QTest::keyClick(keys, Qt::Key_O, Qt::ControlModifier);
            // The keys act once the key press has been handled.
            TestSupport::runPosted();
            QCOMPARE(newWindows.size(), allowed ? 1 : 0);
            QCOMPARE(prompts - before, allowed ? 1 : 0);
        }
        // Even an allowed Ctrl+N opens no second form.
        QCOMPARE(Forms::loaded().size(), 1);
    };
    // The header flag written before start-up is loaded into the shared settings.
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));
    check(false);
    // The open panes follow the changed flag without the window being reopened.
    BrowserFixture::program().EnableShortcuts();
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(0));
    check(true);
    BrowserFixture::program().DisableShortcuts();
    check(false);
}

void tst_Favourites::shortcutsBeforeTheWindowExistDoNothing()
{
    // A program with no main window, so only the flag can change.
    Program program;
    const TestSupport::ProgramStateInUse programState(program.state());
    program.EnableShortcuts();
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(0));
    program.DisableShortcuts();
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));
}

WEBTEST_MAIN(tst_Favourites)
#include "tst_favourites.moc"
