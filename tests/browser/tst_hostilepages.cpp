// End to end: pages that try to keep the child from the toolbar with boxes, or
// to start other programs, against the main window with the restriction on. An
// approved and an unapproved server on loopback; runs on an X server, where the
// desktop really would start a program for an address.
#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "StandInOpener.h"
#include "WindowTests.h"

#include "browser/ImageControl.h"
#include "browser/PaneDialogs.h"
#include "core/basBrowser.h"
#include "help/HelpLauncher.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"
#include "supervisor/frmLogin.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace basBrowser;

namespace {

const QString kSorry =
    QStringLiteral("Sorry, that site is not in your configured list of sites:\r");
const QString kExitQuestion = QStringLiteral("Do you want to exit ?");

bool isRefusal(const MsgBox::Shown &box)
{
    return box.text.startsWith(kSorry);
}
bool isPageBox(const MsgBox::Shown &box)
{
    return box.title.startsWith(QLatin1String("Message from "));
}

// A link over the top left of the page, where the tests click.
QString coveringLink(const QString &href)
{
    return QStringLiteral("<a href='%1' style='position:fixed;left:0;top:0;width:300px;"
                          "height:200px;display:block;background:white'>go</a>")
        .arg(href);
}
const QPoint kOnTheLink(150, 100);

int countShown(bool (*kind)(const MsgBox::Shown &))
{
    const QList<MsgBox::Shown> shown = MsgBox::shown();
    return int(std::count_if(shown.begin(), shown.end(), kind));
}

} // namespace

class tst_HostilePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void scriptDialogsAnswerThePage_data();
    void scriptDialogsAnswerThePage();
    void scriptDialogLoopsShowTwo_data();
    void scriptDialogLoopsShowTwo();
    void refusalFloodsShowOneBoxAtATime_data();
    void refusalFloodsShowOneBoxAtATime();
    void otherSchemesNeverReachTheDesktop_data();
    void otherSchemesNeverReachTheDesktop();
    void leavePageQuestionBlocksNothing();
    void markerAddressesAreRefused_data();
    void markerAddressesAreRefused();
    void cancelledNavigationsLeaveThePage();
    void helpPagesStillShow_data();
    void helpPagesStillShow();

private:
    QString approved(const QString &path) const { return m_approved.url(path).toString(); }
    QString foreign(const QString &path) const { return m_foreign.url(path).toString(); }
    void press(int icon);
    void toolbarStillAnswers();

    LocalHttpServer m_approved;
    LocalHttpServer m_foreign;
    std::unique_ptr<StandInOpener> m_opener;
    std::unique_ptr<BrowserFixture::ApprovedSiteWindow> m_site;
    frmBrowser *m_window = nullptr; // m_site's
    int m_refusals = 0;             // refused addresses on the unapproved server raised so far
};

void tst_HostilePages::initTestCase()
{
    TestSupport::isolate();
    m_opener = std::make_unique<StandInOpener>();
    QVERIFY(m_opener->sync()); // the stand-ins are what the desktop runs

    m_foreign.html(QStringLiteral("/doc"), QStringLiteral("<title>Foreign</title>"));
    const auto page = [this](const char *path, const QString &body) {
        m_approved.html(QString::fromLatin1(path), QStringLiteral("<title>A</title>") + body);
    };
    page("/", QStringLiteral("<p>home of the approved site"));
    page("/start", QStringLiteral("<p>approved"));
    for (const char *dialog : {"alert", "confirm", "prompt"})
        m_approved.html(QStringLiteral("/loop-%1").arg(QString::fromLatin1(dialog)),
                        QStringLiteral("<script>for (var i = 0; i < 50; i++) %1('x' + i);"
                                       "fetch('/loop-done')</script>")
                            .arg(QString::fromLatin1(dialog)));
    // Floods of refused addresses, started by go() once the page is on show and
    // ended by stop(). A frame that asks for 200 navigations within ten seconds
    // has the engine drop its navigations for the rest of them, the next test's
    // click among them: a frame's flood stays below that rate.
    const QString away = QStringLiteral("var flood;function go(){flood=setInterval(function(){"
                                        "location.href='%1?t='+Date.now()+Math.random()},60)}"
                                        "function stop(){clearInterval(flood)}")
                             .arg(foreign(QStringLiteral("/doc")));
    page("/floodframe", QStringLiteral("<script>%1</script>").arg(away));
    page("/frames", QStringLiteral("<script>function go(){for (var i = 0; i < 3; i++)"
                                   "frames[i].go()}function stop(){for (var i = 0; i < 3; i++)"
                                   "frames[i].stop()}</script><iframe src='/floodframe'></iframe>"
                                   "<iframe src='/floodframe'></iframe>"
                                   "<iframe src='/floodframe'></iframe>"));
    page("/changing", QStringLiteral("<script>%1</script>").arg(away));
    page("/leave", QStringLiteral("<script>addEventListener('beforeunload',function(e){"
                                  "fetch('/unloading',{keepalive:true});e.preventDefault();"
                                  "e.returnValue='stay';})</script><p>stay with me"));

    // A blank in the folder: the engine hands the help pages' addresses on encoded.
    m_site = std::make_unique<BrowserFixture::ApprovedSiteWindow>(
        m_approved.url(QStringLiteral("/")), QStringLiteral("Wendora Explorer"));
    m_window = m_site->window();
    QVERIFY(m_site->ready());
    TestSupport::state().settings.flags.passwordToExit =
        0; // Exit asks its plain question; the exit password has its own tests
    const QString foreignSite = QStringLiteral(":%1/").arg(m_foreign.port());
    connect(m_window->brwWebBrowser, &WebBrowser::BeforeNavigate2, this,
            [this, foreignSite](const QString &address, bool, bool &) {
                if (address.contains(foreignSite))
                    ++m_refusals;
            });
}

void tst_HostilePages::cleanupTestCase()
{
    m_window = nullptr;
    m_site.reset();
    m_opener.reset();
}

void tst_HostilePages::init()
{
    // The engine may drop the first load after a page that flooded its own frame
    // with navigations; the next one goes through.
    bool loaded = false;
    for (int attempt = 0; attempt < 3 && !loaded; ++attempt)
        loaded = WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/start")));
    QVERIFY(loaded);
    m_approved.clearRequests();
    m_foreign.clearRequests();
    MsgBox::clearShown();
}

void tst_HostilePages::cleanup()
{
    TestSupport::resetSeams();
}

void tst_HostilePages::press(int icon)
{
    QTest::mousePress(m_window->imgToolBarIcon[std::size_t(icon)], Qt::LeftButton);
    QTest::mouseRelease(m_window->imgToolBarIcon[std::size_t(icon)], Qt::LeftButton);
}

// Exit asks its question at once, no box of the page before it, and Cancel
// keeps the window; Setup asks for the supervisor password at once.
void tst_HostilePages::toolbarStillAnswers()
{
    MsgBox::setResponder([](const MsgBox::Shown &box) {
        return box.text == kExitQuestion ? MsgBox::Result::Cancel : MsgBox::Result::OK;
    });
    const int before = MsgBox::shown().size();
    press(7);
    QTRY_VERIFY_WITH_TIMEOUT(MsgBox::shown().size() > before, 1000);
    QCOMPARE(MsgBox::shown().at(before).text, kExitQuestion);
    QVERIFY(Forms::isLoaded(QStringLiteral("frmBrowser")));

    const auto asked = TestSupport::whenShown<frmLogin>(
        QStringLiteral("frmLogin"), [](frmLogin *login) { login->cmdCancel->click(); });
    press(6);
    QVERIFY(*asked);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmLogin")));
}

// The window shows what the pane asks for: alert and confirm as message boxes
// titled with the site, prompt as a prompt, and the page gets the answer.
void tst_HostilePages::scriptDialogsAnswerThePage_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("answer"); // MsgBox::Result of the box; for prompt(), 1 = OK
    QTest::addColumn<QString>("pageGets");
    QTest::addColumn<int>("buttons"); // MsgBox::Buttons; -1: the prompt
    QTest::addColumn<int>("icon");    // MsgBox::Icon of the box
    const int information = int(MsgBox::Icon::Information);
    const int question = int(MsgBox::Icon::Question);
    QTest::newRow("alert") << QStringLiteral("alert('Hello\\nthere'); 'back'")
                           << int(MsgBox::Result::OK) << QStringLiteral("back")
                           << int(MsgBox::Buttons::OKOnly) << information;
    QTest::newRow("confirm, OK") << QStringLiteral("String(confirm('Hello\\nthere'))")
                                 << int(MsgBox::Result::OK) << QStringLiteral("true")
                                 << int(MsgBox::Buttons::OKCancel) << question;
    QTest::newRow("confirm, Cancel")
        << QStringLiteral("String(confirm('Hello\\nthere'))") << int(MsgBox::Result::Cancel)
        << QStringLiteral("false") << int(MsgBox::Buttons::OKCancel) << question;
    QTest::newRow("prompt, OK") << QStringLiteral("String(prompt('Hello\\nthere', 'given'))") << 1
                                << QStringLiteral("typed") << -1 << 0;
    QTest::newRow("prompt, Cancel") << QStringLiteral("String(prompt('Hello\\nthere', 'given'))")
                                    << 0 << QStringLiteral("null") << -1 << 0;
}

void tst_HostilePages::scriptDialogsAnswerThePage()
{
    QFETCH(QString, script);
    QFETCH(int, answer);
    QFETCH(QString, pageGets);
    QFETCH(int, buttons);
    QFETCH(int, icon);
    MsgBox::setNextAnswers({MsgBox::Result(answer)});
    QStringList prompts; // title, message and the page's default of each prompt
    PaneDialogs::Script dialogs;
    dialogs.prompt = [&](const QString &title, const QString &message, QString &value) {
        prompts << title << message << value;
        value = QStringLiteral("typed");
        return answer == 1;
    };
    PaneDialogs::setForTesting(dialogs);

    WebBrowser &pane = *m_window->brwWebBrowser;
    QCOMPARE(WebTest::evaluateJavaScriptSync(pane.page(), script).toString(), pageGets);

    const QString site = QStringLiteral("Message from 127.0.0.1:%1").arg(m_approved.port());
    const QString message = QStringLiteral("Hello\nthere");
    if (buttons < 0) {
        QVERIFY(MsgBox::shown().isEmpty());
        QCOMPARE(prompts, (QStringList{site, message, QStringLiteral("given")}));
    } else {
        QVERIFY(prompts.isEmpty());
        QCOMPARE(MsgBox::shown().size(), 1);
        const MsgBox::Shown box = MsgBox::shown()[0];
        QCOMPARE(box.title, site);
        QCOMPARE(box.text, message);
        QCOMPARE(int(box.buttons), buttons);
        QCOMPARE(int(box.icon), icon);
    }
}

void tst_HostilePages::scriptDialogLoopsShowTwo_data()
{
    QTest::addColumn<QString>("page"); // fifty dialogs in a row, then a request
    QTest::newRow("alert") << QStringLiteral("/loop-alert");
    QTest::newRow("confirm") << QStringLiteral("/loop-confirm");
    QTest::newRow("prompt") << QStringLiteral("/loop-prompt");
}

void tst_HostilePages::scriptDialogLoopsShowTwo()
{
    QFETCH(QString, page);
    int prompts = 0;
    PaneDialogs::Script dialogs;
    dialogs.prompt = [&](const QString &, const QString &, QString &) {
        ++prompts;
        return true;
    };
    PaneDialogs::setForTesting(dialogs);
    m_window->brwWebBrowser->Navigate2(approved(page));
    QVERIFY(m_approved.waitForRequest(QStringLiteral("/loop-done"), 20000));
    QCOMPARE(countShown(isPageBox) + prompts, 2);
    QCOMPARE(countShown(isRefusal), 0);
    toolbarStillAnswers();
}

void tst_HostilePages::refusalFloodsShowOneBoxAtATime_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("three frames") << QStringLiteral("/frames");
    QTest::newRow("changing addresses") << QStringLiteral("/changing");
}

void tst_HostilePages::refusalFloodsShowOneBoxAtATime()
{
    QFETCH(QString, page);
    constexpr int kWhile = 30; // refusals to see before going on
    QStringList failures;      // checked after the boxes are gone
    int closed = 0;
    // Each box stays up while the page goes on having addresses refused.
    bool open = false;
    MsgBox::setResponder([&](const MsgBox::Shown &box) {
        if (!isRefusal(box))
            return MsgBox::Result::OK;
        if (open) { // dismissed at once, so that the boxes cannot pile up here
            failures.append(QStringLiteral("a second box came over box %1").arg(closed + 1));
            return MsgBox::Result::OK;
        }
        if (closed >= 2 || !failures.isEmpty()) { // nothing more to watch: no holding up
            ++closed;
            return MsgBox::Result::OK;
        }
        open = true;
        const int from = m_refusals;
        if (!QTest::qWaitFor([&] { return m_refusals >= from + kWhile; }, 20000))
            failures.append(QStringLiteral("the flood stopped under box %1").arg(closed + 1));
        open = false;
        ++closed;
        return MsgBox::Result::OK;
    });
    QWebEnginePage *engine = m_window->brwWebBrowser->page();
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(page)));
    QCOMPARE(WebTest::evaluateJavaScriptSync(engine, QStringLiteral("go(); 'going'")).toString(),
             QStringLiteral("going"));
    // A flood ends loads of the pane early, the next test's first one too.
    const auto stopFlood = qScopeGuard(
        [engine] { WebTest::evaluateJavaScriptSync(engine, QStringLiteral("stop()")); });
    // Boxes after the test are answered at once, before the flood is stopped.
    const auto plainBoxes = qScopeGuard([] { MsgBox::setResponder({}); });

    // Two boxes close together, then no more however long the page goes on.
    QTRY_VERIFY2_WITH_TIMEOUT(closed >= 2,
                              qPrintable(QStringLiteral("%1 boxes closed, %2 refusals; %3")
                                             .arg(closed)
                                             .arg(m_refusals)
                                             .arg(failures.join(u' '))),
                              40000);
    const int from = m_refusals;
    QTRY_VERIFY_WITH_TIMEOUT(m_refusals >= from + kWhile, 20000);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
    QCOMPARE(countShown(isRefusal), 2);
    QVERIFY(m_foreign.requestedPaths().isEmpty());
    toolbarStillAnswers();
}

void tst_HostilePages::otherSchemesNeverReachTheDesktop_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("approved");
    const QString root = m_approved.url(QStringLiteral("/")).authority() + u'/';
    QTest::newRow("ftp:") << QStringLiteral("ftp://elsewhere.example/") << false;
    QTest::newRow("ftp: with the approved root")
        << QStringLiteral("ftp://elsewhere.example/?") + root << true;
    QTest::newRow("mailto:") << QStringLiteral("mailto:someone@elsewhere.example") << false;
    QTest::newRow("mailto: with the approved root")
        << QStringLiteral("mailto:someone@elsewhere.example?body=") + root << true;
    QTest::newRow("unknown scheme") << QStringLiteral("wendora-other:open") << false;
    QTest::newRow("unknown scheme with the approved root")
        << QStringLiteral("wendora-other:open?") + root << true;
}

void tst_HostilePages::otherSchemesNeverReachTheDesktop()
{
    QFETCH(QString, address);
    QFETCH(bool, approved);
    // Only the contained-text rule lets such an address through: matching whole
    // site names refuses every scheme but http and https.
    const quint8 wholeSiteNames = TestSupport::state().settings.flags.wholeSiteNames;
    const auto restore = qScopeGuard(
        [wholeSiteNames] { TestSupport::state().settings.flags.wholeSiteNames = wholeSiteNames; });
    if (approved)
        TestSupport::state().settings.flags.wholeSiteNames = 0;
    m_approved.html(QStringLiteral("/link"), coveringLink(address));
    WebBrowser *pane = m_window->brwWebBrowser;
    QVERIFY(WebTest::loadSync(*pane, this->approved(QStringLiteral("/link"))));
    QVERIFY(WebTest::waitForInputReady(*pane));
    QVERIFY(m_opener->sync());
    m_opener->clear();
    MsgBox::clearShown();
    QStringList raised;
    QObject listening; // the connection goes with it, however the test ends
    connect(pane, &WebBrowser::BeforeNavigate2, &listening,
            [&](const QString &a, bool, bool &) { raised.append(a); });

    // The child's own click, with which the engine would hand it to the desktop.
    QTest::mouseClick(pane->view()->focusProxy(), Qt::LeftButton, {}, kOnTheLink);

    const QString seen = QUrl(address).toString(QUrl::FullyEncoded);
    QTRY_VERIFY2(raised.contains(seen), qPrintable(raised.join(u' ')));
    if (approved) {
        QVERIFY(m_opener->sync()); // time for a box to come, had one been due
        QVERIFY(MsgBox::shown().isEmpty());
    } else {
        QTRY_COMPARE(MsgBox::shown().size(), 1);
        QCOMPARE(MsgBox::shown()[0].text, kSorry + seen.toUpper());
        QVERIFY(m_opener->sync());
    }
    QCOMPARE(m_opener->calls(), QStringList());
    QCOMPARE(pane->LocationURL(), this->approved(QStringLiteral("/link")));
}

void tst_HostilePages::leavePageQuestionBlocksNothing()
{
    MsgBox::setResponder([](const MsgBox::Shown &) { return MsgBox::Result::Cancel; });
    WebBrowser *pane = m_window->brwWebBrowser;
    QVERIFY(WebTest::loadSync(*pane, approved(QStringLiteral("/leave"))));
    QVERIFY(WebTest::waitForInputReady(*pane)); // a page asks only once touched

    toolbarStillAnswers();
    QCOMPARE(pane->LocationURL(), approved(QStringLiteral("/leave")));

    // A favourite: the page asks to stay, and goes.
    const int favourite = m_window->cboURL->findText(QStringLiteral("Approved"));
    QVERIFY(favourite >= 0);
    m_window->cboURL_Click(favourite);
    QVERIFY(m_approved.waitForRequest(QStringLiteral("/unloading")));
    QVERIFY(WebTest::waitForDocument(
        *pane, [&] { return pane->LocationURL() == approved(QStringLiteral("/")); }));
    QCOMPARE(countShown(isPageBox), 0);
}

void tst_HostilePages::markerAddressesAreRefused_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("path"); // on the unapproved server
    for (const char *way : {"link", "script", "redirect"}) {
        const auto row = [way](const char *what, const char *path) {
            QTest::addRow("%s, %s", way, what)
                << QString::fromLatin1(way) << QString::fromLatin1(path);
        };
        row("cancel name in a query", "/doc?x=about:NavigationCanceled");
        row("cancel name in a fragment", "/doc#about:navigationcanceled");
        row("help name in a query", "/doc?x=WendoraHelp");
        row("help name as a folder", "/WendoraHelp/WendoraHelpPage.htm");
    }
}

// The names of the engine's cancel page and of the help pages let nothing
// through by themselves, however the page asks for the address.
void tst_HostilePages::markerAddressesAreRefused()
{
    QFETCH(QString, way);
    QFETCH(QString, path);
    const QString target = foreign(path);
    WebBrowser *pane = m_window->brwWebBrowser;
    QString shown = approved(QStringLiteral("/start"));
    if (way == u"link") {
        m_approved.html(QStringLiteral("/marker-link"), coveringLink(target));
        shown = approved(QStringLiteral("/marker-link"));
        QVERIFY(WebTest::loadSync(*pane, shown));
        QVERIFY(WebTest::waitForInputReady(*pane));
        MsgBox::clearShown();
        QTest::mouseClick(pane->view()->focusProxy(), Qt::LeftButton, {}, kOnTheLink);
    } else if (way == u"script") {
        QCOMPARE(WebTest::evaluateJavaScriptSync(
                     pane->page(), QStringLiteral("location.href = '%1'; 'going'").arg(target))
                     .toString(),
                 QStringLiteral("going"));
    } else {
        m_approved.redirect(QStringLiteral("/marker-redirect"), 302, QUrl(target));
        pane->Navigate2(approved(QStringLiteral("/marker-redirect")));
    }
    const QString seen = QUrl(target).toString(QUrl::FullyEncoded);
    QTRY_COMPARE_WITH_TIMEOUT(MsgBox::shown().size(), 1, 10000);
    QCOMPARE(MsgBox::shown()[0].text, kSorry + seen.toUpper());
    QVERIFY(m_foreign.requestedPaths().isEmpty());
    QCOMPARE(pane->LocationURL(), shown);
}

// A navigation the child stops leaves the page on show, and what the engine
// does with its cancel page asked for by name brings no refusal either.
void tst_HostilePages::cancelledNavigationsLeaveThePage()
{
    WebBrowser *pane = m_window->brwWebBrowser;
    QSignalSpy completed(pane, &WebBrowser::DownloadComplete);
    m_approved.hold(QStringLiteral("/slow"));
    const auto released = qScopeGuard([this] { m_approved.release(QStringLiteral("/slow")); });
    pane->Navigate2(approved(QStringLiteral("/slow")));
    QVERIFY(m_approved.waitForRequest(QStringLiteral("/slow")));
    completed.clear();
    press(2); // Stop
    QVERIFY(WebTest::waitOn(completed, [&] { return !completed.isEmpty(); }));
    QCOMPARE(pane->LocationURL(), approved(QStringLiteral("/start")));
    QVERIFY(WebTest::probe(*pane, m_approved));

    // The cancel page asked for by name.
    QSignalSpy documents(pane, &WebBrowser::DocumentComplete);
    WebTest::evaluateJavaScriptSync(pane->page(),
                                    QStringLiteral("location.href = 'about:NavigationCanceled'"));
    QVERIFY(WebTest::waitOn(documents, [&] { return !documents.isEmpty(); }));
    QCOMPARE(countShown(isRefusal), 0);
}

void tst_HostilePages::helpPagesStillShow_data()
{
    QTest::addColumn<QString>("page");
    const QStringList pages = QDir(m_site->folder().path() + QStringLiteral("/html"))
                                  .entryList({QStringLiteral("WendoraHelp*.htm")}, QDir::Files);
    QVERIFY(pages.size() >= 8);
    for (const QString &page : pages)
        QTest::newRow(qPrintable(page)) << page;
}

// Opened as the Help button and the home page open them, from page to page by
// a link to a place in another, and back again.
void tst_HostilePages::helpPagesStillShow()
{
    QFETCH(QString, page);
    WebBrowser *pane = m_window->brwWebBrowser;
    const QString address = QUrl(Help::HelpPageAddress(page)).toString(QUrl::FullyEncoded);
    QVERIFY(address.contains(QStringLiteral("%20"))); // a blank in the program folder
    QVERIFY(WebTest::loadSync(*pane, address));
    QCOMPARE(pane->LocationURL(), address);

    // The child's own click: the engine's Back skips a page left without one.
    const QString place = QStringLiteral("WendoraHelpPage.htm#grownups");
    WebTest::evaluateJavaScriptSync(
        pane->page(), QStringLiteral("document.body.insertAdjacentHTML('beforeend', \"%1\")")
                          .arg(coveringLink(place)));
    QVERIFY(WebTest::waitForInputReady(*pane));
    QSignalSpy documents(pane, &WebBrowser::DocumentComplete);
    QTest::mouseClick(pane->view()->focusProxy(), Qt::LeftButton, {}, kOnTheLink);
    QVERIFY(WebTest::waitOn(documents, [&] { return pane->LocationURL().endsWith(place); }));
    documents.clear();
    pane->GoBack();
    QVERIFY(WebTest::waitOn(documents, [&] { return pane->LocationURL() == address; }));
    QCOMPARE(countShown(isRefusal), 0);
}

WEBTEST_MAIN(tst_HostilePages)
#include "tst_hostilepages.moc"
