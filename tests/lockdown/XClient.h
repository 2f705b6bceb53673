#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

// Kept out of the header: Xlib's macros clash with Qt's names.
struct _XDisplay;
using XWindowId = unsigned long;

// A connection of the test's own to the X server, standing in for the other
// programs of a desktop: the panel and the desktop-window program, and a
// client that wants Alt+Tab for itself. Its windows go when it is destroyed.
class XClient
{
public:
    XClient();
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    XWindowId root() const;

    // A window with _NET_WM_WINDOW_TYPE_<type> ("DOCK", "DESKTOP", "NORMAL"),
    // or none when type is empty, as a window manager's frame has.
    XWindowId createWindow(const QString &type, const QRect &rect, XWindowId parent = 0,
                           bool mapped = true);
    // A window manager's list of the clients it manages, on the root window.
    void setClientList(const std::vector<XWindowId> &clients);
    void removeClientList();
    bool isMapped(XWindowId window);
    // Whether the window's input region holds anything, so that clicks reach it
    // wherever it is uncovered (the desktop lockdown empties it).
    bool takesInput(XWindowId window);

    enum Modifier
    {
        Alt = 1,
        Shift = 2,
        Control = 4,
        CapsLock = 8,
        NumLock = 16
    };
    // Grabs the key on the root window and lets it go again; false when the
    // server refuses because another client holds it.
    bool canGrabKey(const QString &keysym, int modifiers);

    // Clicks there with xdotool; the window that got the button press (a
    // window of ours that asked for presses, or the root window), 0 for none.
    XWindowId clickedWindow(const QPoint &at);

private:
    _XDisplay *m_display = nullptr;
};
