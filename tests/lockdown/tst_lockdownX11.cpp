// The lockdown on a real X server (a private Xvfb, no window manager), against
// stand-in panel and desktop windows made by a connection of the test's own.
#include "XClient.h"

#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "app/Program.h"
#include "app/frmError.h"
#include "core/ConfigFile.h"
#include "core/ErrorReport.h"
#include "core/basBrowser.h"
#include "lockdown/basLockdown.h"
#include "platform/Forms.h"
#include "platform/SettingsStore.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/frmExit.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// The desktop window covers this whole screen, and panelStrip is its top 40 pixels. So onDesktop,
// at y 600, is inside the desktop window and below the panel.
const QRect screen(0, 0, 1280, 1024);
const QRect panelStrip(0, 0, 1280, 40);
// On the desktop window, clear of the panel.
const QPoint onDesktop(640, 600);

} // namespace

class tst_lockdownX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void lockAndRelease_data();
    void lockAndRelease();
    void taskSwitchKeys_data();
    void taskSwitchKeys();
    void lockTwiceReleaseOnce();
    void releaseWithNothingLocked();
    void missingPanel();
    void endProgramReleases();
    void endProgramAsksWhileLocked();
    void startWithSettingOffUndoesAbruptEnd();
    void offscreenProgramLeavesDesktopAlone();

private:
    // The desktop's programs: a full-screen desktop window and a panel above it.
    void makeDesktop();
    // The grab succeeds only while no other client holds Alt+Tab. The lockdown holding it makes
    // this false.
    bool altTabFree() { return x->canGrabKey(QStringLiteral("Tab"), XClient::Alt); }
    // While the desktop window's input region is whole, a click at onDesktop lands on it. Once the
    // lockdown empties that region, the click passes through to the root window.
    bool desktopTakesClicks() { return x->clickedWindow(onDesktop) == desktop; }
    void verifyLocked();
    void verifyReleased();
    // All three effects on, checked without a click: the program's own window
    // may cover the desktop.
    bool lockedNow();

    // Made in init and reset in cleanup for each test function, so the windows one test makes go
    // with its connection and do not carry over.
    std::unique_ptr<XClient> x;
    XWindowId desktop = 0;
    XWindowId panel = 0;
};

void tst_lockdownX11::initTestCase()
{
    TestSupport::isolate();
    // With the offscreen platform the lockdown leaves the desktop alone, as
    // offscreenProgramLeavesDesktopAlone checks, so every other test here needs xcb.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is needed to click");
}

void tst_lockdownX11::init()
{
    x = std::make_unique<XClient>();
    QVERIFY(x->isOpen());
}

void tst_lockdownX11::cleanup()
{
    TestSupport::deleteWindows();
    ErrorReport::setPresenter(nullptr);
    TestSupport::resetSeams();
    basBrowser::DisableDesktopLockdown(TestSupport::state());
    if (x->isOpen())
        x->removeClientList();
    x.reset();
    desktop = panel = 0;
}

void tst_lockdownX11::makeDesktop()
{
    desktop = x->createWindow(QStringLiteral("DESKTOP"), screen);
    panel = x->createWindow(QStringLiteral("DOCK"), panelStrip);
    // These baseline checks make sure the later verifyLocked results come from the lockdown and
    // not from how the windows were set up.
    QVERIFY(x->isMapped(panel));
    QVERIFY(desktopTakesClicks());
    QVERIFY(altTabFree());
}

void tst_lockdownX11::verifyLocked()
{
    QVERIFY2(!x->isMapped(panel), "the panel is still on screen");
    // Compared with the root window rather than with 0, so a click that reaches no window at all
    // also fails.
    QCOMPARE(x->clickedWindow(onDesktop), x->root());
    QVERIFY2(!altTabFree(), "another client could take Alt+Tab");
}

void tst_lockdownX11::verifyReleased()
{
    QVERIFY2(x->isMapped(panel), "the panel did not come back");
    QVERIFY2(desktopTakesClicks(), "the desktop window takes no clicks");
    QVERIFY2(altTabFree(), "Alt+Tab is still held");
}

bool tst_lockdownX11::lockedNow()
{
    // A connection opened now: the engine's start makes Xlib thread-safe, and a
    // connection opened before that no longer learns that its grab failed.
    XClient probe;
    // The three effects are hidden panel, empty input region and Alt+Tab refused. takesInput
    // stands in for a click because the program's own window may lie over onDesktop.
    return !probe.isMapped(panel) && !probe.takesInput(desktop) &&
           !probe.canGrabKey(QStringLiteral("Tab"), XClient::Alt);
}

void tst_lockdownX11::lockAndRelease_data()
{
    QTest::addColumn<int>("framesAbovePanel");
    QTest::addColumn<bool>("inClientList");

    // With frames, the dock sits inside parents that carry no window type, so the lock has to find
    // it below them. The deepest case also lists it in a window manager's client list.
    QTest::newRow("panel on the root window") << 0 << false;
    QTest::newRow("panel in a window manager's frame") << 1 << false;
    QTest::newRow("panel in frame and wrapper") << 2 << false;
    QTest::newRow("panel deep down, in the client list") << 4 << true;
}

void tst_lockdownX11::lockAndRelease()
{
    QFETCH(int, framesAbovePanel);
    QFETCH(bool, inClientList);

    desktop = x->createWindow(QStringLiteral("DESKTOP"), screen);
    // The strip lies at the origin, so each frame holds its child at the same place.
    XWindowId parent = 0;
    // Each frame is a child of the one before, with 0 meaning the root window for the first. The
    // panel is then made inside the innermost frame.
    for (int i = 0; i < framesAbovePanel; ++i)
        parent = x->createWindow(QString(), panelStrip, parent);
    panel = x->createWindow(QStringLiteral("DOCK"), panelStrip, parent);
    // An ordinary window checks the scope of the lock: it has to stay mapped and still receive the
    // click at (150, 150), since only docks are hidden and only the desktop window loses input.
    const XWindowId ordinary = x->createWindow(QStringLiteral("NORMAL"), QRect(100, 100, 200, 200));
    if (inClientList)
        x->setClientList({desktop, panel, ordinary});

    basBrowser::EnableDesktopLockdown(TestSupport::state());
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(1));
    verifyLocked();
    QVERIFY2(x->isMapped(ordinary), "an ordinary window was hidden");
    QCOMPARE(x->clickedWindow(QPoint(150, 150)), ordinary);

    basBrowser::DisableDesktopLockdown(TestSupport::state());
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(0));
    verifyReleased();
}

void tst_lockdownX11::taskSwitchKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("heldWhileLocked");

    using M = XClient::Modifier;
    QTest::newRow("Alt+Tab") << "Tab" << int(M::Alt) << true;
    // Caps Lock and Num Lock count as modifiers in an X grab, so each lock combination has to be
    // held separately. Otherwise Alt+Tab pressed with a lock on would still be free for another
    // client.
    QTest::newRow("Alt+Shift+Tab") << "Tab" << (M::Alt | M::Shift) << true;
    QTest::newRow("Alt+Tab, CapsLock on") << "Tab" << (M::Alt | M::CapsLock) << true;
    QTest::newRow("Alt+Tab, NumLock on") << "Tab" << (M::Alt | M::NumLock) << true;
    QTest::newRow("Alt+Shift+Tab, both locks on")
        << "Tab" << (M::Alt | M::Shift | M::CapsLock | M::NumLock) << true;
    QTest::newRow("Super_L") << "Super_L" << 0 << true;
    QTest::newRow("Super_R") << "Super_R" << 0 << true;
    QTest::newRow("Super_L, NumLock on") << "Super_L" << int(M::NumLock) << true;
    // Ctrl+Tab stays free while locked, so the lockdown holds only the task-switch keys.
    QTest::newRow("Ctrl+Tab is no task switch") << "Tab" << int(M::Control) << false;
}

void tst_lockdownX11::taskSwitchKeys()
{
    QFETCH(QString, key);
    QFETCH(int, modifiers);
    QFETCH(bool, heldWhileLocked);

    QVERIFY(basLockdown::SetScreenSaverRunning(true));
    QCOMPARE(!x->canGrabKey(key, modifiers), heldWhileLocked);
    QVERIFY(basLockdown::SetScreenSaverRunning(false));
    // After the release every combination has to be grabbable again, including Ctrl+Tab, which was
    // never held.
    QVERIFY(x->canGrabKey(key, modifiers));
}

void tst_lockdownX11::lockTwiceReleaseOnce()
{
    makeDesktop();
    basBrowser::EnableDesktopLockdown(TestSupport::state());
    // A second enable must not stack up: the single disable after it has to restore everything.
    basBrowser::EnableDesktopLockdown(TestSupport::state());
    verifyLocked();
    basBrowser::DisableDesktopLockdown(TestSupport::state());
    verifyReleased();
}

void tst_lockdownX11::releaseWithNothingLocked()
{
    makeDesktop();
    // A dock its own program keeps off screen is not ours to show.
    const XWindowId hiddenByItsProgram =
        x->createWindow(QStringLiteral("DOCK"), QRect(0, 984, 1280, 40), 0, false);

    basBrowser::DisableDesktopLockdown(TestSupport::state());
    verifyReleased();
    // The release shows only what a lock hid, not every dock it finds.
    QVERIFY(!x->isMapped(hiddenByItsProgram));

    // Even after a full lock and release, the dock its own program hid stays unmapped. So the
    // release maps only the docks that the lock itself unmapped.
    basBrowser::EnableDesktopLockdown(TestSupport::state());
    basBrowser::DisableDesktopLockdown(TestSupport::state());
    QVERIFY(!x->isMapped(hiddenByItsProgram));
}

void tst_lockdownX11::missingPanel()
{
    // There is no DOCK window here. The lock still has to empty the desktop's input region and
    // hold the keys, and the release has to undo both.
    desktop = x->createWindow(QStringLiteral("DESKTOP"), screen);

    basBrowser::EnableDesktopLockdown(TestSupport::state());
    QCOMPARE(x->clickedWindow(onDesktop), x->root());
    QVERIFY(!altTabFree());

    basBrowser::DisableDesktopLockdown(TestSupport::state());
    QVERIFY(desktopTakesClicks());
    QVERIFY(altTabFree());
}

void tst_lockdownX11::endProgramReleases()
{
    makeDesktop();
    basBrowser::EnableDesktopLockdown(TestSupport::state());
    verifyLocked();

    Program program;
    const TestSupport::ProgramStateInUse programState(program.state());
    // EndProgram alone, with no call to DisableDesktopLockdown, has to clear the setting and undo
    // all three effects.
    program.EndProgram();
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(0));
    verifyReleased();
}

// End Program from an error report, with the exit password and the lockdown on:
// the desktop stays locked while the password is asked for and after Cancel,
// the next question starts empty, and only the right password releases it.
void tst_lockdownX11::endProgramAsksWhileLocked()
{
    makeDesktop();
    TestSupport::ProgramFolder folder;
    // Record 1 is read as the header and written back with the exit password, the lockdown and the
    // shortcut lock turned on, so Main starts with them.
    ConfigRecord header = ConfigFile::readRecord(folder.configPath(), 1);
    header.setPassword(QStringLiteral("secret"));
    header.bytDisableDesktop = 1;
    header.bytPasswordToExit = 1;
    header.bytDisableShortcuts = 1;
    ConfigFile::writeRecord(folder.configPath(), 1, header);
    // The list this test wrote, whatever an earlier test left in the settings.
    SettingsStore::SaveSetting(QStringLiteral("Wendora Explorer"), QStringLiteral("Settings"),
                               QStringLiteral("Config File Path"), folder.configPath());
    Program program;
    const TestSupport::ProgramStateInUse programState(program.state());
    // Main starts from that list, so the lockdown is already on before any error is reported.
    program.Main();
    QVERIFY(program.mainWindow());
    QVERIFY(lockedNow());

    // With frmError as the presenter, ReportError below shows the form. cleanup sets the presenter
    // back to nullptr.
    frmError::installAsPresenter(program);
    bool lockedWhileAsked = false;
    bool lockedAfterCancel = false;
    bool startedEmpty = false;
    bool lockedBeforeTheRightPassword = false;
    // The handlers nest because each exit question opens during a click inside the report's
    // handler. Results go into flags that are checked after ReportError returns, since a QVERIFY
    // inside a lambda returns only from the lambda.
    const auto reported =
        TestSupport::whenShown<frmError>(QStringLiteral("frmError"), [&](frmError *report) {
            const auto cancelled =
                TestSupport::whenShown<frmExit>(QStringLiteral("frmExit"), [&](frmExit *exit) {
                    lockedWhileAsked = lockedNow();
                    QTest::keyClicks(exit->txtPassword, QStringLiteral("secret"));
                    exit->cmdCancel->click();
                });
            report->cmdEndProgram->click();
            QVERIFY(*cancelled);
            // After Cancel the program keeps running: still locked, shortcuts still off, and
            // frmBrowser still loaded.
            lockedAfterCancel =
                lockedNow() && TestSupport::state().settings.flags.disableShortcuts == 1;
            QVERIFY(program.IsFormLoaded(QStringLiteral("frmBrowser")));

            const auto confirmed =
                TestSupport::whenShown<frmExit>(QStringLiteral("frmExit"), [&](frmExit *exit) {
                    // The password typed before Cancel must not be left in the second question.
                    startedEmpty = exit->txtPassword->text().isEmpty();
                    lockedBeforeTheRightPassword = lockedNow();
                    QTest::keyClicks(exit->txtPassword, QStringLiteral("secret"));
                    exit->cmdExit->click();
                });
            report->cmdEndProgram->click();
            QVERIFY(*confirmed);
        });
    // Reported as from frmBrowser.Form_Load, which opens the report that the handler above drives.
    basBrowser::ReportError(57, QStringLiteral("Device I/O error"),
                            QStringLiteral("WendoraExplorer"),
                            QStringLiteral("frmBrowser.Form_Load"));
    QVERIFY(*reported);
    QVERIFY(lockedWhileAsked);
    QVERIFY(lockedAfterCancel);
    QVERIFY(startedEmpty);
    QVERIFY(lockedBeforeTheRightPassword);

    // The right password ends the program: no form is left loaded and the setting is back to 0.
    QVERIFY(Forms::loaded().isEmpty());
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(0));
    // A fresh connection, as in lockedNow, because x was opened before the engine's start.
    XClient probe;
    QVERIFY(probe.isMapped(panel));
    QVERIFY(probe.takesInput(desktop));
    QVERIFY(probe.canGrabKey(QStringLiteral("Tab"), XClient::Alt));
}

void tst_lockdownX11::startWithSettingOffUndoesAbruptEnd()
{
    makeDesktop();

    // The child locks through its own X connection. Its stderr goes to the test's, and its stdout
    // is read for "locked".
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(LOCKDOWN_CHILD), {QStringLiteral("lock-and-wait")});
    QVERIFY(child.waitForStarted());
    QByteArray output;
    // The output is gathered over several reads because "locked" may arrive in pieces. The test
    // waits up to 10 seconds for it.
    QTRY_VERIFY_WITH_TIMEOUT((output += child.readAllStandardOutput()).contains("locked"), 10000);
    verifyLocked();

    child.kill();
    QVERIFY(child.waitForFinished());
    // The keys went with the dead program's connection; the rest stays locked.
    QTRY_VERIFY(altTabFree());
    QVERIFY(!x->isMapped(panel));
    QCOMPARE(x->clickedWindow(onDesktop), x->root());

    // What the main window's load does at the next start with the setting off.
    basBrowser::DisableDesktopLockdown(TestSupport::state());
    verifyReleased();
}

void tst_lockdownX11::offscreenProgramLeavesDesktopAlone()
{
    makeDesktop();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Under the offscreen platform the child's Qt does not use the X server. The child still
    // prints "locked" and exits 0, and the desktop must be left as it was.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(LOCKDOWN_CHILD), {QStringLiteral("lock-and-exit")});
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(child.readAllStandardOutput().contains("locked"));

    QVERIFY(x->isMapped(panel));
    QVERIFY(desktopTakesClicks());
}

WEBTEST_MAIN(tst_lockdownX11)
#include "tst_lockdownX11.moc"
