#pragma once

#include <QProcessEnvironment>
#include <QString>

class QApplication;

// The kind of session the program's windows are shown in, which decides what
// the desktop lockdown can do there.
namespace DisplaySession {

enum class Kind
{
    // An ordinary X11 desktop: the lockdown hides the panels and holds the keys.
    X11Desktop,
    // An ordinary Wayland desktop: the compositor alone owns the panels and the
    // task-switching keys; no program can hide or hold them.
    WaylandDesktop,
    // The program's own login session (alone on X11, or inside cage): there is
    // no desktop and no other program to reach.
    Kiosk,
    // No desktop at all (the offscreen platform of the tests).
    None,
};

// The session script sets WENDORA_SESSION=kiosk; Wayland shows in the Qt
// platform or in the variables every Wayland session sets, also for a program
// that runs through Xwayland.
Kind kind(const QProcessEnvironment &env, const QString &platformName);
bool isWayland(const QProcessEnvironment &env, const QString &platformName);
// The same for this process.
Kind current();
bool currentIsWayland();

// What Advanced Options says about the desktop lockdown in this kind of session;
// empty where the setting does what its caption says.
QString lockdownNote(Kind kind);

// Under Wayland a window cannot place itself: the compositor places it, and the
// kiosk compositor fills the output with every window that has no parent. This
// gives each window without one, as it is shown, the active window (or, while
// none is, the one active last) as its parent, so that it stands centred above
// that window and hands the keyboard back to it when it closes. Windows shown
// maximised or full screen are left alone.
void keepWindowsAboveActiveWindow(QApplication &app);

} // namespace DisplaySession
