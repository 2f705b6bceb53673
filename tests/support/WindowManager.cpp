/*
 * close() puts a CloseWatch on the window and sends a WM_DELETE_WINDOW client message to its X
 * window over a separate display connection. It then runs a local event loop until the watch has
 * seen the close event or the time limit ends. click() runs xdotool to move the pointer and press
 * the button. Both act from outside the program's own Qt connection, so Qt receives them as input
 * from the window system.
 */
#include "WindowManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <X11/Xlib.h>

namespace {

// Notes the close event a window gets, and whether the window system sent it;
// ends the wait once the window has handled it.
class CloseWatch : public QObject
{
public:
    explicit CloseWatch(QEventLoop &wait) : m_wait(wait) {}
    bool seen = false;
    bool spontaneous = false;

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the first close event is noted; later ones leave seen and spontaneous as they were.
        if (event->type() == QEvent::Close && !seen) {
            seen = true;
            spontaneous = event->spontaneous();
            // The filter returns false, so the window still handles the event; quitting from a
            // zero timer lets that handling finish before wait.exec() returns.
            QTimer::singleShot(0, &m_wait, &QEventLoop::quit);
        }
        return false;
    }

private:
    QEventLoop &m_wait;
};

bool sendDeleteWindow(unsigned long window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // A zero-initialised client message in the 32-bit format used by WM_PROTOCOLS messages,
    // carrying the WM_DELETE_WINDOW atom in l[0] and a timestamp in l[1].
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    // Makes sure the server has processed the request before this connection closes.
    XSync(display, False);
    XCloseDisplay(display);
    return sent;
}

} // namespace

namespace WindowManager {

bool close(QWidget *window, int timeoutMs)
{
    QEventLoop wait;
    CloseWatch watch(wait);
    window->installEventFilter(&watch);
    // The QPointer turns null if the window is deleted while it handles the close, so the filter
    // is removed only from a window that still exists.
    const QPointer<QWidget> target(window);
    if (!sendDeleteWindow(window->winId()))
        return false;
    // The request comes in on the program's own connection to the server.
    QTimer::singleShot(timeoutMs, &wait, &QEventLoop::quit);
    wait.exec();
    if (target)
        target->removeEventFilter(&watch);
    // A close event that arrives but was sent from inside the program, and so is not spontaneous,
    // gives false.
    return watch.seen && watch.spontaneous;
}

bool click(const QPoint &global)
{
    QProcess xdotool;
    xdotool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")),
                  {QStringLiteral("mousemove"), QString::number(global.x()),
                   QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
    // If xdotool cannot be found, the program path is empty, start() fails and the wait returns
    // false.
    return xdotool.waitForFinished(10000) && xdotool.exitCode() == 0;
}

} // namespace WindowManager
