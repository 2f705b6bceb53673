#include "help/viewer/HelpWindow.h"

#include <QApplication>
#include <QScreen>

// Help.exe <page address>: shows one help page of Wendora Explorer.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wendora Explorer Help"));

    // The address is normally one argument; a command line typed by hand and
    // split at blanks is put back together.
    const QString address = QApplication::arguments().mid(1).join(u' ');

    HelpWindow window(address);
    if (const QScreen *screen = QApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    window.raise();
    window.activateWindow();
    return QApplication::exec();
}
