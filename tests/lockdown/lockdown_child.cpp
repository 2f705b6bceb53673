// A program that locks the desktop as the browser does and then either waits
// to be killed ("lock-and-wait") or ends at once ("lock-and-exit"). Prints
// "locked" when the lockdown is in place.
#include "core/ProgramState.h"
#include "lockdown/basLockdown.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ProgramState state;
    basBrowser::EnableDesktopLockdown(state);
    std::puts("locked");
    std::fflush(stdout);
    if (app.arguments().value(1) == QLatin1String("lock-and-exit"))
        return 0;
    return QGuiApplication::exec();
}
