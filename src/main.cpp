#include "core/Application.h"
#include "core/frmError.h"
#include "platform/Forms.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The web engine shares its GL contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wendora Explorer"));
    // The program ends when its last window is unloaded, not when the last one is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    frmError::installAsPresenter();

    basBrowser::Main();
    if (Forms::loaded().isEmpty())
        return 0;
    return QApplication::exec();
}
