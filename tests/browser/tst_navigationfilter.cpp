// End to end: the main window with the restriction on, an approved and an
// unapproved server on loopback, and every way a page could reach the second.
#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

using namespace basBrowser;

// A test object drives the one main window held by m_site. Before each test, init puts the content
// pane on the approved /start page with the restriction on and Supervisor Mode off, and it empties
// the foreign server's request log and the list of shown messages. Each check on requests,
// messages or window counts therefore covers only the current test.
class tst_NavigationFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void refusedEverywhere_data();
    void refusedEverywhere();
    void droppedLinkIsRefused();
    void approvedSiteLoadsAndFramesToo();
    void refusedMessageShowsTheRepairedAddress();
    void restrictionOffOrSupervisorModeLetsAllThrough();
    void noNewWindowEvenInSupervisorMode();
    void messageComesAfterTheCancel();

private:
    // Full address strings of a path on either server. foreign(QString()) gives the bare server
    // address that refusedEverywhere puts in place of FOREIGN.
    QString approved(const QString &path) const { return m_approved.url(path).toString(); }
    QString foreign(const QString &path) const { return m_foreign.url(path).toString(); }
    // True once the unapproved server has logged any request since init cleared its log, whatever
    // the path: /doc, /file.zip or anything else.
    bool foreignDocumentRequested() const;
    bool engineCaughtUp();

    LocalHttpServer m_approved;
    LocalHttpServer m_foreign;
    // m_site owns the window. m_window only borrows it, which is why cleanupTestCase clears the
    // pointer before it resets m_site.
    std::unique_ptr<BrowserFixture::ApprovedSiteWindow> m_site;
    frmBrowser *m_window = nullptr; // m_site's
};

bool tst_NavigationFilter::foreignDocumentRequested() const
{
    return !m_foreign.requestedPaths().isEmpty();
}

// The event that a check that nothing (more) happened waits for: the content
// pane is idle and its page has fetched a probe from the approved server.
bool tst_NavigationFilter::engineCaughtUp()
{
    // The probe runs only if the pane goes idle first. Either wait failing makes the whole check
    // fail, so a test never reads the request log before the engine has settled.
    return WebTest::waitForIdle(*m_window->brwWebBrowser) &&
           WebTest::probe(*m_window->brwWebBrowser, m_approved);
}

// The refusal as the filter words it, naming the address in capitals.
static void verifyRefusal(const MsgBox::Shown &box, const QString &address)
{
    QCOMPARE(box.text,
             QStringLiteral("Sorry, that site is not in your configured list of sites:\r") +
                 address);
    QCOMPARE(box.buttons, MsgBox::Buttons::OKOnly);
    QCOMPARE(box.icon, MsgBox::Icon::Information);
    QCOMPARE(box.title, QStringLiteral("Wendora Explorer"));
}

// The foreign server answers /doc and /file.zip. Every approved route leads there, directly or
// through a frame, script, form, redirect or base address. Any load that gets past the filter
// therefore shows up in the foreign server's log.
void tst_NavigationFilter::initTestCase()
{
    TestSupport::isolate();
    m_foreign.html(QStringLiteral("/doc"), QStringLiteral("<title>Foreign</title><p>out</p>"));
    // Served as a zip file, so following this link is a download, not a page. A download that got
    // through would still be a logged request.
    m_foreign.route(QStringLiteral("/file.zip"), 200, "application/zip", "PK");

    const QString doc = foreign(QStringLiteral("/doc"));
    // Each approved page gets the same title, A, in front of its body.
    const auto page = [this](const char *path, const QString &body) {
        m_approved.html(QString::fromLatin1(path), QStringLiteral("<title>A</title>") + body);
    };
    page("/start", QStringLiteral("<p>approved</p>"));
    page("/link", QStringLiteral("<a id=x href='%1'>go</a>").arg(doc));
    page("/blank", QStringLiteral("<a id=x target=_blank href='%1'>go</a>").arg(doc));
    page("/inner", QStringLiteral("<p>inner</p>"));
    page("/topframe", QStringLiteral("<script>top.location='%1'</script>").arg(doc));
    // The approved /topframe page sits inside this frame. Only its script, by moving the top
    // frame, tries to leave the list.
    page("/framesettop", QStringLiteral("<iframe src='/topframe'></iframe>"));
    page("/meta", QStringLiteral("<meta http-equiv=refresh content='0;url=%1'>").arg(doc));
    page("/formget", QStringLiteral("<form id=f method=get action='%1'><input name=q value=1>"
                                    "</form>")
                         .arg(doc));
    page("/formpost", QStringLiteral("<form id=f method=post action='%1'><input name=q value=1>"
                                     "</form>")
                          .arg(doc));
    page("/iframe", QStringLiteral("<iframe src='%1'></iframe>").arg(doc));
    page("/object", QStringLiteral("<object data='%1' type='text/html'></object>").arg(doc));
    page("/embed", QStringLiteral("<embed src='%1' type='text/html'>").arg(doc));
    // The frame starts on an approved page. Only the test script's later change of the frame's
    // location points it at the foreign server.
    page("/retarget", QStringLiteral("<iframe id=f src='/inner'></iframe>"));
    // Loads /r302 in the frame, and that route redirects to the foreign /doc, so the refused load
    // happens inside a frame.
    page("/framedredirect", QStringLiteral("<iframe src='/r302'></iframe>"));
    // The base address makes the relative link 'doc' resolve to the foreign /doc.
    page("/base", QStringLiteral("<base href='%1'><a id=x href='doc'>go</a>")
                      .arg(foreign(QStringLiteral("/"))));
    page("/download", QStringLiteral("<a id=x download href='%1'>get</a>")
                          .arg(foreign(QStringLiteral("/file.zip"))));
    page("/jslink", QStringLiteral("<a id=x href=\"javascript:location='%1'\">go</a>").arg(doc));
    // One route per redirect status, /r301 to /r308, each sending the browser to the foreign /doc.
    for (int status : {301, 302, 303, 307, 308})
        m_approved.redirect(QStringLiteral("/r%1").arg(status), status,
                            m_foreign.url(QStringLiteral("/doc")));

    // Opened on the approved root. ready() must hold before any test runs, because every test uses
    // m_window.
    m_site =
        std::make_unique<BrowserFixture::ApprovedSiteWindow>(m_approved.url(QStringLiteral("/")));
    m_window = m_site->window();
    QVERIFY(m_site->ready());
}

void tst_NavigationFilter::cleanupTestCase()
{
    m_window = nullptr;
    m_site.reset();
}

void tst_NavigationFilter::init()
{
    TestSupport::state().supervisorMode = false;
    TestSupport::state().settings.flags.subdomainRestriction = 1;
    // The approved page loads first. The request log and the message list are cleared after it, so
    // that load counts toward neither.
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/start"))));
    m_foreign.clearRequests();
    MsgBox::clearShown();
}

void tst_NavigationFilter::cleanup()
{
    // QtTest calls this after every test function, failed ones too.
    TestSupport::resetSeams();
}

void tst_NavigationFilter::refusedEverywhere_data()
{
    // FOREIGN stands for the unapproved server, "http://127.0.0.1:<port>".
    QTest::addColumn<QString>("page");    // loaded first, on the approved server
    // Rows with no script only load the page. Its own markup or redirect tries to leave the list.
    QTest::addColumn<QString>("script");  // then run in it; empty: the page acts by itself
    QTest::addColumn<QString>("refused"); // the address the message names; empty: no message
    QTest::addColumn<int>("newWindows");  // requests for a new window, each refused
    const QString click = QStringLiteral("document.getElementById('x').click()");
    const QString doc = QStringLiteral("FOREIGN/doc");

    QTest::newRow("link") << "/link" << click << doc << 0;
    // A new window is refused without a word.
    QTest::newRow("target=_blank") << "/blank" << click << QString() << 1;
    QTest::newRow("window.open") << "/start"
                                 << "window.open('FOREIGN/doc')" << QString() << 1;
    QTest::newRow("location.href") << "/start"
                                   << "location.href='FOREIGN/doc'" << doc << 0;
    QTest::newRow("location.assign") << "/start"
                                     << "location.assign('FOREIGN/doc')" << doc << 0;
    QTest::newRow("location.replace") << "/start"
                                      << "location.replace('FOREIGN/doc')" << doc << 0;
    QTest::newRow("frame sets top.location") << "/framesettop" << QString() << doc << 0;
    QTest::newRow("meta refresh") << "/meta" << QString() << doc << 0;
    // Each row is named after its status code and loads the matching /r route, which redirects at
    // once.
    for (const char *status : {"301", "302", "303", "307", "308"})
        QTest::newRow(status) << QStringLiteral("/r") + QLatin1String(status) << QString() << doc
                              << 0;
    // A GET form puts its fields in the address, so the message names FOREIGN/doc?q=1. The POST
    // row below expects the plain address.
    QTest::newRow("form GET") << "/formget"
                              << "document.getElementById('f').submit()"
                              << "FOREIGN/doc?q=1" << 0;
    QTest::newRow("form POST") << "/formpost"
                               << "document.getElementById('f').submit()" << doc << 0;
    QTest::newRow("iframe") << "/iframe" << QString() << doc << 0;
    QTest::newRow("object") << "/object" << QString() << doc << 0;
    QTest::newRow("embed") << "/embed" << QString() << doc << 0;
    QTest::newRow("approved iframe sent away by script")
        << "/retarget"
        << "document.getElementById('f').contentWindow.location='FOREIGN/doc'" << doc << 0;
    QTest::newRow("redirect inside an iframe") << "/framedredirect" << QString() << doc << 0;
    QTest::newRow("javascript: link") << "/jslink" << click << doc << 0;
    // The engine itself refuses a page's move of the top frame to a data: or a
    // view-source: address: no navigation is announced, so none is refused.
    QTest::newRow("data: address")
        << "/start"
        << "location.href='data:text/html,<iframe src=FOREIGN/doc>'" << QString() << 0;
    QTest::newRow("view-source:") << "/start"
                                  << "location.href='view-source:FOREIGN/doc'" << QString() << 0;
    // A document the page makes itself is no page of a web site: matching whole
    // site names (a fresh list) refuses it before its refresh could go anywhere.
    QTest::newRow("blob: document")
        << "/start"
        << "location.href=URL.createObjectURL(new Blob(['<meta http-equiv=refresh "
           "content=0;url=FOREIGN/doc>'],{type:'text/html'}))"
        << "BLOB:APPROVED/" << 0;
    // The message repeats the whole 10,000-character query in capitals, so long addresses are
    // checked for being cut short.
    QTest::newRow("10,000-character address")
        << "/start"
        << "location.href='FOREIGN/doc?q='+'a'.repeat(10000)"
        << QStringLiteral("FOREIGN/doc?q=") + QString(10000, u'a') << 0;
    // The host is expected in its ASCII (punycode) form, as the engine encodes it before the
    // filter sees it.
    QTest::newRow("non-ASCII host") << "/start"
                                    << "location.href='http://bücher.example/'"
                                    << "http://xn--bcher-kva.example/" << 0;
    QTest::newRow("base href") << "/base" << click << doc << 0;
    QTest::newRow("download link") << "/download" << click << "FOREIGN/file.zip" << 0;
}

void tst_NavigationFilter::refusedEverywhere()
{
    QFETCH(QString, page);
    QFETCH(QString, script);
    QFETCH(QString, refused);
    QFETCH(int, newWindows);
    // The foreign server's base address, put in place of FOREIGN in the script and in the expected
    // address.
    const QString foreignServer = foreign(QString());
    int windowRequests = 0;
    // The lambda keeps a reference to windowRequests. The scope guard disconnects it on every
    // exit, including an early return from a failed check, so the signal can never touch a dead
    // local.
    const QMetaObject::Connection counting =
        connect(m_window->brwWebBrowser, &WebBrowser::NewWindow2, this, [&] { ++windowRequests; });
    const auto stopCounting = qScopeGuard([&] { disconnect(counting); });
    if (script.isEmpty()) {
        // The navigation starts without waiting for a finished load. The checks below wait for
        // their own outcomes instead.
        m_window->brwWebBrowser->Navigate2(approved(page));
    } else {
        QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(page)));
        // The script's last word shows that it ran to its end.
        const QVariant ran = WebTest::evaluateJavaScriptSync(
            m_window->brwWebBrowser->page(),
            script.replace(QStringLiteral("FOREIGN"), foreignServer) + QStringLiteral(";'ran'"));
        QCOMPARE(ran.toString(), QStringLiteral("ran"));
    }
    if (newWindows > 0)
        QTRY_COMPARE(windowRequests, newWindows);
    if (refused.startsWith(QStringLiteral("BLOB:"))) {
        // The blob's own name is the engine's choice: only where it lies is known.
        QTRY_COMPARE(MsgBox::shown().size(), 1);
        const MsgBox::Shown box = MsgBox::shown()[0];
        // The expected start of the address: "BLOB:" and the approved root, all in capitals. The
        // rest is the engine's own id.
        const QString blob = QStringLiteral("BLOB:") + approved(QStringLiteral("/")).toUpper();
        QVERIFY2(box.text.contains(u'\r') && box.text.section(u'\r', 1).startsWith(blob),
                 qPrintable(box.text));
        // The address is taken from the message itself, so this only checks the wording, buttons,
        // icon and title.
        verifyRefusal(box, box.text.section(u'\r', 1));
    } else if (!refused.isEmpty()) {
        QTRY_COMPARE(MsgBox::shown().size(), 1);
        verifyRefusal(MsgBox::shown()[0],
                      refused.replace(QStringLiteral("FOREIGN"), foreignServer).toUpper());
    }
    // Only once the engine has caught up are the request log and the counts final. A late second
    // message or a late foreign request would then show up here.
    QVERIFY(engineCaughtUp());
    QVERIFY2(!foreignDocumentRequested(), qPrintable(m_foreign.requestedPaths().join(u' ')));
    QCOMPARE(MsgBox::shown().size(), refused.isEmpty() ? 0 : 1);
    QCOMPARE(windowRequests, newWindows);
    // The main window is the only loaded form.
    QCOMPARE(Forms::loaded().size(), 1); // no new window of any kind
    // The pane must not be on any foreign address. The test looks for ":<port>/", for example
    // ":41234/", in its location.
    QVERIFY(!m_window->brwWebBrowser->LocationURL().contains(
        QStringLiteral(":%1/").arg(m_foreign.port())));
}

void tst_NavigationFilter::droppedLinkIsRefused()
{
    // The pane accepts drops only with this set. The drag-enter and drop events go to the view's
    // focus proxy, the widget that receives the view's input, and enter comes before drop, as in a
    // real drag.
    m_window->brwWebBrowser->setRegisterAsDropTarget(true);
    QWidget *target = m_window->brwWebBrowser->view()->focusProxy();
    QVERIFY(target);
    QMimeData data;
    data.setUrls({m_foreign.url(QStringLiteral("/doc"))});
    const QPointF at(20, 20);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QTRY_COMPARE(MsgBox::shown().size(), 1);
    verifyRefusal(MsgBox::shown()[0], foreign(QStringLiteral("/doc")).toUpper());
    QVERIFY(engineCaughtUp());
    QVERIFY(!foreignDocumentRequested());
    QCOMPARE(MsgBox::shown().size(), 1);
}

void tst_NavigationFilter::approvedSiteLoadsAndFramesToo()
{
    m_approved.html(QStringLiteral("/framed"), QStringLiteral("<iframe src='/inner'></iframe>"));
    m_approved.clearRequests();
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/framed"))));
    QVERIFY(m_approved.waitForRequest(QStringLiteral("/inner")));
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_NavigationFilter::refusedMessageShowsTheRepairedAddress()
{
    m_window->brwWebBrowser->Navigate2(QStringLiteral("http://http://") +
                                       m_foreign.url(QStringLiteral("/doc")).authority() +
                                       QStringLiteral("/doc"));
    QTRY_COMPARE(MsgBox::shown().size(), 1);
    verifyRefusal(MsgBox::shown()[0], foreign(QStringLiteral("/doc")).toUpper());
    QVERIFY(engineCaughtUp());
    QVERIFY(!foreignDocumentRequested());
}

// Two phases: first the restriction is off; then it is back on, but Supervisor Mode is on. The log
// is cleared between them, so wasRequested proves the second load itself reached the foreign
// server. No message comes in either phase.
void tst_NavigationFilter::restrictionOffOrSupervisorModeLetsAllThrough()
{
    TestSupport::state().settings.flags.subdomainRestriction = 0;
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, foreign(QStringLiteral("/doc"))));
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/start"))));
    TestSupport::state().settings.flags.subdomainRestriction = 1;
    TestSupport::state().supervisorMode = true;
    m_foreign.clearRequests();
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, foreign(QStringLiteral("/doc"))));
    QVERIFY(m_foreign.wasRequested(QStringLiteral("/doc")));
    QVERIFY(MsgBox::shown().isEmpty());
}

// Even in Supervisor Mode, a target=_blank click raises NewWindow2 once, but no form and no
// visible WebBrowser window appears, and the pane stays on /blank.
void tst_NavigationFilter::noNewWindowEvenInSupervisorMode()
{
    TestSupport::state().supervisorMode = true;
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/blank"))));
    QSignalSpy asked(m_window->brwWebBrowser, &WebBrowser::NewWindow2);
    WebTest::evaluateJavaScriptSync(m_window->brwWebBrowser->page(),
                                    QStringLiteral("document.getElementById('x').click()"));
    QTRY_COMPARE(asked.size(), 1);
    QVERIFY(engineCaughtUp());
    QCOMPARE(Forms::loaded().size(), 1);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.begin(), windows.end(),
                         [](QWidget *w) { return w->isVisible() && w->inherits("WebBrowser"); }));
    QVERIFY(!foreignDocumentRequested());
    QCOMPARE(m_window->brwWebBrowser->LocationURL(), approved(QStringLiteral("/blank")));
}

void tst_NavigationFilter::messageComesAfterTheCancel()
{
    bool stillLoading = true;
    // The responder runs at the moment the message is shown. It records whether the pane was still
    // on the foreign port then, and answers as if OK were clicked.
    MsgBox::setResponder([&](const MsgBox::Shown &) {
        stillLoading = m_window->brwWebBrowser->LocationURL().contains(
            QStringLiteral(":%1/").arg(m_foreign.port()));
        return MsgBox::Result::OK;
    });
    m_window->brwWebBrowser->Navigate2(foreign(QStringLiteral("/doc")));
    QTRY_COMPARE(MsgBox::shown().size(), 1);
    // False means the navigation had been cancelled, and the pane was back on /start, before the
    // message came up.
    QVERIFY(!stillLoading);
    QCOMPARE(m_window->brwWebBrowser->LocationURL(), approved(QStringLiteral("/start")));
}

WEBTEST_MAIN(tst_NavigationFilter)
#include "tst_navigationfilter.moc"
