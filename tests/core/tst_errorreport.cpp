#include "TestSupport.h"

#include "core/ErrorReport.h"
#include "core/basBrowser.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class tst_ErrorReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { QFile::remove(ErrorReport::logPath()); }
    void logLine_data();
    void logLine();
    void generalDateTimeHasSeconds();
    void detailLines();
    void reportLogsThenPresents();
    void unwritableLogStillPresents();
    void guardedReportsWithItsTag();
};

void tst_ErrorReport::initTestCase()
{
    TestSupport::isolateFiles();
    QCoreApplication::setApplicationName(QStringLiteral("Wendora Explorer"));
}

void tst_ErrorReport::logLine_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("line");
    QTest::newRow("reload") << 53 << QStringLiteral("File not found")
                            << QStringLiteral("WendoraExplorer")
                            << QStringLiteral("53 - File not found - WendoraExplorer "
                                              "(basBrowser.ReloadConfigFile) - 11/12/98 22:41:07");
    QTest::newRow("empty description and source")
        << -2147467259 << QString() << QString()
        << QStringLiteral("-2147467259 -  -  (basBrowser.ReloadConfigFile) - 11/12/98 22:41:07");
    QTest::newRow("line breaks become blanks")
        << 5 << QStringLiteral("Sorry:\r\nhttp://a/\rb\nc") << QStringLiteral("Engine\n")
        << QStringLiteral("5 - Sorry:  http://a/ b c - Engine  (basBrowser.ReloadConfigFile) - "
                          "11/12/98 22:41:07");
}

void tst_ErrorReport::logLine()
{
    QFETCH(int, number);
    QFETCH(QString, description);
    QFETCH(QString, source);
    QFETCH(QString, line);
    QCOMPARE(ErrorReport::logLine(number, description, source,
                                  QStringLiteral("basBrowser.ReloadConfigFile"),
                                  QStringLiteral("11/12/98 22:41:07")),
             line);
}

void tst_ErrorReport::generalDateTimeHasSeconds()
{
    const QDateTime when(QDate(1998, 11, 12), QTime(22, 41, 7));
    // The separator before PM varies between locale data versions.
    const QString us =
        ErrorReport::generalDateTime(when, QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY2(us.startsWith(QStringLiteral("11/12/98 10:41:07")) &&
                 us.endsWith(QStringLiteral("PM")),
             qPrintable(us));
    QCOMPARE(ErrorReport::generalDateTime(when, QLocale(QLocale::German, QLocale::Germany)),
             QStringLiteral("12.11.98 22:41:07"));
}

void tst_ErrorReport::detailLines()
{
    ProgramInfo::Version version;
    const QStringList lines = ErrorReport::detailLines(
        75, QStringLiteral("Path/File access error"), QStringLiteral("frmBrowser.Form_Load"),
        QStringLiteral("WendoraExplorer"), version, QStringLiteral("WendoraExplorer"),
        QStringLiteral("/opt/wendora"));
    const QStringList expected = {
        QStringLiteral("Error Number:   \t75"),
        QStringLiteral("Error:          \tPath/File access error"),
        QStringLiteral("Routine:        \tfrmBrowser.Form_Load"),
        QStringLiteral("Source:         \tWendoraExplorer"),
        QStringLiteral("Version (Major):\t1"),
        QStringLiteral("Version (Minor):\t1"),
        QStringLiteral("Build:          \t0"),
        QStringLiteral("Comments:       \t"),
        QStringLiteral("File Description:\tWendora Explorer"),
        QStringLiteral("EXEName:         \tWendoraExplorer"),
        QStringLiteral("Path:            \t/opt/wendora"),
        QStringLiteral("Product Name:    \tWendora Explorer"),
    };
    QCOMPARE(lines, expected);
}

void tst_ErrorReport::reportLogsThenPresents()
{
    TestSupport::ReportSpy spy;
    basBrowser::ReportError(53, QStringLiteral("File not found"), QStringLiteral("WendoraExplorer"),
                            QStringLiteral("basBrowser.ReloadConfigFile"));
    basBrowser::ReportError(7, QStringLiteral("Second\r\nreport"), QStringLiteral("Engine"),
                            QStringLiteral("frmBrowser.Help"));
    QFile log(ErrorReport::logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    QCOMPARE(lines.size(), 3); // two lines, each ended by CR LF, though one report held a break
    QVERIFY(lines[0].startsWith("53 - File not found - WendoraExplorer "
                                "(basBrowser.ReloadConfigFile) - "));
    QVERIFY(lines[0].endsWith('\r'));
    QVERIFY(lines[1].startsWith("7 - Second  report - Engine (frmBrowser.Help) - "));
    QCOMPARE(spy.reports.size(), 2);
    QCOMPARE(spy.reports[0].number(), 53);
    QCOMPARE(spy.reports[1].routine(), QStringLiteral("frmBrowser.Help"));
    QCOMPARE(spy.reports[1].lines.size(), 12);
}

void tst_ErrorReport::unwritableLogStillPresents()
{
    // A folder where the log file should be: the log cannot be written.
    QVERIFY(QDir().mkpath(ErrorReport::logPath()));
    TestSupport::ReportSpy spy;
    basBrowser::ReportError(75, QStringLiteral("Path/File access error"),
                            QStringLiteral("WendoraExplorer"), QStringLiteral("basBrowser.Main"));
    QVERIFY(QDir().rmdir(ErrorReport::logPath()));
    QCOMPARE(spy.reports.size(), 1);
    QCOMPARE(spy.reports[0].routine(), QStringLiteral("basBrowser.Main"));
}

void tst_ErrorReport::guardedReportsWithItsTag()
{
    TestSupport::ReportSpy spy;
    bool after = false;
    const bool finished = ErrorReport::guarded("frmBrowser.PrintPage", [&] {
        throw AppError(75, QStringLiteral("Path/File access error"));
        after = true;
    });
    QVERIFY(!finished);
    QVERIFY(!after);
    QCOMPARE(spy.reports.size(), 1);
    QCOMPARE(spy.reports[0].routine(), QStringLiteral("frmBrowser.PrintPage"));
    QCOMPARE(spy.reports[0].lines[3], QStringLiteral("Source:         \tWendoraExplorer"));
    QVERIFY(ErrorReport::guarded("frmBrowser.PrintPage", [] {}));
    QCOMPARE(spy.reports.size(), 1);
}

QTEST_GUILESS_MAIN(tst_ErrorReport)
#include "tst_errorreport.moc"
