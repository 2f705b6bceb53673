/*
 * Tells the session kind from the environment and Qt's platform name and supplies the lockdown
 * note for each kind. kind and isWayland take their inputs as arguments, while current and
 * currentIsWayland feed them this process's values. Under Wayland an application-wide event filter
 * records windows in activation order and gives each newly shown window a transient parent.
 */
#include "platform/DisplaySession.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace DisplaySession {

bool isWayland(const QProcessEnvironment &env, const QString &platformName)
{
    // Any one sign is enough: a wayland Qt platform, a set WAYLAND_DISPLAY or
    // XDG_SESSION_TYPE=wayland; the last two also catch an xcb program running through Xwayland.
    return platformName.startsWith(QLatin1String("wayland")) ||
           !env.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
           env.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
}

Kind kind(const QProcessEnvironment &env, const QString &platformName)
{
    // Tested first, so a kiosk session counts as Kiosk even when it runs under Wayland.
    if (env.value(QStringLiteral("WENDORA_SESSION")) == QLatin1String("kiosk"))
        return Kind::Kiosk;
    if (isWayland(env, platformName))
        return Kind::WaylandDesktop;
    if (platformName == QLatin1String("xcb"))
        return Kind::X11Desktop;
    return Kind::None;
}

namespace {

QString platformName()
{
    // Without a QGuiApplication the name is empty, so only the environment decides.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::platformName()
               : QString();
}

} // namespace

Kind current()
{
    return kind(QProcessEnvironment::systemEnvironment(), platformName());
}

bool currentIsWayland()
{
    return isWayland(QProcessEnvironment::systemEnvironment(), platformName());
}

QString lockdownNote(Kind kind)
{
    switch (kind) {
    case Kind::Kiosk:
        return QStringLiteral(
            "This session shows nothing but Wendora Explorer: there is no desktop "
            "and no other program to lock away.");
    case Kind::WaylandDesktop:
        return QStringLiteral("Under Wayland no program can hide the desktop or hold the "
                              "task-switching keys: this setting is kept but does nothing here. "
                              "Log the child in to the \"Wendora Explorer\" session instead.");
    case Kind::X11Desktop:
    case Kind::None:
        break;
    }
    return {};
}

namespace {

class ParentGiver : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only top-level widgets are handled, and every path returns false, so no event is ever
        // consumed.
        if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // Between one dialog closing and the compositor handing the keyboard back,
        // no window is active: the visible one that was active last stands in.
        if (event->type() == QEvent::WindowActivate) {
            // Removing before appending keeps each window once, with the most recently activated
            // one at the end.
            m_activated.removeAll(widget);
            m_activated.append(widget);
        }
        // The show event comes before the window reaches the compositor.
        if (event->type() != QEvent::Show)
            return false;
        QWindow *window = widget->windowHandle();
        if (!window || window->transientParent() || widget->windowType() == Qt::Popup ||
            widget->windowType() == Qt::ToolTip ||
            (widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return false;
        // Destroyed windows have become null; the search then runs from the newest end and takes
        // the first visible one.
        m_activated.removeAll(nullptr);
        QWidget *parent = QApplication::activeWindow();
        for (auto it = m_activated.crbegin(); !parent && it != m_activated.crend(); ++it)
            if ((*it)->isVisible())
                parent = *it;
        // A window is never made its own parent, as when the window being shown is already the
        // active one.
        if (parent && parent != widget && parent->windowHandle())
            window->setTransientParent(parent->windowHandle());
        return false;
    }

private:
    QList<QPointer<QWidget>> m_activated;
};

} // namespace

void keepWindowsAboveActiveWindow(QApplication &app)
{
    app.installEventFilter(new ParentGiver(&app));
}

} // namespace DisplaySession
