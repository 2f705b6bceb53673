#include "platform/Desktop.h"

#include "platform/DesktopX11.h"

#include <QGuiApplication>

#include <memory>

namespace {

Desktop *fakeDesktop = nullptr;

// Only a program whose own windows are on an X server touches that server:
// offscreen tests must never lock the desktop of whoever runs them, even when
// DISPLAY is set.
std::unique_ptr<Desktop> systemDesktop()
{
    const bool onX11 = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
                       QGuiApplication::platformName() == QLatin1String("xcb");
    if (onX11)
        return createX11Desktop();
    return std::make_unique<NoDesktop>();
}

} // namespace

Desktop &Desktop::current()
{
    if (fakeDesktop)
        return *fakeDesktop;
    static const std::unique_ptr<Desktop> desktop = systemDesktop();
    return *desktop;
}

void Desktop::setForTesting(Desktop *fake)
{
    fakeDesktop = fake;
}
