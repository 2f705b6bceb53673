// The main window against the list's time limits, on a clock of the test's
// own: the minutes left, the warning, the end page that nothing else replaces,
// Exit, and more time from Setup.
#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "browser/TimeKeeper.h"
#include "browser/frmBrowser.h"
#include "core/ConfigFile.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"
#include "rules/TimeLimits.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/frmLogin.h"
#include "supervisor/frmMoreTime.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class tst_TimeKeeper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void withoutLimitsNothingIsCounted();
    void minutesWarningAndEndPage();
    void startOutsideTheHoursSaysWhenItOpens();
    void moreTimeFromSetupReopensThePane();

private:
    // Today's limits for every day: minutes, hours from..to (quarter hours).
    void setLimits(int minutes, int firstQuarter = 0, int lastQuarter = 96);
    std::unique_ptr<frmBrowser> openAt(const QDateTime &start);
    // The child browses this long, counted at the next tick.
    void browse(frmBrowser &window, int seconds);
    bool showsEndPage(frmBrowser &window, const QString &text);

    LocalHttpServer m_sites;
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    QDateTime m_now;
    qint64 m_monotonicMs = 0;
};

void tst_TimeKeeper::initTestCase()
{
    TestSupport::isolate();
    m_sites.html(QStringLiteral("/home"), QStringLiteral("<title>Home</title><p>home</p>"));
}

void tst_TimeKeeper::init()
{
    TestSupport::resetState();
    QFile::remove(TimeUsage::path());
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QStringLiteral("Home"), m_sites.url(QStringLiteral("/home")).toString(), QString()}}, 1);
    ConfigRecord header = ConfigFile::readRecord(m_folder->configPath(), 1);
    header.setPassword(QStringLiteral("secret"));
    header.bytPasswordToExit = 0;
    ConfigFile::writeRecord(m_folder->configPath(), 1, header);
    m_monotonicMs = 0;
    TestSupport::state().clock = {[this] { return m_now; }, [this] { return m_monotonicMs; }};
}

void tst_TimeKeeper::cleanup()
{
    TestSupport::deleteWindows();
    m_folder.reset();
    TestSupport::resetSeams();
    MsgBox::clearShown();
    QFile::remove(TimeUsage::path());
}

void tst_TimeKeeper::setLimits(int minutes, int firstQuarter, int lastQuarter)
{
    TimeLimits::Settings limits;
    limits.enabled = true;
    limits.days.fill({minutes, firstQuarter, lastQuarter});
    ConfigRecord header = ConfigFile::readRecord(m_folder->configPath(), 1);
    TimeLimits::write(limits, header.abytReserved3);
    ConfigFile::writeRecord(m_folder->configPath(), 1, header);
}

std::unique_ptr<frmBrowser> tst_TimeKeeper::openAt(const QDateTime &start)
{
    m_now = start;
    return BrowserFixture::openMainWindow();
}

void tst_TimeKeeper::browse(frmBrowser &window, int seconds)
{
    m_now = m_now.addSecs(seconds);
    m_monotonicMs += qint64(seconds) * 1000;
    window.timeKeeper()->tick();
}

bool tst_TimeKeeper::showsEndPage(frmBrowser &window, const QString &text)
{
    const bool shown = WebTest::waitForDocument(*window.brwWebBrowser, [&] {
        return window.brwWebBrowser->LocationURL().contains(
                   QStringLiteral("/html/WendoraHelpTimeUp.htm")) &&
               WebTest::evaluateJavaScriptSync(
                   window.brwWebBrowser->page(),
                   QStringLiteral("document.getElementById('message').textContent"))
                       .toString() == text;
    });
    return shown;
}

void tst_TimeKeeper::withoutLimitsNothingIsCounted()
{
    auto window = openAt(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    QVERIFY(BrowserFixture::waitForFirstPage(*window));
    browse(*window, 8 * 60 * 60);
    QVERIFY(!window->timeKeeper()->timeIsUp());
    QCOMPARE(window->lblStatusPanel1->text(), QString());
    // A list without limits costs the account no file.
    QVERIFY(!QFile::exists(TimeUsage::path()));
}

void tst_TimeKeeper::minutesWarningAndEndPage()
{
    setLimits(15);
    auto window = openAt(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    QVERIFY(BrowserFixture::waitForFirstPage(*window));
    QCOMPARE(window->lblStatusPanel1->text(), QString());

    browse(*window, 5 * 60);
    QCOMPARE(window->lblStatusPanel1->text(), QStringLiteral("10 minutes left"));
    QVERIFY(MsgBox::shown().isEmpty());

    // Five minutes before the end: one friendly message, then no more.
    browse(*window, 5 * 60);
    QTRY_COMPARE(MsgBox::shown().size(), 1); // the message box follows the tick: no signal
    QCOMPARE(MsgBox::shown().first().text,
             QStringLiteral("Only 5 minutes of browsing left for today: time to finish what you "
                            "are doing!"));
    browse(*window, 60);
    QCOMPARE(window->lblStatusPanel1->text(), QStringLiteral("4 minutes left"));

    browse(*window, 4 * 60);
    QVERIFY(window->timeKeeper()->timeIsUp());
    QVERIFY(showsEndPage(*window, QStringLiteral("Time is up for today")));
    QCOMPARE(WebTest::evaluateJavaScriptSync(
                 window->brwWebBrowser->page(),
                 QStringLiteral("document.getElementById('detail').textContent"))
                 .toString(),
             QStringLiteral("Browsing opens again on Tuesday at 00:00."));
    QCOMPARE(window->lblStatusPanel1->text(), QString());
    QCOMPARE(MsgBox::shown().size(), 1);

    // The favourites and the site list open nothing now, without a message.
    QSignalSpy asked(window->brwWebBrowser, &WebBrowser::BeforeNavigate2);
    window->cboURL_Click(0);
    QVERIFY(asked.wait());
    QVERIFY(window->brwWebBrowser->LocationURL().contains(QStringLiteral("WendoraHelpTimeUp")));
    QCOMPARE(MsgBox::shown().size(), 1);

    // A page Supervisor Mode opened stays while it lasts, and gives way to the
    // end page at the first tick after it.
    TestSupport::state().supervisorMode = true;
    QVERIFY(WebTest::loadSync(*window->brwWebBrowser, m_sites.url(QStringLiteral("/home"))));
    browse(*window, 60);
    QCOMPARE(window->brwWebBrowser->LocationURL(), m_sites.address(QStringLiteral("/home")));
    TestSupport::state().supervisorMode = false;
    browse(*window, 5);
    QVERIFY(showsEndPage(*window, QStringLiteral("Time is up for today")));

    // The count is the account's: a new window starts with the time up.
    window.reset();
    auto again = openAt(m_now);
    QVERIFY(again->timeKeeper()->timeIsUp());
    QVERIFY(showsEndPage(*again, QStringLiteral("Time is up for today")));

    // Exit still leaves.
    MsgBox::setNextAnswers({MsgBox::Result::OK});
    again->close();
    QVERIFY(again->exitConfirmed());
}

void tst_TimeKeeper::startOutsideTheHoursSaysWhenItOpens()
{
    setLimits(60, 15 * 4, 18 * 4); // 15:00 to 18:00
    auto window = openAt(QDateTime(QDate(2026, 6, 1), QTime(9, 30)));
    QVERIFY(window->timeKeeper()->timeIsUp());
    QVERIFY(showsEndPage(*window, QStringLiteral("Browsing opens again at 15:00")));
    // Time on the end page is no browsing.
    browse(*window, 30 * 60);
    QCOMPARE(TimeUsage::load(TimeUsage::path(), m_now.date()).secondsUsed, 0);
}

void tst_TimeKeeper::moreTimeFromSetupReopensThePane()
{
    setLimits(5);
    auto window = openAt(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    QVERIFY(BrowserFixture::waitForFirstPage(*window));
    browse(*window, 5 * 60);
    QVERIFY(showsEndPage(*window, QStringLiteral("Time is up for today")));

    std::shared_ptr<bool> chosen;
    const auto asked =
        TestSupport::whenShown<frmLogin>(QStringLiteral("frmLogin"), [&](frmLogin *login) {
            QVERIFY(login->cmdMoreTime->isVisible());
            QTest::keyClicks(login->txtPassword, QStringLiteral("secret"));
            // How much is asked once the password is taken.
            chosen = TestSupport::whenShown<frmMoreTime>(
                QStringLiteral("frmMoreTime"), [](frmMoreTime *more) {
                    more->findChild<QPushButton *>(QStringLiteral("cmdQuarter"))->click();
                });
            login->cmdMoreTime->click();
        });
    QSignalSpy loaded(window->brwWebBrowser, &WebBrowser::DocumentComplete);
    window->Supervise();
    QVERIFY(*asked);
    QVERIFY(chosen && *chosen);
    QVERIFY(!window->timeKeeper()->timeIsUp());
    QCOMPARE(window->timeKeeper()->decision().minutesLeft, 15);
    // The pane goes back to the home page.
    QVERIFY(WebTest::waitOn(loaded, [&] {
        return window->brwWebBrowser->LocationURL() == m_sites.address(QStringLiteral("/home"));
    }));
    QCOMPARE(TimeUsage::load(TimeUsage::path(), m_now.date()).extraSeconds, 15 * 60);
}

QTEST_MAIN(tst_TimeKeeper)
#include "tst_timekeeper.moc"
