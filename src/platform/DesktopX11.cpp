// The desktop of an X11 session, through Xlib on a connection of its own.
//
// - Task bar: every window of type _NET_WM_WINDOW_TYPE_DOCK. Hiding unmaps the
//   mapped ones and marks them with the property _WENDORA_LOCKDOWN_UNMAPPED;
//   showing maps only marked ones, so a dock that its own program keeps
//   unmapped stays so. The mark lives on the X server and outlasts a crash.
// - Desktop window: every window of type _NET_WM_WINDOW_TYPE_DESKTOP. Taking
//   its input away empties its input region (XShape) and marks it with
//   _WENDORA_LOCKDOWN_NO_INPUT; giving it back resets the input region of
//   marked ones to the whole window.
// - Task-switch keys: passive grabs on the root window of Alt+Tab,
//   Alt+Shift+Tab, Super_L and Super_R, each with and without CapsLock and
//   NumLock. Grabs end with the connection that made them, so the connection
//   stays open while they are held (its events are read and dropped), and a
//   program that dies gives them up by itself.
// - Windows are found by walking the tree a few levels down from the root (a
//   window manager's frames hold the clients one or two levels down) and by
//   _NET_CLIENT_LIST where the window manager keeps one.
// - X errors on this connection (a window that vanished meanwhile, a key
//   already grabbed by someone else) are caught, never fatal. When the server
//   cannot be reached, every call does nothing.

#include "platform/Desktop.h"
#include "platform/DisplaySession.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <set>
#include <utility>
#include <vector>

// Xlib's macros (None, Bool, KeyPress, ...) clash with Qt's names: Qt first.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

namespace {

// Catches the errors of one connection while it lives: Xlib's default handler
// would end the program over a window that vanished between lookup and use.
// Errors of other connections go on to the handler that was there before.
class ErrorTrap
{
public:
    explicit ErrorTrap(Display *display)
        : m_display(display), m_previous(XSetErrorHandler(&ErrorTrap::handle))
    {
        s_current = this;
    }
    ~ErrorTrap()
    {
        XSync(m_display, False);
        XSetErrorHandler(m_previous);
        s_current = nullptr;
    }
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    // Waits until the server has handled every request sent so far; true when
    // one of them failed.
    bool failed()
    {
        XSync(m_display, False);
        return std::exchange(m_failed, false);
    }

private:
    static int handle(Display *display, XErrorEvent *event)
    {
        if (s_current && display == s_current->m_display) {
            s_current->m_failed = true;
            return 0;
        }
        return s_current && s_current->m_previous ? s_current->m_previous(display, event) : 0;
    }

    static inline ErrorTrap *s_current = nullptr;
    Display *m_display;
    XErrorHandler m_previous;
    bool m_failed = false;
};

struct Atoms
{
    Atom windowType = 0;
    Atom dock = 0;
    Atom desktop = 0;
    Atom clientList = 0;
    Atom unmappedMark = 0;
    Atom noInputMark = 0;
};

Atoms internAtoms(Display *display)
{
    char *names[] = {const_cast<char *>("_NET_WM_WINDOW_TYPE"),
                     const_cast<char *>("_NET_WM_WINDOW_TYPE_DOCK"),
                     const_cast<char *>("_NET_WM_WINDOW_TYPE_DESKTOP"),
                     const_cast<char *>("_NET_CLIENT_LIST"),
                     const_cast<char *>("_WENDORA_LOCKDOWN_UNMAPPED"),
                     const_cast<char *>("_WENDORA_LOCKDOWN_NO_INPUT")};
    Atom atoms[6] = {};
    XInternAtoms(display, names, 6, False, atoms);
    return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5]};
}

// A property of 32-bit items (atoms, windows, cardinals); empty when missing.
std::vector<unsigned long> longsProperty(Display *display, Window window, Atom property, Atom type)
{
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long bytesAfter = 0;
    unsigned char *data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType,
                           &actualFormat, &count, &bytesAfter, &data) == Success &&
        data && actualType == type && actualFormat == 32) {
        // Xlib hands format-32 data over as an array of long.
        const auto *values = reinterpret_cast<const unsigned long *>(data);
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

bool hasMark(Display *display, Window window, Atom mark)
{
    return !longsProperty(display, window, mark, XA_CARDINAL).empty();
}

void setMark(Display *display, Window window, Atom mark)
{
    const long one = 1;
    XChangeProperty(display, window, mark, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&one), 1);
}

// Root's children are the top-level windows or a window manager's frames; a
// frame holds its client one level down, or two when it has a wrapper.
constexpr int treeLevels = 3;

void collectTree(Display *display, Window window, int levels, std::set<Window> &into)
{
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        into.insert(children[i]);
        if (levels > 1)
            collectTree(display, children[i], levels - 1, into);
    }
    if (children)
        XFree(children);
}

std::vector<Window> windowsOfType(Display *display, const Atoms &atoms, Atom type)
{
    const Window root = DefaultRootWindow(display);
    std::set<Window> candidates;
    collectTree(display, root, treeLevels, candidates);
    for (unsigned long client : longsProperty(display, root, atoms.clientList, XA_WINDOW))
        candidates.insert(client);

    std::vector<Window> found;
    for (Window window : candidates) {
        for (unsigned long t : longsProperty(display, window, atoms.windowType, XA_ATOM)) {
            if (t == type) {
                found.push_back(window);
                break;
            }
        }
    }
    return found;
}

// The modifier bit that carries the key, or 0 when it carries none.
unsigned int modifierOf(Display *display, KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    unsigned int mask = 0;
    XModifierKeymap *map = XGetModifierMapping(display);
    if (!map)
        return 0;
    for (int modifier = 0; modifier < 8 && code; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == code)
                mask |= 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

struct KeyCombination
{
    KeyCode key;
    unsigned int modifiers;
};

// A passive grab matches only its exact modifiers, so each combination is
// also grabbed with CapsLock, NumLock and both on.
std::vector<KeyCombination> taskSwitchKeys(Display *display)
{
    unsigned int alt = modifierOf(display, XK_Alt_L);
    if (!alt)
        alt = Mod1Mask;
    const unsigned int numLock = modifierOf(display, XK_Num_Lock);
    const std::set<unsigned int> lockVariants = {0, LockMask, numLock, LockMask | numLock};
    const std::pair<KeySym, unsigned int> combinations[] = {
        {XK_Tab, alt}, {XK_Tab, alt | ShiftMask}, {XK_Super_L, 0}, {XK_Super_R, 0}};

    std::vector<KeyCombination> keys;
    for (const auto &[keysym, modifiers] : combinations) {
        const KeyCode code = XKeysymToKeycode(display, keysym);
        if (!code)
            continue;
        for (unsigned int variant : lockVariants)
            keys.push_back({code, modifiers | variant});
    }
    return keys;
}

class X11Desktop final : public Desktop
{
public:
    X11Desktop() = default;
    ~X11Desktop() override { close(); }
    X11Desktop(const X11Desktop &) = delete;
    X11Desktop &operator=(const X11Desktop &) = delete;

    bool setScreenSaverRunning(bool running) override
    {
        if (!running) {
            // Grabs of an earlier run ended with its connection: nothing to do here.
            if (!m_display)
                return true;
            bool ok = true;
            {
                ErrorTrap trap(m_display);
                XUngrabKey(m_display, AnyKey, AnyModifier, DefaultRootWindow(m_display));
                ok = !trap.failed();
            }
            m_keysHeld = false;
            close();
            return ok;
        }

        if (!open())
            return false;
        bool ok = true;
        {
            ErrorTrap trap(m_display);
            const Window root = DefaultRootWindow(m_display);
            for (const KeyCombination &k : taskSwitchKeys(m_display))
                XGrabKey(m_display, k.key, k.modifiers, root, False, GrabModeAsync, GrabModeAsync);
            // BadAccess: another client (a window manager) already holds one of them.
            ok = !trap.failed();
        }
        m_keysHeld = true;
        dropEvents();
        return ok;
    }

    void enableDesktopWindow(bool enable) override
    {
        if (!open())
            return;
        {
            ErrorTrap trap(m_display);
            int eventBase = 0;
            int errorBase = 0;
            int major = 0;
            int minor = 0;
            // Input regions came with version 1.1 of the extension.
            if (XShapeQueryExtension(m_display, &eventBase, &errorBase) &&
                XShapeQueryVersion(m_display, &major, &minor) &&
                (major > 1 || (major == 1 && minor >= 1))) {
                for (Window window : windowsOfType(m_display, m_atoms, m_atoms.desktop)) {
                    if (!enable) {
                        setMark(m_display, window, m_atoms.noInputMark);
                        XShapeCombineRectangles(m_display, window, ShapeInput, 0, 0, nullptr, 0,
                                                ShapeSet, Unsorted);
                    } else if (hasMark(m_display, window, m_atoms.noInputMark)) {
                        // No mask: the input region is the whole window again.
                        XShapeCombineMask(m_display, window, ShapeInput, 0, 0, None, ShapeSet);
                        XDeleteProperty(m_display, window, m_atoms.noInputMark);
                    }
                }
            }
        }
        closeUnlessHoldingKeys();
    }

    void showTaskBar(bool show) override
    {
        if (!open())
            return;
        {
            ErrorTrap trap(m_display);
            for (Window window : windowsOfType(m_display, m_atoms, m_atoms.dock)) {
                if (!show) {
                    XWindowAttributes attributes;
                    if (XGetWindowAttributes(m_display, window, &attributes) &&
                        attributes.map_state != IsUnmapped) {
                        setMark(m_display, window, m_atoms.unmappedMark);
                        XUnmapWindow(m_display, window);
                    }
                } else if (hasMark(m_display, window, m_atoms.unmappedMark)) {
                    XMapWindow(m_display, window);
                    XDeleteProperty(m_display, window, m_atoms.unmappedMark);
                }
            }
        }
        closeUnlessHoldingKeys();
    }

private:
    bool open()
    {
        if (m_display)
            return true;
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return false;
        m_atoms = internAtoms(m_display);
        return true;
    }

    void close()
    {
        delete m_events.data();
        if (m_display)
            XCloseDisplay(m_display);
        m_display = nullptr;
    }

    void closeUnlessHoldingKeys()
    {
        if (!m_keysHeld)
            close();
    }

    // A grabbed key is sent to this connection; read and drop it so nothing
    // piles up on the server while the keys are held.
    void dropEvents()
    {
        if (m_events || !QCoreApplication::instance())
            return;
        m_events = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read,
                                       QCoreApplication::instance());
        Display *display = m_display;
        QObject::connect(m_events.data(), &QSocketNotifier::activated, m_events.data(), [display] {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
            }
        });
    }

    Display *m_display = nullptr;
    Atoms m_atoms;
    bool m_keysHeld = false;
    // Owned by the application object, which may be gone before this is.
    QPointer<QSocketNotifier> m_events;
};

} // namespace

// Only a program whose own windows are on an X server touches that server:
// offscreen tests must never lock the desktop of whoever runs them, even when
// DISPLAY is set. Nor does a program that runs through Xwayland: the panels and
// the keys there belong to the Wayland compositor, and the X server holds only
// the other Xwayland programs' windows.
std::unique_ptr<Desktop> createSystemDesktop()
{
    const bool onX11 = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
                       QGuiApplication::platformName() == QLatin1String("xcb") &&
                       !DisplaySession::currentIsWayland();
    if (onX11)
        return std::make_unique<X11Desktop>();
    return std::make_unique<NoDesktop>();
}
