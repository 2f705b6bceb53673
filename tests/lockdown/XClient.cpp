/*
 * Opens this process's own connection to the X server named by the environment, for tests that
 * check what another program did to the display. The constructor installs a process-wide error
 * handler that keeps the last error code only for this connection, in the file-level variables,
 * and selects button presses on the root window. The other methods make test windows of a given
 * window type, set or delete the root's client list, ask whether a window is mapped or takes
 * input, try whether a key combination can still be grabbed, and find which window a real click
 * reaches. Most calls end with XSync, so the server has handled the request, and any error has
 * been recorded, before the method returns.
 */
#include "XClient.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QStandardPaths>

// Xlib's macros clash with Qt's names: Qt first.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

namespace {

// The connection whose errors are recorded; set by the constructor and cleared by the destructor.
Display *trappedDisplay = nullptr;
// Reset to 0 before a request whose failure is to be seen, then read after XSync.
int trappedError = 0;

// Errors on any other connection are dropped. The return value is ignored by Xlib.
int recordError(Display *display, XErrorEvent *event)
{
    if (display == trappedDisplay)
        trappedError = event->error_code;
    return 0;
}

// Finds which of the eight modifier rows holds the Num Lock keycode and returns that row's bit. If
// it sits in row 4, the mask is 1 << 4 = 16. It returns 0 when no key produces Num Lock or no row
// holds it.
unsigned int numLockMask(Display *display)
{
    const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
    XModifierKeymap *map = XGetModifierMapping(display);
    unsigned int mask = 0;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (numLock && map->modifiermap[modifier * map->max_keypermod + i] == numLock)
                mask = 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

} // namespace

XClient::XClient() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    // Without a display the handler is not installed and no input is selected.
    trappedDisplay = m_display;
    XSetErrorHandler(&recordError);
    // Presses that reach no window of ours land here.
    XSelectInput(m_display, root(), ButtonPressMask);
}

XClient::~XClient()
{
    if (m_display)
        XCloseDisplay(m_display);
    trappedDisplay = nullptr;
}

XWindowId XClient::root() const
{
    return DefaultRootWindow(m_display);
}

XWindowId XClient::createWindow(const QString &type, const QRect &rect, XWindowId parent,
                                bool mapped)
{
    // Selecting button presses on each window makes a click on it report that window here rather
    // than on the root.
    XSetWindowAttributes attributes{};
    attributes.event_mask = ButtonPressMask;
    const Window window =
        XCreateWindow(m_display, parent ? parent : root(), rect.x(), rect.y(),
                      unsigned(rect.width()), unsigned(rect.height()), 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWEventMask, &attributes);
    // A type such as "DOCK" sets _NET_WM_WINDOW_TYPE to the atom _NET_WM_WINDOW_TYPE_DOCK, one
    // 32-bit item. An empty type leaves the property unset.
    if (!type.isEmpty()) {
        const Atom typeProperty = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
        const Atom value =
            XInternAtom(m_display, ("_NET_WM_WINDOW_TYPE_" + type.toLatin1()).constData(), False);
        XChangeProperty(m_display, window, typeProperty, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&value), 1);
    }
    if (mapped)
        XMapWindow(m_display, window);
    XSync(m_display, False);
    return window;
}

void XClient::setClientList(const std::vector<XWindowId> &clients)
{
    // Xlib takes format-32 property data as an array of long, whatever the size of long, so the
    // ids are widened first.
    const std::vector<long> values(clients.begin(), clients.end());
    XChangeProperty(m_display, root(), XInternAtom(m_display, "_NET_CLIENT_LIST", False), XA_WINDOW,
                    32, PropModeReplace, reinterpret_cast<const unsigned char *>(values.data()),
                    int(values.size()));
    XSync(m_display, False);
}

void XClient::removeClientList()
{
    XDeleteProperty(m_display, root(), XInternAtom(m_display, "_NET_CLIENT_LIST", False));
    XSync(m_display, False);
}

bool XClient::isMapped(XWindowId window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, window, &attributes);
    // IsUnviewable counts as mapped: a mapped window under an unmapped parent is still mapped
    // itself.
    return attributes.map_state != IsUnmapped;
}

bool XClient::takesInput(XWindowId window)
{
    int count = 0;
    int ordering = 0;
    // The count of input-shape rectangles; a window whose input region has no rectangles takes no
    // pointer input.
    XRectangle *rectangles = XShapeGetRectangles(m_display, window, ShapeInput, &count, &ordering);
    if (rectangles)
        XFree(rectangles);
    return count > 0;
}

bool XClient::canGrabKey(const QString &keysym, int modifiers)
{
    const KeyCode key = XKeysymToKeycode(m_display, XStringToKeysym(keysym.toLatin1().constData()));
    unsigned int mask = 0;
    // Alt is taken as Mod1, and NumLock as whichever modifier row holds the Num Lock key on this
    // server.
    mask |= (modifiers & Alt) ? Mod1Mask : 0;
    mask |= (modifiers & Shift) ? ShiftMask : 0;
    mask |= (modifiers & Control) ? ControlMask : 0;
    mask |= (modifiers & CapsLock) ? LockMask : 0;
    mask |= (modifiers & NumLock) ? numLockMask(m_display) : 0;

    trappedError = 0;
    // A grab already held by another client fails with an error, which arrives only later; XSync
    // waits until it has been handled.
    XGrabKey(m_display, key, mask, root(), False, GrabModeAsync, GrabModeAsync);
    XSync(m_display, False);
    const bool granted = trappedError == 0;
    if (granted) {
        // A grab that succeeded is released at once, so probing leaves no grab behind.
        XUngrabKey(m_display, key, mask, root());
        XSync(m_display, False);
    }
    return granted;
}

XWindowId XClient::clickedWindow(const QPoint &at)
{
    XSync(m_display, False);
    XEvent stale;
    // Presses left from earlier clicks are thrown away, so an old one is not taken for this click.
    while (XCheckTypedEvent(m_display, ButtonPress, &stale)) {
    }

    QProcess xdotool;
    xdotool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")),
                  {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                   QStringLiteral("click"), QStringLiteral("1")});
    // Waits up to 10 seconds; a tool that cannot run or exits with an error gives 0.
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
        return 0;

    // The press comes in on our connection: look whenever it has something to read.
    QSocketNotifier incoming(ConnectionNumber(m_display), QSocketNotifier::Read);
    QSignalSpy readable(&incoming, &QSocketNotifier::activated);
    const QDeadlineTimer deadline(3000);
    for (;;) {
        XSync(m_display, False);
        XEvent event;
        if (XCheckTypedEvent(m_display, ButtonPress, &event))
            return event.xbutton.window;
        // Returns the window the press was reported on, either one of ours or the root. It gives 0
        // once 3 seconds pass without a press, waiting on the socket in between instead of
        // polling.
        if (deadline.hasExpired() || !readable.wait(int(deadline.remainingTime())))
            return 0;
    }
}
