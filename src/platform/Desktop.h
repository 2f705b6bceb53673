#pragma once

#include <memory>

// The parts of the user's desktop that let a child leave the program: the task
// bar, the desktop window and the keys that switch tasks.
//
// Design notes:
// - No state is kept about which windows exist: every call looks them up anew,
//   so a panel restarted while the program runs is still found, and a call
//   made after an abrupt end of an earlier run undoes what that run left.
// - A window that is not there is passed over silently; nothing here throws.
// - current() makes the system's desktop once: the build picks one file per
//   platform (DesktopX11.cpp on Linux, DesktopNone.cpp elsewhere), and the X11
//   one does nothing unless the program's own windows are on an X server
//   (offscreen tests, Wayland, no display). Tests install a fake instead.
class Desktop
{
public:
    virtual ~Desktop() = default;

    // Holds (true) or lets go of (false) the keys that switch tasks, as the
    // system does while a screen saver runs. True when the system did it.
    virtual bool setScreenSaverRunning(bool running) = 0;
    // Gives back (true) or takes away (false) the desktop window's mouse input.
    virtual void enableDesktopWindow(bool enable) = 0;
    // Shows (true) or hides (false) the task bar.
    virtual void showTaskBar(bool show) = 0;

    static Desktop &current();
    // The fake is used until this is called again with nullptr; the caller keeps it.
    static void setForTesting(Desktop *fake);
};

// The do-nothing implementation, for systems where none of the three exists.
class NoDesktop : public Desktop
{
public:
    bool setScreenSaverRunning(bool) override { return false; }
    void enableDesktopWindow(bool) override {}
    void showTaskBar(bool) override {}
};

// The desktop of the system the program runs on; one implementation per platform.
std::unique_ptr<Desktop> createSystemDesktop();
