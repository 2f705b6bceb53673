#include "app/GuardedApplication.h"
#include "app/Program.h"
#include "app/frmError.h"
#include "core/ProgramInfo.h"
#include "platform/DisplaySession.h"
#include "platform/Forms.h"

int main(int argc, char *argv[])
{
    // The web engine shares its GL contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(ProgramInfo::title());
    // The program ends when its last window is unloaded, not when the last one is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    if (DisplaySession::currentIsWayland())
        DisplaySession::keepWindowsAboveActiveWindow(app);

    Program program;
    frmError::installAsPresenter(program);
    program.Main();
    if (Forms::loaded().isEmpty())
        return 0;
    return QApplication::exec();
}
