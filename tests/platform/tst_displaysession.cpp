// The kind of session the program runs in, what Advanced Options says about the
// lockdown there, and the parents given to windows under Wayland.
#include "platform/DisplaySession.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWindow>
#include <QtTest>

using Kind = DisplaySession::Kind;

// Covers three static parts of DisplaySession: classifying a session from an environment and a
// platform name, the note shown for each kind, and the transient parent given to new windows.
class tst_DisplaySession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void kind_data();
    void kind();
    void lockdownNote();
    void windowsWithoutParentStandAboveTheActiveWindow();
};

void tst_DisplaySession::kind_data()
{
    // Each row holds NAME=value pairs and the Qt platform name. The rows show three rules: the
    // program's own session variable set to kiosk outranks the display type;
    // XDG_SESSION_TYPE=wayland counts as Wayland even when Qt runs through xcb; and
    // WAYLAND_DISPLAY alone is enough.
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<Kind>("expected");
    QTest::addColumn<bool>("wayland");

    QTest::newRow("an X11 desktop") << QStringList{QStringLiteral("XDG_SESSION_TYPE=x11")}
                                    << QStringLiteral("xcb") << Kind::X11Desktop << false;
    QTest::newRow("a Wayland desktop, Qt on Wayland")
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"),
                       QStringLiteral("WAYLAND_DISPLAY=wayland-0")}
        << QStringLiteral("wayland") << Kind::WaylandDesktop << true;
    QTest::newRow("a Wayland desktop, Qt through Xwayland")
        << QStringList{QStringLiteral("XDG_SESSION_TYPE=wayland"), QStringLiteral("DISPLAY=:0")}
        << QStringLiteral("xcb") << Kind::WaylandDesktop << true;
    QTest::newRow("a Wayland compositor started by hand")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY=wayland-1")} << QStringLiteral("xcb")
        << Kind::WaylandDesktop << true;
    QTest::newRow("the kiosk session under cage")
        << QStringList{QStringLiteral("WENDORA_SESSION=kiosk"),
                       QStringLiteral("WAYLAND_DISPLAY=wayland-0")}
        << QStringLiteral("wayland") << Kind::Kiosk << true;
    QTest::newRow("the kiosk session on X11")
        << QStringList{QStringLiteral("WENDORA_SESSION=kiosk"),
                       QStringLiteral("XDG_SESSION_TYPE=x11")}
        << QStringLiteral("xcb") << Kind::Kiosk << false;
    // Only the value kiosk selects Kind::Kiosk. Any other value falls back to the display rules,
    // here X11.
    QTest::newRow("another value is no kiosk")
        << QStringList{QStringLiteral("WENDORA_SESSION=1")} << QStringLiteral("xcb")
        << Kind::X11Desktop << false;
    // With no variables at all and the offscreen platform there is no session kind.
    QTest::newRow("no display") << QStringList{} << QStringLiteral("offscreen") << Kind::None
                                << false;
}

void tst_DisplaySession::kind()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, platform);
    QFETCH(Kind, expected);
    QFETCH(bool, wayland);
    QProcessEnvironment env;
    // section splits at the first '=' only, so a value that itself contains '=' stays whole. A
    // variable without '=' gets an empty value.
    for (const QString &variable : variables)
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QCOMPARE(DisplaySession::kind(env, platform), expected);
    // isWayland follows the display, not the kind: the kiosk row on X11 is a kiosk yet not
    // Wayland.
    QCOMPARE(DisplaySession::isWayland(env, platform), wayland);
}

void tst_DisplaySession::lockdownNote()
{
    // Where the lockdown does what its caption says, nothing is added.
    QVERIFY(DisplaySession::lockdownNote(Kind::X11Desktop).isEmpty());
    QVERIFY(DisplaySession::lockdownNote(Kind::None).isEmpty());
    const QString wayland = DisplaySession::lockdownNote(Kind::WaylandDesktop);
    // The Wayland note is matched by fragments, so other wording in it can change without breaking
    // the test.
    QVERIFY2(wayland.contains(QStringLiteral("Under Wayland no program can hide the desktop")),
             qPrintable(wayland));
    QVERIFY2(wayland.contains(QStringLiteral("\"Wendora Explorer\" session")), qPrintable(wayland));
    QVERIFY(DisplaySession::lockdownNote(Kind::Kiosk)
                .contains(QStringLiteral("nothing but Wendora Explorer")));
}

void tst_DisplaySession::windowsWithoutParentStandAboveTheActiveWindow()
{
    // The hook is installed on the application before any window exists. The test then relies on
    // it for every window shown afterwards.
    DisplaySession::keepWindowsAboveActiveWindow(*qApp);

    // Nothing active yet: the first window keeps no parent.
    QWidget main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(!main.windowHandle()->transientParent());
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    QDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The dialog was shown with no parent, so it receives the active main window as its transient
    // parent.
    QCOMPARE(dialog.windowHandle()->transientParent(), main.windowHandle());

    // A parent of its own is kept.
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QDialog owned;
    // winId creates the native window now, so windowHandle is not null and can take a parent
    // before show.
    owned.winId();
    owned.windowHandle()->setTransientParent(other.windowHandle());
    owned.show();
    // Though main is active, the parent set beforehand is left in place.
    QCOMPARE(owned.windowHandle()->transientParent(), other.windowHandle());

    // A window shown maximised fills the output on its own.
    QWidget screenFilling;
    screenFilling.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&screenFilling));
    // Even with main active, the maximised window gets no transient parent.
    QVERIFY(!screenFilling.windowHandle()->transientParent());
}

QTEST_MAIN(tst_DisplaySession)
#include "tst_displaysession.moc"
