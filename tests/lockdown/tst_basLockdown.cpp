// The lockdown's rules without an X server: which effects, in which order,
// with which value of the setting's global, against a fake desktop.
#include "FakeDesktop.h"
#include "WindowTests.h"
#include "app/Program.h"
#include "core/basBrowser.h"
#include "lockdown/basLockdown.h"
#include "platform/Desktop.h"

#include <QtTest>

namespace {

// The three calls of a lock (or release), in their order, each with
// TestSupport::state().settings.flags.disableDesktop at that moment.
QStringList effects(bool lock, int setting)
{
    // Each entry ends with the suffix that the fake desktop's noteSuffix adds, so one string shows
    // both the effect and the global at that moment. For example, effects(true, 1) gives "keys
    // held (setting 1)", "desktop disabled (setting 1)" and "task bar hidden (setting 1)".
    const QString at = QStringLiteral(" (setting %1)").arg(setting);
    if (lock)
        return {QStringLiteral("keys held") + at, QStringLiteral("desktop disabled") + at,
                QStringLiteral("task bar hidden") + at};
    return {QStringLiteral("keys free") + at, QStringLiteral("desktop enabled") + at,
            QStringLiteral("task bar shown") + at};
}

} // namespace

class tst_basLockdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }
    void init()
    {
        TestSupport::resetState();
        // The lambda reads the global when each call is recorded, not when init runs, so every
        // entry shows the setting as it stood during that call. The int() makes the quint8 print
        // as a number.
        fake.noteSuffix = [] {
            return QStringLiteral(" (setting %1)")
                .arg(int(TestSupport::state().settings.flags.disableDesktop));
        };
        // Desktop's calls go to the fake until cleanup puts nullptr back, so no other test
        // function sees this fake.
        Desktop::setForTesting(&fake);
    }
    void cleanup()
    {
        Desktop::setForTesting(nullptr);
        // The fake is a member that lives as long as the test object, so without this its calls
        // would pile up from one test function to the next.
        fake.calls.clear();
    }

    void lockDesktop_data();
    void lockDesktop();
    void setters_data();
    void setters();
    void endProgramReleases_data();
    void endProgramReleases();

private:
    FakeDesktop fake;
};

void tst_basLockdown::lockDesktop_data()
{
    QTest::addColumn<bool>("lock");
    QTest::addColumn<QStringList>("expected");

    // Setting 0 in both rows: LockDesktop never writes the global itself, and the last check in
    // lockDesktop holds it to that.
    QTest::newRow("lock") << true << effects(true, 0);
    QTest::newRow("release") << false << effects(false, 0);
}

void tst_basLockdown::lockDesktop()
{
    QFETCH(bool, lock);
    QFETCH(QStringList, expected);

    basLockdown::LockDesktop(lock);
    QCOMPARE(fake.calls, expected);
    // The routine leaves the setting to the setters.
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(0));
}

void tst_basLockdown::setters_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<quint8>("settingBefore");
    QTest::addColumn<QStringList>("expected");

    // Enable records setting 1 and disable records setting 0 in every row, whatever the value
    // before. So the global is written before the first desktop call, and the effects run even
    // when the setting already matched.
    const QStringList locked = effects(true, 1);
    const QStringList released = effects(false, 0);
    QTest::newRow("enable, setting off") << true << quint8(0) << locked;
    QTest::newRow("enable, setting already on") << true << quint8(1) << locked;
    QTest::newRow("disable, setting on") << false << quint8(1) << released;
    QTest::newRow("disable, setting already off") << false << quint8(0) << released;
}

void tst_basLockdown::setters()
{
    QFETCH(bool, enable);
    QFETCH(quint8, settingBefore);
    QFETCH(QStringList, expected);

    TestSupport::state().settings.flags.disableDesktop = settingBefore;
    if (enable)
        basBrowser::EnableDesktopLockdown(TestSupport::state());
    else
        basBrowser::DisableDesktopLockdown(TestSupport::state());
    // The global is set before the desktop is touched, and every call acts again.
    QCOMPARE(fake.calls, expected);
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(enable ? 1 : 0));
}

void tst_basLockdown::endProgramReleases_data()
{
    QTest::addColumn<bool>("lockedBefore");
    QTest::newRow("locked") << true;
    QTest::newRow("not locked") << false;
}

void tst_basLockdown::endProgramReleases()
{
    QFETCH(bool, lockedBefore);
    if (lockedBefore)
        basBrowser::EnableDesktopLockdown(TestSupport::state());
    // Drops the calls the enable made, so only EndProgram's calls are compared.
    fake.calls.clear();

    Program program;
    const TestSupport::ProgramStateInUse programState(program.state());
    program.EndProgram();
    // Both rows expect a full release with the setting already 0. So EndProgram releases even when
    // nothing was locked, and it clears the global before touching the desktop.
    QCOMPARE(fake.calls, effects(false, 0));
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(0));
}

QTEST_MAIN(tst_basLockdown)
#include "tst_basLockdown.moc"
