// The record of refused sites as the child's browsing fills it: the main
// window with the restriction on, an approved and an unapproved server on
// loopback; and the supervisor's one step from the record to an approved site.
#include "BrowserFixture.h"
#include "ConfigureFixture.h"
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "configure/frmConfigure.h"
#include "configure/frmRefusedSites.h"
#include "core/RefusedSites.h"
#include "core/basBrowser.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace basBrowser;

// The cases share one main window and two loopback servers, built once in initTestCase; init
// returns each case to child mode with the restriction on, the start page shown, no record file,
// no foreign requests and no messages shown.
class tst_RefusalRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void refusedLinkRecordedOnceWithCount();
    void refusedFrameIsNotRecorded();
    void nothingRecordedInSupervisorModeOrWithoutTheRestriction();
    void damagedRecordReportedOnceAndReplaced();
    void approvedFromTheRecordOpensOnTheNextClick();
    void refusalWaitingForItsWriteIsWrittenAtExit(); // closes the window: the last test

private:
    // Full URL strings of a path on each server, used both to build the pages' links and to
    // compare with the record and the browser's location.
    QString approved(const QString &path) const { return m_approved.url(path).toString(); }
    QString foreign(const QString &path) const { return m_foreign.url(path).toString(); }
    // Clicks the link of the page on show, to doc on the foreign server, and
    // waits for the refusal's message, the count-th of the test.
    void clickRefusedLink(int count, const QString &doc = QStringLiteral("/doc"));

    LocalHttpServer m_approved;
    LocalHttpServer m_foreign;
    std::unique_ptr<BrowserFixture::ApprovedSiteWindow> m_site;
    // Borrowed from m_site, which owns the window; cleared before m_site is reset.
    frmBrowser *m_window = nullptr;
};

void tst_RefusalRecord::initTestCase()
{
    TestSupport::isolate();
    // The foreign server serves only /doc, so any other foreign path the browser fetched would
    // fail the case.
    m_foreign.html(QStringLiteral("/doc"), QStringLiteral("<title>Foreign</title><p>out</p>"));
    const QString doc = foreign(QStringLiteral("/doc"));
    m_approved.html(QStringLiteral("/start"), QStringLiteral("<title>A</title><p>approved</p>"));
    // Each linking page gives its link the id x, which clickRefusedLink clicks by script.
    m_approved.html(QStringLiteral("/link"),
                    QStringLiteral("<title>A</title><a id=x href='%1'>go</a>").arg(doc));
    // Another site of the foreign server, still refused once /doc is approved.
    m_approved.html(QStringLiteral("/elsewhere"),
                    QStringLiteral("<title>A</title><a id=x href='%1'>go</a>")
                        .arg(foreign(QStringLiteral("/more/doc"))));
    // The same foreign address as a frame and as a link, so a refusal from each can be told apart.
    m_approved.html(
        QStringLiteral("/iframe"),
        QStringLiteral("<title>A</title><iframe src='%1'></iframe><a id=x href='%1'>go</a>")
            .arg(doc));

    // The approved site is the approved server's root; the foreign server shares its host and
    // differs only by port.
    m_site =
        std::make_unique<BrowserFixture::ApprovedSiteWindow>(QUrl(approved(QStringLiteral("/"))));
    // A window that is not ready fails initTestCase, and with it every case.
    QVERIFY(m_site->ready());
    m_window = m_site->window();
}

void tst_RefusalRecord::cleanupTestCase()
{
    m_window = nullptr;
    m_site.reset();
}

void tst_RefusalRecord::init()
{
    // Reset here because nothingRecordedInSupervisorModeOrWithoutTheRestriction changes both
    // flags.
    TestSupport::state().supervisorMode = false;
    TestSupport::state().settings.flags.subdomainRestriction = 1;
    // Loading /start first moves the pane off any foreign or frame page left by the previous case
    // before the record is removed.
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/start"))));
    QFile::remove(RefusedSites::path());
    m_foreign.clearRequests();
    MsgBox::clearShown();
}

void tst_RefusalRecord::cleanup()
{
    TestSupport::resetSeams();
}

void tst_RefusalRecord::clickRefusedLink(int count, const QString &doc)
{
    WebTest::evaluateJavaScriptSync(m_window->brwWebBrowser->page(),
                                    QStringLiteral("document.getElementById('x').click()"));
    // The message follows the click asynchronously, hence the retry; the count is cumulative since
    // init cleared the messages, so the second call of a case waits for 2.
    QTRY_COMPARE(MsgBox::shown().size(), count);
    // The child's message is the filter's own, unchanged.
    QCOMPARE(MsgBox::shown().last().text,
             QStringLiteral("Sorry, that site is not in your configured list of sites:\r") +
                 foreign(doc).toUpper());
}

void tst_RefusalRecord::refusedLinkRecordedOnceWithCount()
{
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/link"))));
    clickRefusedLink(1);
    clickRefusedLink(2);

    // A second refusal close after the first is written a moment later.
    QTRY_COMPARE(RefusedSites::load(RefusedSites::path()).value(0).count, 2);
    const QList<RefusedSites::Entry> entries = RefusedSites::load(RefusedSites::path());
    QCOMPARE(entries.size(), 1);
    const RefusedSites::Entry &entry = entries.first();
    QCOMPARE(entry.address, foreign(QStringLiteral("/doc")));
    QCOMPARE(entry.count, 2);
    QCOMPARE(entry.page, approved(QStringLiteral("/link")));
    // The root keeps host, port and path but drops the scheme.
    QCOMPARE(entry.root, QStringLiteral("127.0.0.1:%1/doc").arg(m_foreign.port()));
    QVERIFY(entry.first <= entry.last);
    // The refusal comes before any fetch, so the foreign server sees no request.
    QVERIFY(m_foreign.requestedPaths().isEmpty());
}

void tst_RefusalRecord::refusedFrameIsNotRecorded()
{
    // Navigate2 does not wait for the load, because the frame's refusal message comes up during
    // it.
    m_window->brwWebBrowser->Navigate2(approved(QStringLiteral("/iframe")));
    // The frame gets the child's message, as ever.
    QTRY_COMPARE(MsgBox::shown().size(), 1);
    // Then the page's own link: once that is recorded, so would the frame be.
    clickRefusedLink(2);
    // Two messages but one entry, and that entry's page is the iframe page, so only the link click
    // was recorded.
    QTRY_COMPARE(RefusedSites::load(RefusedSites::path()).size(), 1);
    QCOMPARE(RefusedSites::load(RefusedSites::path()).first().page,
             approved(QStringLiteral("/iframe")));
}

void tst_RefusalRecord::nothingRecordedInSupervisorModeOrWithoutTheRestriction()
{
    TestSupport::state().supervisorMode = true;
    // Supervisor mode opens the foreign page directly, without a refusal.
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, foreign(QStringLiteral("/doc"))));
    TestSupport::state().supervisorMode = false;
    // With the restriction off, the link's click below must reach the foreign page.
    TestSupport::state().settings.flags.subdomainRestriction = 0;
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/link"))));
    WebTest::evaluateJavaScriptSync(m_window->brwWebBrowser->page(),
                                    QStringLiteral("document.getElementById('x').click()"));
    QSignalSpy shown(m_window->brwWebBrowser, &WebBrowser::DocumentComplete);
    QVERIFY(WebTest::waitOn(shown, [this] {
        return m_window->brwWebBrowser->LocationURL() == foreign(QStringLiteral("/doc"));
    }));
    QVERIFY(MsgBox::shown().isEmpty());
    // Init removed the record, so its absence shows neither navigation wrote one.
    QVERIFY(!QFile::exists(RefusedSites::path()));
}

void tst_RefusalRecord::damagedRecordReportedOnceAndReplaced()
{
    TestSupport::ReportSpy reports;
    {
        // A fragment with no line end; the block closes the file before the browser reads it.
        QFile damaged(RefusedSites::path());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("half a line of a rec");
    }
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/link"))));
    clickRefusedLink(1);
    QTRY_COMPARE(reports.reports.size(), 1);
    // The damaged record surfaces as one report from noteRefusal, numbered 321.
    QCOMPARE(reports.reports[0].routine(), QStringLiteral("frmBrowser.noteRefusal"));
    QCOMPARE(reports.reports[0].number(), 321);
    clickRefusedLink(2);
    // A count of 2 shows the damaged file was replaced by a readable record, and the unchanged
    // report count shows the damage was reported only once.
    QTRY_COMPARE(RefusedSites::load(RefusedSites::path()).value(0).count, 2);
    QCOMPARE(reports.reports.size(), 1);
}

void tst_RefusalRecord::approvedFromTheRecordOpensOnTheNextClick()
{
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/link"))));
    clickRefusedLink(1);
    QTRY_COMPARE(RefusedSites::load(RefusedSites::path()).size(), 1);

    // Setup, Configure..., Options, Refused Sites..., Add to list, Save and Close.
    const std::unique_ptr<frmConfigure> screen(
        ConfigureFixture::showScreen(BrowserFixture::program(), m_window));
    QVERIFY(screen);
    const auto added = TestSupport::whenShown<frmRefusedSites>(
        QStringLiteral("frmRefusedSites"),
        [](frmRefusedSites *window) { window->cmdAdd->click(); });
    // F6 opens the refused-sites list; the whenShown callback clicks Add to list as soon as it
    // appears.
    QTest::keyClick(screen->grdSites, Qt::Key_F6);
    QVERIFY(*added);
    // The approved address is the record's root, not the full URL.
    QCOMPARE(screen->grdSites->TextMatrix(3, 2),
             QStringLiteral("127.0.0.1:%1/doc").arg(m_foreign.port()));
    // F9 goes to the grid only once Configure has focus again after the refused-sites window
    // closes.
    QTRY_VERIFY(screen->isActiveWindow());
    QTest::keyClick(screen->grdSites, Qt::Key_F9);
    QTRY_VERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));
    // The running browser takes the saved list only after the reload.
    BrowserFixture::program().ReloadConfigFile();

    QSignalSpy shown(m_window->brwWebBrowser, &WebBrowser::DocumentComplete);
    WebTest::evaluateJavaScriptSync(m_window->brwWebBrowser->page(),
                                    QStringLiteral("document.getElementById('x').click()"));
    QVERIFY(WebTest::waitOn(shown, [this] {
        return m_window->brwWebBrowser->LocationURL() == foreign(QStringLiteral("/doc"));
    }));
    QVERIFY(m_foreign.wasRequested(QStringLiteral("/doc")));
    // Still the single message from the earlier refusal: the second click is not refused.
    QCOMPARE(MsgBox::shown().size(), 1);
}

void tst_RefusalRecord::refusalWaitingForItsWriteIsWrittenAtExit()
{
    // /doc was approved by the previous case, so this case uses /more/doc on the foreign server.
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, approved(QStringLiteral("/elsewhere"))));
    const QString doc = QStringLiteral("/more/doc");
    clickRefusedLink(1, doc);
    QTRY_COMPARE(RefusedSites::load(RefusedSites::path()).size(), 1);
    clickRefusedLink(2, doc);
    // A count of 1 straight after the second refusal means that refusal is still waiting for its
    // write.
    if (RefusedSites::load(RefusedSites::path()).value(0).count != 1)
        QSKIP("the second refusal came over a second after the first write: nothing waited");

    // With no exit password and OK to every message box, close proceeds without waiting on input.
    TestSupport::state().settings.flags.passwordToExit = 0;
    MsgBox::setResponder([](const MsgBox::Shown &) { return MsgBox::Result::OK; });
    QVERIFY(m_window->close());
    QCOMPARE(MsgBox::shown().last().text, QStringLiteral("Do you want to exit ?"));
    // The count of 2 shows the waiting refusal was written on exit.
    QCOMPARE(RefusedSites::load(RefusedSites::path()).value(0).count, 2);
}

QTEST_MAIN(tst_RefusalRecord)
#include "tst_refusalrecord.moc"
