/*
 * Lists the windows on show as direct children of the root window of the default X display, each
 * with its UTF-8 title and the process id it claims. A local helper reads one window property as
 * raw bytes. Each call of shown opens its own connection to the display and closes it before
 * returning. When no display can be opened, the list is empty.
 */
#include "XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

QByteArray property(Display *display, ::Window window, Atom name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    QByteArray bytes;
    if (XGetWindowProperty(display, window, name, 0, 4096, False, type, &actualType, &format,
                           &items, &remaining, &data) == Success &&
        data) {
        // For format 32, Xlib hands back each item as a C long, so the unit is sizeof(long): 8
        // bytes on a 64-bit build, not 4. Formats 8 and 16 give 1 and 2 bytes per item.
        const int unit = format == 32 ? int(sizeof(long)) : format / 8;
        bytes = QByteArray(reinterpret_cast<const char *>(data), int(items) * unit);
    }
    // Freed whenever Xlib allocated data, even if the call did not report Success.
    if (data)
        XFree(data);
    return bytes;
}

} // namespace

namespace XWindows {

QList<Window> shown()
{
    QList<Window> windows;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return windows;
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);

    ::Window root = DefaultRootWindow(display);
    ::Window parent = 0;
    ::Window *children = nullptr;
    unsigned int count = 0;
    // XQueryTree overwrites root with the same root window. It fills children with an array that
    // this code must free.
    if (XQueryTree(display, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // Unmapped windows, and windows whose attributes cannot be read, are skipped so that
            // only what a user could see is listed.
            if (!XGetWindowAttributes(display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            Window window;
            window.title = QString::fromUtf8(property(display, children[i], netWmName, utf8));
            const QByteArray pid = property(display, children[i], netWmPid, XA_CARDINAL);
            // The pid is read only when at least one whole long came back. Otherwise it stays 0,
            // as when the window sets no _NET_WM_PID.
            if (pid.size() >= int(sizeof(long)))
                window.pid = *reinterpret_cast<const long *>(pid.constData());
            windows.append(window);
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(display);
    return windows;
}

} // namespace XWindows
