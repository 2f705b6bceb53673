// A long session in small: a few hundred navigations of the main window's
// content pane, some of them refused (a frame outside the list, a page sent
// outside it by its script), after which what the window keeps per page is
// back where it was: no objects, scripts or status texts piling up, and the
// refusal message still shown once for every refusal.
#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "core/basBrowser.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#include <QtTest>

class tst_LongSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void perPageStateStaysFlat();

private:
    struct Bookkeeping
    {
        qsizetype windowObjects = 0;
        qsizetype contentPaneObjects = 0;
        qsizetype menuPaneObjects = 0;
        qsizetype windows = 0;
        qsizetype contentScripts = 0;
        qsizetype menuScripts = 0;
        QString statusText;
        bool gaugeShown = false;
        int pendingMenuWrites = 0;
    };
    Bookkeeping bookkeeping() const;
    // Step n of the session: a page, a page with a refused frame, or a
    // refused navigation of the page on show. Returns the refusals it made.
    int step(int n);

    LocalHttpServer m_approved;
    LocalHttpServer m_foreign;
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    std::unique_ptr<frmBrowser> m_window;
};

tst_LongSession::Bookkeeping tst_LongSession::bookkeeping() const
{
    Bookkeeping b;
    b.windowObjects = m_window->findChildren<QObject *>().size();
    b.contentPaneObjects = m_window->brwWebBrowser->findChildren<QObject *>().size();
    b.menuPaneObjects = m_window->brwMenu->findChildren<QObject *>().size();
    b.windows = QApplication::topLevelWidgets().size();
    b.contentScripts = m_window->brwWebBrowser->page()->scripts().toList().size();
    b.menuScripts = m_window->brwMenu->page()->scripts().toList().size();
    b.statusText = m_window->lblStatusPanel2->text();
    b.gaugeShown = m_window->gauProgress->isVisible();
    b.pendingMenuWrites = m_window->brwMenu->pendingDocumentWrites();
    return b;
}

int tst_LongSession::step(int n)
{
    WebBrowser &pane = *m_window->brwWebBrowser;
    if (n % 7 == 6) {
        // The frame is refused while the page loads; the page itself completes.
        if (!WebTest::loadSync(pane, m_approved.url(QStringLiteral("/framed?%1").arg(n))))
            return -1;
        TestSupport::runPosted();
        return 1;
    }
    if (n % 5 == 2) {
        const QString outside = m_foreign.address(QStringLiteral("/doc?%1").arg(n));
        // A refused navigation that has begun ends with DownloadComplete alone.
        QSignalSpy ended(&pane, &WebBrowser::DownloadComplete);
        bool asked = false;
        const QMetaObject::Connection watch =
            connect(&pane, &WebBrowser::BeforeNavigate2, this,
                    [&](const QString &address) { asked = asked || address == outside; });
        pane.page()->runJavaScript(QStringLiteral("location.href='%1'").arg(outside));
        const bool refused = WebTest::waitOn(ended, [&] { return asked && !ended.isEmpty(); });
        disconnect(watch);
        // The engine has dealt with the refused load once the page fetches a probe.
        if (!refused || !WebTest::probe(pane, m_approved))
            return -1;
        TestSupport::runPosted();
        return 1;
    }
    return WebTest::loadSync(pane, m_approved.url(QStringLiteral("/page?%1").arg(n))) ? 0 : -1;
}

void tst_LongSession::initTestCase()
{
    TestSupport::isolate();
    m_foreign.html(QStringLiteral("/doc"), QStringLiteral("<title>Outside</title><p>out</p>"));
    m_approved.html(QStringLiteral("/page"),
                    QStringLiteral("<title>Page</title><p>A page with <a href='/page'>a link</a>"
                                   "</p><script>document.title+=location.search</script>"));
    m_approved.html(QStringLiteral("/framed"),
                    QStringLiteral("<title>Framed</title><iframe src='%1'></iframe>")
                        .arg(m_foreign.address(QStringLiteral("/doc"))));

    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QStringLiteral("Approved"), m_approved.url(QStringLiteral("/")).toString(),
          QStringLiteral("Default1.gif")}});
    BrowserFixture::setHeaderFlags(m_folder->configPath(), 1, 1);
    m_window = BrowserFixture::openMainWindow();
    QVERIFY(BrowserFixture::waitForFirstPage(*m_window));
}

void tst_LongSession::cleanupTestCase()
{
    m_window.reset();
    m_folder.reset();
}

void tst_LongSession::cleanup()
{
    TestSupport::resetSeams();
}

void tst_LongSession::perPageStateStaysFlat()
{
    // A round first, so that what the window makes once (at its first refusal,
    // its first page of each kind) is there before the count.
    int steps = 0;
    for (; steps < 35; ++steps)
        QVERIFY2(step(steps) >= 0, qPrintable(QStringLiteral("step %1").arg(steps)));
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, m_approved.url(QStringLiteral("/page"))));
    const Bookkeeping before = bookkeeping();

    MsgBox::clearShown();
    int refusals = 0;
    for (; steps < 35 + 280; ++steps) {
        const int refused = step(steps);
        QVERIFY2(refused >= 0, qPrintable(QStringLiteral("step %1, on %2")
                                              .arg(steps)
                                              .arg(m_window->brwWebBrowser->LocationURL())));
        refusals += refused;
    }
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, m_approved.url(QStringLiteral("/page"))));
    TestSupport::runPosted();

    // Every refusal got its message: no box was left counted as open.
    QVERIFY(refusals > 80);
    const QList<MsgBox::Shown> shown = MsgBox::shown();
    QCOMPARE(shown.size(), refusals);
    QVERIFY(shown.last().text.startsWith(
        QStringLiteral("Sorry, that site is not in your configured list of sites:\r")));
    QVERIFY(m_foreign.requestedPaths().isEmpty());

    const Bookkeeping after = bookkeeping();
    QCOMPARE(after.windowObjects, before.windowObjects);
    QCOMPARE(after.contentPaneObjects, before.contentPaneObjects);
    QCOMPARE(after.menuPaneObjects, before.menuPaneObjects);
    QCOMPARE(after.windows, before.windows);
    QCOMPARE(after.contentScripts, before.contentScripts);
    QCOMPARE(after.menuScripts, before.menuScripts);
    QCOMPARE(after.statusText, before.statusText);
    QCOMPARE(after.gaugeShown, false);
    QCOMPARE(after.pendingMenuWrites, 0);
}

WEBTEST_MAIN(tst_LongSession)
#include "tst_longsession.moc"
