// Every way the pane can be navigated raises BeforeNavigate2 first, and a
// cancel stops exactly that navigation.
#include "LocalHttpServer.h"
#include "WindowTests.h"
#include "core/AppError.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

// Each test slot gets a fresh pane from init and loses it in cleanup, and each *_data slot fills
// the Qt Test table its same-named slot reads row by row. The m_browser, m_server and m_log
// members used throughout are not declared here, so they come from the WebTest::PaneTest base.
class tst_WebBrowserNavigation : public WebTest::PaneTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void navigationRaisesBeforeNavigate2_data();
    void navigationRaisesBeforeNavigate2();
    void redirectHops_data();
    void redirectHops();
    void handlerMayNavigateAnotherPane();
    void historyAndReload();
    void goBackAndForwardAtTheEndsThrow();
    void eventOrderAroundOneNavigation();
    void refusedNavigationEndsItsDownload();
    void errorPagesReportADocument_data();
    void errorPagesReportADocument();
    void addressesOfNavigate2_data();
    void addressesOfNavigate2();
    void unusableAddressesThrow_data();
    void unusableAddressesThrow();
    void javascriptAddressRaisesBeforeNavigate2();
    void viewSourceRaisesTheInnerAddress();
    void blobAndDataDocuments();
    void downloadsAreRaisedAndNeverSaved_data();
    void downloadsAreRaisedAndNeverSaved();
    void dropNavigatesOnlyAsDropTarget_data();
    void dropNavigatesOnlyAsDropTarget();
};

void tst_WebBrowserNavigation::initTestCase()
{
    // Runs once, before init has built any pane.
    TestSupport::isolate();
}

void tst_WebBrowserNavigation::init()
{
    // A false return fails the row at once, so no test body ever runs without a pane.
    QVERIFY(setUpPane());
}

void tst_WebBrowserNavigation::cleanup()
{
    // Qt Test calls this after every row, failed ones included, so the next row starts from a
    // fresh pane.
    tearDownPane();
}

// Every case is written once and then added twice, without and with a cancel, so the 15 cases make
// 30 rows.
void tst_WebBrowserNavigation::navigationRaisesBeforeNavigate2_data()
{
    QTest::addColumn<QString>("page");   // body of the start page /start
    QTest::addColumn<QString>("script"); // run on the start page; empty: the page itself does it
    QTest::addColumn<QString>("target"); // the address raised, as a path on the server
    // Expected value of the isMainFrame flag on the navigation logged for the target.
    QTest::addColumn<bool>("isMainFrame");
    // Whether the handler refuses the target address; it never refuses /start or /inner.
    QTest::addColumn<bool>("cancel");

    const QString link = QStringLiteral("<a id=go href='/target'>go</a>");
    const QString formGet =
        QStringLiteral("<form id=f action='/target' method=get><input name=q value=1></form>");
    const QString formPost =
        QStringLiteral("<form id=f action='/target' method=post><input name=q value=1></form>");
    // The frame loads /inner, whose only content is a link to /target, so the rows using this page
    // can act from inside a frame.
    const QString frameWithScript = QStringLiteral("<iframe src='/inner'></iframe>");
    // One case without the cancel column, which the loop below adds.
    struct Row
    {
        const char *name;
        QString page;
        QString script;
        QString target;
        bool isMainFrame;
    };
    // Rows with an empty page serve only the title, and rows with an empty script rely on markup
    // that loads /target by itself (meta refresh, iframe, frameset, object, embed). The GET form
    // row expects its field as the query "?q=1" in the raised address; the POST row expects the
    // plain path and has its body checked after the request.
    const QList<Row> rows{
        {"link", link, QStringLiteral("document.getElementById('go').click()"),
         QStringLiteral("/target"), true},
        {"form GET", formGet, QStringLiteral("document.getElementById('f').submit()"),
         QStringLiteral("/target?q=1"), true},
        {"form POST", formPost, QStringLiteral("document.getElementById('f').submit()"),
         QStringLiteral("/target"), true},
        {"location.href", QString(), QStringLiteral("location.href='/target'"),
         QStringLiteral("/target"), true},
        {"location.assign", QString(), QStringLiteral("location.assign('/target')"),
         QStringLiteral("/target"), true},
        {"location.replace", QString(), QStringLiteral("location.replace('/target')"),
         QStringLiteral("/target"), true},
        {"meta refresh", QStringLiteral("<meta http-equiv=refresh content='0;url=/target'>"),
         QString(), QStringLiteral("/target"), true},
        {"top.location from a frame", frameWithScript,
         QStringLiteral("document.querySelector('iframe').contentWindow.eval("
                        "\"top.location.href='/target'\")"),
         QStringLiteral("/target"), true},
        {"iframe", QStringLiteral("<iframe src='/target'></iframe>"), QString(),
         QStringLiteral("/target"), false},
        {"frameset",
         QStringLiteral("<frameset cols='50%,50%'><frame src='/inner'>"
                        "<frame src='/target'></frameset>"),
         QString(), QStringLiteral("/target"), false},
        {"iframe added by script", QString(),
         QStringLiteral("var f=document.createElement('iframe');f.src='/target';"
                        "document.body.appendChild(f)"),
         QStringLiteral("/target"), false},
        {"link inside a frame", frameWithScript,
         QStringLiteral("document.querySelector('iframe').contentDocument"
                        ".getElementById('go').click()"),
         QStringLiteral("/target"), false},
        {"link written into an about:blank frame", QStringLiteral("<iframe></iframe>"),
         QStringLiteral("var d=document.querySelector('iframe').contentDocument;"
                        "d.body.innerHTML=\"<a id=go href='/target'>x</a>\";"
                        "d.getElementById('go').click()"),
         QStringLiteral("/target"), false},
        {"object", QStringLiteral("<object data='/target' type='text/html'></object>"), QString(),
         QStringLiteral("/target"), false},
        {"embed", QStringLiteral("<embed src='/target' type='text/html'>"), QString(),
         QStringLiteral("/target"), false},
    };
    for (const Row &row : rows) {
        for (const bool cancel : {false, true}) {
            // Row names read, for example, "link" and "link, cancelled".
            QTest::addRow("%s%s", row.name, cancel ? ", cancelled" : "")
                << row.page << row.script << row.target << row.isMainFrame << cancel;
        }
    }
}

void tst_WebBrowserNavigation::navigationRaisesBeforeNavigate2()
{
    QFETCH(QString, page);
    QFETCH(QString, script);
    QFETCH(QString, target);
    QFETCH(bool, isMainFrame);
    QFETCH(bool, cancel);

    // The title gives the cancelled rows a LocationName to check that the pane stayed on the start
    // page.
    m_server->html(QStringLiteral("/start"), QStringLiteral("<title>Start</title>") + page);
    m_server->html(QStringLiteral("/inner"), QStringLiteral("<a id=go href='/target'>go</a>"));
    m_server->html(QStringLiteral("/target"), QStringLiteral("<title>Target</title>target"));
    // The log records full addresses, so the path is turned into the same form before any
    // comparison.
    const QString targetAddress = m_server->address(target);
    // Only the target is refused, so the start page and any frame loading /inner go through even
    // in the cancelled rows.
    m_log->cancelNavigation = [&](const QString &a, bool) { return cancel && a == targetAddress; };

    // The spy is connected before Navigate2 so the start page's DocumentComplete cannot be missed.
    QSignalSpy documents(m_browser.get(), &WebBrowser::DocumentComplete);
    m_browser->Navigate2(m_server->address(QStringLiteral("/start")));
    // The spy's list holds each signal's arguments, so this waits for a DocumentComplete carrying
    // exactly the start address before any script runs on the page.
    QTRY_VERIFY(documents.contains({m_server->address(QStringLiteral("/start"))}));
    if (!script.isEmpty())
        js(script);

    // If the wait times out, the failure message lists every logged event, one per line.
    QTRY_VERIFY2(m_log->navigatedTo(targetAddress), qPrintable(m_log->events.join(u'\n')));
    // The wait above already found the target in the log, so this search cannot return the end
    // iterator.
    const auto raised = std::find_if(m_log->navigations.cbegin(), m_log->navigations.cend(),
                                     [&](const auto &n) { return n.address == targetAddress; });
    QCOMPARE(raised->isMainFrame, isMainFrame);

    if (!cancel) {
        QVERIFY(m_server->waitForRequest(QStringLiteral("/target")));
        // Only the POST row has method=post in its page; the last request the server saw must be
        // /target with the form field as its body.
        if (page.contains(QLatin1String("method=post")))
            QCOMPARE(m_server->requests().constLast().body, QByteArray("q=1"));
        // Only a main-frame navigation moves LocationURL; frame rows leave the pane on /start, so
        // there is nothing to wait for.
        if (isMainFrame)
            QVERIFY(WebTest::waitForDocument(
                *m_browser, [&] { return m_browser->LocationURL() == targetAddress; }));
        return;
    }
    QVERIFY(WebTest::probe(*m_browser, *m_server));
    // A refused navigation must never reach the server; on failure the message lists every path
    // that was requested.
    QVERIFY2(!m_server->wasRequested(QStringLiteral("/target")),
             qPrintable(m_server->requestedPaths().join(u' ')));
    // A cancel leaves both the address and the title of the start page in place.
    QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/start")));
    QCOMPARE(m_browser->LocationName(), QStringLiteral("Start"));
}

// Five rows each use one redirect status for the first hop and 302 for the second, with nothing
// refused; the last two rows refuse the second hop or the final page.
void tst_WebBrowserNavigation::redirectHops_data()
{
    QTest::addColumn<int>("firstStatus");
    QTest::addColumn<int>("secondStatus");
    QTest::addColumn<QString>("cancelAt"); // empty: nothing is cancelled

    // The row name is the status itself, as in "307".
    for (const int status : {301, 302, 303, 307, 308})
        QTest::addRow("%d", status) << status << 302 << QString();
    QTest::newRow("cancel at the second hop") << 302 << 301 << QStringLiteral("/hop2");
    QTest::newRow("cancel at the target") << 307 << 308 << QStringLiteral("/end");
}

void tst_WebBrowserNavigation::redirectHops()
{
    QFETCH(int, firstStatus);
    QFETCH(int, secondStatus);
    QFETCH(QString, cancelAt);

    m_server->html(QStringLiteral("/before"), QStringLiteral("<title>Before</title>"));
    // The redirect targets are given as QUrl from url(), while the log is compared with the
    // strings from address().
    m_server->redirect(QStringLiteral("/hop1"), firstStatus,
                       m_server->url(QStringLiteral("/hop2")));
    m_server->redirect(QStringLiteral("/hop2"), secondStatus,
                       m_server->url(QStringLiteral("/end")));
    m_server->html(QStringLiteral("/end"), QStringLiteral("<title>End</title>"));
    // Loading /before first gives a refused hop a page to stay on.
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/before"))));
    // Clearing the log here leaves only the events of the chain below.
    m_log->clear();
    // With no cancelAt, refused stays empty and matches none of the three hop addresses, so
    // nothing is refused.
    const QString refused = cancelAt.isEmpty() ? QString() : m_server->address(cancelAt);
    m_log->cancelNavigation = [&](const QString &a, bool) { return a == refused; };

    // The whole chain, followed through or refused, must end with exactly one DownloadComplete.
    QSignalSpy ended(m_browser.get(), &WebBrowser::DownloadComplete);
    m_browser->Navigate2(m_server->address(QStringLiteral("/hop1")));
    QTRY_COMPARE(ended.count(), 1);

    QStringList raised;
    for (const auto &n : m_log->navigations)
        raised.append(n.address);
    // Each hop raises its own BeforeNavigate2, in the order the redirects are followed.
    QStringList expected{m_server->address(QStringLiteral("/hop1")),
                         m_server->address(QStringLiteral("/hop2")),
                         m_server->address(QStringLiteral("/end"))};
    if (!cancelAt.isEmpty())
        expected = expected.mid(0, expected.indexOf(refused) + 1);
    QCOMPARE(raised, expected);
    if (cancelAt.isEmpty()) {
        QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/end")));
    } else {
        QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/before")));
        QCOMPARE(m_browser->LocationName(), QStringLiteral("Before"));
        // The refused hop is never fetched, so a cancel at /hop2 stops the redirect from /hop1
        // before the server is asked.
        QVERIFY(!m_server->wasRequested(cancelAt));
    }
}

// The handler of one pane cancels its own navigation and starts another pane from inside the
// signal.
void tst_WebBrowserNavigation::handlerMayNavigateAnotherPane()
{
    // As a menu pane does: refuse its own navigation and hand the address on.
    WebBrowser content;
    // A second log on the other pane records what that pane raises.
    WebTest::EventLog contentLog(content);
    m_server->html(QStringLiteral("/menu"), QStringLiteral("<a id=go href='/site'>site</a>"));
    m_server->html(QStringLiteral("/site"), QStringLiteral("<title>Site</title>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/menu"))));
    // The third parameter is an out value: setting it to true cancels this pane's navigation.
    // Using content as the connection's context ends the connection when content is destroyed at
    // the end of the test.
    connect(m_browser.get(), &WebBrowser::BeforeNavigate2, &content,
            [&](const QString &a, bool, bool &cancel) {
                cancel = true;
                content.Navigate2(a);
            });

    js(QStringLiteral("document.getElementById('go').click()"));
    QVERIFY(WebTest::waitForDocument(content, [&] {
        return content.LocationURL() == m_server->address(QStringLiteral("/site"));
    }));
    // The handed-on address is raised exactly once in the other pane, as its own BeforeNavigate2.
    QCOMPARE(contentLog.navigations.size(), 1);
    QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/menu")));
    // Exactly one request for /site means only the other pane fetched it; the refused click
    // fetched nothing.
    QCOMPARE(m_server->requestCount(QStringLiteral("/site")), 1);
}

void tst_WebBrowserNavigation::historyAndReload()
{
    m_server->html(QStringLiteral("/one"), QStringLiteral("<title>One</title>"));
    m_server->html(QStringLiteral("/two"), QStringLiteral("<title>Two</title>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/one"))));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/two"))));
    // The callback reads this flag by reference, so the test can switch between refusing and
    // allowing between steps.
    bool cancel = true;
    m_log->cancelNavigation = [&](const QString &, bool) { return cancel; };
    // The spy is never cleared, so its count grows by one with each refused step: first 1, then 2.
    QSignalSpy ended(m_browser.get(), &WebBrowser::DownloadComplete);

    // Refused, each leaves the page where it was.
    m_log->clear();
    // The count before Refresh, so the refused reload can be shown to add no request.
    const int requestsOfTwo = m_server->requestCount(QStringLiteral("/two"));
    // Refresh raises BeforeNavigate2 for the page already shown.
    m_browser->Refresh();
    QTRY_COMPARE(m_log->navigations.size(), 1);
    QCOMPARE(m_log->navigations.at(0).address, m_server->address(QStringLiteral("/two")));
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(m_server->requestCount(QStringLiteral("/two")), requestsOfTwo);

    m_log->clear();
    // Refused, GoBack still raises the earlier page's address and ends its download, but the pane
    // stays on /two with its title.
    m_browser->GoBack();
    QTRY_COMPARE(m_log->navigations.size(), 1);
    QCOMPARE(m_log->navigations.at(0).address, m_server->address(QStringLiteral("/one")));
    QTRY_COMPARE(ended.count(), 2);
    QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/two")));
    QCOMPARE(m_browser->LocationName(), QStringLiteral("Two"));

    // Let through, they move.
    cancel = false;
    m_log->clear();
    m_browser->GoBack();
    QVERIFY(WebTest::waitForDocument(*m_browser, [&] {
        return m_browser->LocationURL() == m_server->address(QStringLiteral("/one"));
    }));
    // Let through, the move still raises exactly one navigation, for the page it goes to.
    QCOMPARE(m_log->navigations.size(), 1);
    QCOMPARE(m_log->navigations.at(0).address, m_server->address(QStringLiteral("/one")));

    cancel = true;
    m_log->clear();
    m_browser->GoForward();
    QTRY_COMPARE(m_log->navigations.size(), 1);
    QCOMPARE(m_log->navigations.at(0).address, m_server->address(QStringLiteral("/two")));
    // Idle is awaited so the check below cannot pass before a refused forward step has settled.
    QVERIFY(WebTest::waitForIdle(*m_browser));
    QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/one")));

    cancel = false;
    m_browser->GoForward();
    QVERIFY(WebTest::waitForDocument(*m_browser, [&] {
        return m_browser->LocationURL() == m_server->address(QStringLiteral("/two"));
    }));
    const int before = m_server->requestCount(QStringLiteral("/two"));
    m_browser->Refresh();
    // A reload that is let through fetches /two again, adding exactly one request.
    QTRY_COMPARE(m_server->requestCount(QStringLiteral("/two")), before + 1);
}

void tst_WebBrowserNavigation::goBackAndForwardAtTheEndsThrow()
{
    // Returns the AppError number when the call throws one and 0 when it returns normally; any
    // other exception is not caught here.
    auto numberOf = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const AppError &e) {
            return e.number;
        }
        return 0;
    };
    // Nothing shown yet: nothing either way.
    QCOMPARE(numberOf([&] { m_browser->GoBack(); }), qint32(-2147467259));
    // Both directions fail the same way, with the same error number, while the history is empty.
    QCOMPARE(numberOf([&] { m_browser->GoForward(); }), qint32(-2147467259));

    m_server->html(QStringLiteral("/one"), QStringLiteral("one"));
    m_server->html(QStringLiteral("/two"), QStringLiteral("two"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/one"))));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/two"))));
    // With /two the newest entry, going forward has nowhere to go and throws the same number.
    QCOMPARE(numberOf([&] { m_browser->GoForward(); }), qint32(-2147467259));
    // Going back from /two succeeds, so no error is thrown.
    QCOMPARE(numberOf([&] { m_browser->GoBack(); }), 0);
    QVERIFY(WebTest::waitForDocument(*m_browser, [&] {
        return m_browser->LocationURL() == m_server->address(QStringLiteral("/one"));
    }));
    // Waiting for idle after the move back ensures /one is shown before it is checked as the
    // oldest entry.
    QVERIFY(WebTest::waitForIdle(*m_browser));
    QCOMPARE(numberOf([&] { m_browser->GoBack(); }), qint32(-2147467259));
}

void tst_WebBrowserNavigation::eventOrderAroundOneNavigation()
{
    m_server->html(QStringLiteral("/page"), QStringLiteral("<title>The page</title>body"));
    // Each starting value is the opposite of what is asserted later, so a handler that never runs
    // makes the test fail.
    QString nameAtNavigateComplete;
    bool busyAtBegin = false;
    bool busyAtDocumentComplete = true;
    connect(m_browser.get(), &WebBrowser::NavigateComplete2, this,
            [&] { nameAtNavigateComplete = m_browser->LocationName(); });
    connect(m_browser.get(), &WebBrowser::DownloadBegin, this,
            [&] { busyAtBegin = m_browser->Busy(); });
    connect(m_browser.get(), &WebBrowser::DocumentComplete, this,
            [&] { busyAtDocumentComplete = m_browser->Busy(); });

    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    const QString page = m_server->address(QStringLiteral("/page"));
    // The whole event list must equal this sequence, with no extra events; the " main" suffix
    // marks a main-frame navigation.
    QCOMPARE(m_log->events,
             QStringList({QStringLiteral("BeforeNavigate2 ") + page + QStringLiteral(" main"),
                          QStringLiteral("DownloadBegin"), QStringLiteral("ProgressChange"),
                          QStringLiteral("NavigateComplete2 ") + page,
                          QStringLiteral("DownloadComplete"),
                          QStringLiteral("DocumentComplete ") + page}));
    // The title is already readable when NavigateComplete2 fires, before DocumentComplete.
    QCOMPARE(nameAtNavigateComplete, QStringLiteral("The page"));
    QVERIFY(busyAtBegin);
    QVERIFY(!busyAtDocumentComplete);
    QCOMPARE(m_browser->LocationURL(), page);
}

void tst_WebBrowserNavigation::refusedNavigationEndsItsDownload()
{
    m_server->html(QStringLiteral("/kept"), QStringLiteral("<title>Kept</title>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/kept"))));
    m_log->clear();
    // Every navigation is refused, so /refused does not need a route on the server.
    m_log->cancelNavigation = [](const QString &, bool) { return true; };
    QSignalSpy ended(m_browser.get(), &WebBrowser::DownloadComplete);

    m_browser->Navigate2(m_server->address(QStringLiteral("/refused")));
    // A refused navigation still ends its download with one DownloadComplete.
    QTRY_COMPARE(ended.count(), 1);
    // After that ending the pane is no longer busy.
    QVERIFY(!m_browser->Busy());
    // No step of a refused navigation may report a document.
    for (const QString &event : std::as_const(m_log->events)) {
        QVERIFY2(!event.startsWith(QLatin1String("NavigateComplete2")) &&
                     !event.startsWith(QLatin1String("DocumentComplete")),
                 qPrintable(event));
    }
    // The log marks a refused navigation with a trailing " cancelled" after the frame kind.
    QCOMPARE(m_log->events.first(), QStringLiteral("BeforeNavigate2 %1 main cancelled")
                                        .arg(m_server->address(QStringLiteral("/refused"))));
    QCOMPARE(m_log->events.last(), QStringLiteral("DownloadComplete"));
    // The earlier page's title stays, and the refused address is never fetched.
    QCOMPARE(m_browser->LocationName(), QStringLiteral("Kept"));
    QVERIFY(!m_server->wasRequested(QStringLiteral("/refused")));
}

// The first row is a path with no route on the server; the second is an address the engine itself
// cannot load, so it shows its own error page.
void tst_WebBrowserNavigation::errorPagesReportADocument_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("server's own 404 page") << QStringLiteral("/missing");
    QTest::newRow("engine's error page") << QStringLiteral("http://127.0.0.1:1/closed");
}

void tst_WebBrowserNavigation::errorPagesReportADocument()
{
    QFETCH(QString, address);
    // Paths starting with '/' are resolved against the test server; other rows are used as they
    // are.
    const QString target = address.startsWith(u'/') ? m_server->address(address) : address;
    QVERIFY(WebTest::loadSync(*m_browser, target));
    // The pane reports the address it was sent to, not an address of the error page.
    QCOMPARE(m_browser->LocationURL(), target);
    QVERIFY(m_log->events.contains(QStringLiteral("NavigateComplete2 ") + target));

    // Whatever the error page offers, reloading it is a navigation like any other.
    m_log->clear();
    // Refusing everything keeps the reload from actually running; only its BeforeNavigate2 is
    // checked.
    m_log->cancelNavigation = [](const QString &, bool) { return true; };
    m_browser->Refresh();
    QTRY_COMPARE(m_log->navigations.size(), 1);
    QCOMPARE(m_log->navigations.at(0).address, target);
}

// Each row pairs what is handed to Navigate2 with the address BeforeNavigate2 must raise.
void tst_WebBrowserNavigation::addressesOfNavigate2_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("raised");

    // A local path becomes a file: address.
    QTest::newRow("plain local path") << QStringLiteral("/home/x/html/page.htm")
                                      << QStringLiteral("file:///home/x/html/page.htm");
    // A blank in a local path is percent-encoded as %20.
    QTest::newRow("local path with a blank") << QStringLiteral("/home/my folder/page.htm")
                                             << QStringLiteral("file:///home/my%20folder/page.htm");
    QTest::newRow("file address") << QStringLiteral("file:///home/x/WendoraHelpPage.htm")
                                  << QStringLiteral("file:///home/x/WendoraHelpPage.htm");
    QTest::newRow("host without scheme")
        << QStringLiteral("example.invalid/dir/") << QStringLiteral("http://example.invalid/dir/");
    // A single word is taken as a host name with a trailing slash, not as a search.
    QTest::newRow("words are no search")
        << QStringLiteral("kittens") << QStringLiteral("http://kittens/");
    // Leading and trailing blanks are trimmed.
    QTest::newRow("blanks around") << QStringLiteral("  http://example.invalid/a  ")
                                   << QStringLiteral("http://example.invalid/a");
    // "/p" repeated 5000 times gives a 10,000-character path, which must be raised unchanged.
    const QString longPath = QStringLiteral("/p").repeated(5000);
    QTest::newRow("10,000 characters") << QStringLiteral("http://example.invalid") + longPath
                                       << QStringLiteral("http://example.invalid") + longPath;
    // Characters not allowed in an address are percent-encoded, one by one, in the raised address.
    QTest::newRow("odd characters")
        << QStringLiteral("http://example.invalid/\"<>{}|^`")
        << QStringLiteral("http://example.invalid/%22%3C%3E%7B%7D%7C%5E%60");
}

void tst_WebBrowserNavigation::addressesOfNavigate2()
{
    QFETCH(QString, input);
    QFETCH(QString, raised);
    // Every navigation is refused, so no address is loaded; only the raised form is checked.
    m_log->cancelNavigation = [](const QString &, bool) { return true; };
    m_browser->Navigate2(input);
    QTRY_COMPARE(m_log->navigations.size(), 1);
    QCOMPARE(m_log->navigations.at(0).address, raised);
    // Waiting for idle stops a refused navigation from spilling into the next row.
    QVERIFY(WebTest::waitForIdle(*m_browser));
}

void tst_WebBrowserNavigation::unusableAddressesThrow_data()
{
    QTest::addColumn<QString>("input");
    // Empty and blank-only input, an unterminated bracketed host and a blank inside the host.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("broken host") << QStringLiteral("http://[::1");
    QTest::newRow("blank in the host") << QStringLiteral("http://exa mple.invalid/");
}

void tst_WebBrowserNavigation::unusableAddressesThrow()
{
    QFETCH(QString, input);
    try {
        m_browser->Navigate2(input);
        // Reaching this line means Navigate2 accepted the input, which fails the row.
        QFAIL("no error");
    } catch (const AppError &e) {
        QCOMPARE(e.number, ErrorNumber::InvalidProcedureCall);
        QVERIFY(!e.description.isEmpty());
    }
    // Nothing was raised, so the input is rejected before BeforeNavigate2.
    QVERIFY(m_log->navigations.isEmpty());
}

void tst_WebBrowserNavigation::javascriptAddressRaisesBeforeNavigate2()
{
    m_server->html(QStringLiteral("/page"), QStringLiteral("<title>Page</title>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    m_log->clear();
    // Once run in the page, this script starts its own navigation to /elsewhere.
    const QString script = QStringLiteral("javascript:void(location.href='/elsewhere')");

    bool cancel = true;
    // Only the javascript: address itself is refused, not the navigation it may start.
    m_log->cancelNavigation = [&](const QString &a, bool) { return cancel && a == script; };
    m_browser->Navigate(script);
    // Checked without waiting: BeforeNavigate2 for a javascript: address is raised before Navigate
    // returns.
    QCOMPARE(m_log->navigations.size(), 1);
    QCOMPARE(m_log->navigations.at(0).address, script);
    // With the script refused, /elsewhere is never asked for.
    QVERIFY(WebTest::probe(*m_browser, *m_server));
    QVERIFY(!m_server->wasRequested(QStringLiteral("/elsewhere")));

    // Let through, it runs in the page, and what it does is a navigation of its own.
    cancel = false;
    m_log->clear();
    m_browser->Navigate(script);
    // Let through, the script's own navigation shows up in the log after the script's address.
    QTRY_VERIFY(m_log->navigatedTo(m_server->address(QStringLiteral("/elsewhere"))));
    QCOMPARE(m_log->navigations.at(0).address, script);
}

void tst_WebBrowserNavigation::viewSourceRaisesTheInnerAddress()
{
    m_server->html(QStringLiteral("/page"), QStringLiteral("<title>Page</title>"));
    m_log->cancelNavigation = [](const QString &, bool) { return true; };
    // The view-source: address wraps the page's own address.
    m_browser->Navigate(QStringLiteral("view-source:") +
                        m_server->address(QStringLiteral("/page")));
    QTRY_COMPARE(m_log->navigations.size(), 1);
    // The inner address is raised, without the view-source: prefix.
    QCOMPARE(m_log->navigations.at(0).address, m_server->address(QStringLiteral("/page")));
    QVERIFY(WebTest::waitForIdle(*m_browser));
    // Refused, the page is never fetched.
    QVERIFY(!m_server->wasRequested(QStringLiteral("/page")));
}

void tst_WebBrowserNavigation::blobAndDataDocuments()
{
    m_server->html(QStringLiteral("/page"), QStringLiteral("<title>Page</title>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    m_log->clear();
    m_log->cancelNavigation = [](const QString &, bool) { return true; };

    // A document the page makes itself is still a navigation, in the main frame or a frame.
    js(QStringLiteral("location.href=URL.createObjectURL(new Blob(['<b>x</b>'],"
                      "{type:'text/html'}))"));
    QTRY_COMPARE(m_log->navigations.size(), 1);
    // A blob address made by the page starts with "blob:" followed by the server's origin and
    // counts as a main-frame navigation.
    QVERIFY(m_log->navigations.at(0).address.startsWith(QLatin1String("blob:http://127.0.0.1")));
    QVERIFY(m_log->navigations.at(0).isMainFrame);

    js(QStringLiteral("var f=document.createElement('iframe');"
                      "f.src='data:text/html,<b>x</b>';document.body.appendChild(f)"));
    QTRY_COMPARE(m_log->navigations.size(), 2);
    // The raised data: address has < and > percent-encoded while the slash stays as written.
    QCOMPARE(m_log->navigations.at(1).address, QStringLiteral("data:text/html,%3Cb%3Ex%3C/b%3E"));
    QVERIFY(!m_log->navigations.at(1).isMainFrame);

    // The engine itself refuses a page's move of the main frame to a data: document.
    js(QStringLiteral("location.href='data:text/html,<title>Data</title>'"));
    // With no third navigation logged, no BeforeNavigate2 was raised for the move, and the pane
    // keeps its page and title.
    QVERIFY(WebTest::probe(*m_browser, *m_server));
    QCOMPARE(m_log->navigations.size(), 2);
    QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/page")));
    QCOMPARE(m_browser->LocationName(), QStringLiteral("Page"));
}

void tst_WebBrowserNavigation::downloadsAreRaisedAndNeverSaved_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("path");
    // The download attribute on the link makes the click a download.
    QTest::newRow("link with download")
        << QStringLiteral("document.getElementById('save').click()") << QStringLiteral("/file");
    // A plain navigation to a response that asks to be an attachment.
    QTest::newRow("navigation to an attachment")
        << QStringLiteral("location.href='/file'") << QStringLiteral("/file");
    // With plugins off the PDF viewer is off too: a PDF document is a download.
    QTest::newRow("PDF document") << QStringLiteral("location.href='/doc.pdf'")
                                  << QStringLiteral("/doc.pdf");
}

void tst_WebBrowserNavigation::downloadsAreRaisedAndNeverSaved()
{
    QFETCH(QString, script);
    QFETCH(QString, path);
    m_server->html(QStringLiteral("/page"),
                   QStringLiteral("<title>Page</title><a id=save href='/file' download>save</a>"));
    // This route answers with an attachment header, so the engine treats the response as a
    // download.
    m_server->route(QStringLiteral("/file"), 200, "application/octet-stream", "content",
                    {{"Content-Disposition", "attachment; filename=file.bin"}});
    m_server->route(QStringLiteral("/doc.pdf"), 200, "application/pdf",
                    "%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n");
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    m_log->clear();
    // The state each download request has when it reaches the handler below.
    QList<QWebEngineDownloadRequest::DownloadState> states;
    // Used as the context of the connection below, so the connection ends when the function
    // returns.
    QObject watcher;
    connect(QWebEngineProfile::defaultProfile(), &QWebEngineProfile::downloadRequested, &watcher,
            [&](QWebEngineDownloadRequest *download) { states.append(download->state()); });

    js(script);
    // Exactly one download is requested, and it is already cancelled when this handler sees it.
    QTRY_COMPARE(states.size(), 1);
    QCOMPARE(states.at(0), QWebEngineDownloadRequest::DownloadCancelled);
    // The download's address was raised as a main-frame navigation before the download was
    // requested.
    QVERIFY(m_log->navigatedTo(m_server->address(path)));
    QVERIFY(m_log->navigations.constLast().isMainFrame);
    QVERIFY(WebTest::waitForIdle(*m_browser));
    // The pane stays on the page that started the download.
    QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/page")));
}

void tst_WebBrowserNavigation::dropNavigatesOnlyAsDropTarget_data()
{
    QTest::addColumn<bool>("dropTarget");
    QTest::newRow("drop target") << true;
    QTest::newRow("no drop target") << false;
}

void tst_WebBrowserNavigation::dropNavigatesOnlyAsDropTarget()
{
    QFETCH(bool, dropTarget);
    m_server->html(QStringLiteral("/page"), QStringLiteral("<title>Page</title>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    // The getter must report the value just set.
    m_browser->setRegisterAsDropTarget(dropTarget);
    QCOMPARE(m_browser->RegisterAsDropTarget(), dropTarget);
    m_log->clear();
    // Every navigation is refused, so a dropped address is raised but never loaded.
    m_log->cancelNavigation = [](const QString &, bool) { return true; };

    QMimeData data;
    // The dragged data carries a single address.
    data.setUrls({m_server->url(QStringLiteral("/dropped"))});
    // Events go to the view's focus proxy when it has one, otherwise to the view.
    QWidget *target =
        m_browser->view()->focusProxy() ? m_browser->view()->focusProxy() : m_browser->view();
    const QPoint at(100, 100);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Only a pane registered as a drop target accepts the drag.
    QCOMPARE(enter.isAccepted(), dropTarget);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    // The drop is sent either way; without a drop target it must not navigate.
    QApplication::sendEvent(target, &drop);

    if (dropTarget) {
        // As a drop target, the dropped address is raised as a navigation.
        QTRY_COMPARE(m_log->navigations.size(), 1);
        QCOMPARE(m_log->navigations.at(0).address, m_server->address(QStringLiteral("/dropped")));
    } else {
        QVERIFY(WebTest::probe(*m_browser, *m_server));
        QVERIFY(m_log->navigations.isEmpty());
    }
    // In both rows the dropped address is never fetched, because every navigation is refused.
    QVERIFY(!m_server->wasRequested(QStringLiteral("/dropped")));
}

WEBTEST_MAIN(tst_WebBrowserNavigation)
#include "tst_webbrowser_navigation.moc"
