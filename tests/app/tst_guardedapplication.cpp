/*
 * Runs one test inside a GuardedApplication, whose notify catches a failure thrown from a timer
 * slot and reports it. A zero-delay timer throws an AppError, and a 10 ms timer must still fire
 * afterwards. The ReportSpy must then hold exactly one report carrying that number, the routine
 * WendoraExplorer.notify and the message line. A hand-written main replaces QTEST_MAIN so that the
 * application object is the guarded one.
 */
#include "WindowTests.h"

#include "app/GuardedApplication.h"
#include "core/AppError.h"

#include <QTimer>
#include <QtTest>

// A failure that escapes a timer is reported, and the program goes on.
class tst_GuardedApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }
    void cleanup() { TestSupport::resetSeams(); }
    void failureInATimerIsReportedAndTheLoopGoesOn();
};

void tst_GuardedApplication::failureInATimerIsReportedAndTheLoopGoesOn()
{
    TestSupport::ReportSpy spy;
    bool laterTimerRan = false;
    QTimer::singleShot(0, this, [] {
        throw AppError(ErrorNumber::DeviceIO, QStringLiteral("the disk went away"));
    });
    // This flag turning true is the proof that the event loop carried on after the throw.
    QTimer::singleShot(10, this, [&] { laterTimerRan = true; });
    QTRY_VERIFY(laterTimerRan);
    QCOMPARE(spy.reports.size(), 1);
    QCOMPARE(spy.reports.first().number(), ErrorNumber::DeviceIO);
    QCOMPARE(spy.reports.first().routine(), QStringLiteral("WendoraExplorer.notify"));
    QCOMPARE(spy.reports.first().lines.value(1),
             QStringLiteral("Error:          \tthe disk went away"));
}

int main(int argc, char *argv[])
{
    // QTEST_MAIN would create a plain QApplication; here the guarded one must exist before QTest
    // runs.
    GuardedApplication app(argc, argv);
    tst_GuardedApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guardedapplication.moc"
