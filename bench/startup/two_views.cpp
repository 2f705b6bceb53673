// Reference: two bare views side by side, a local file:// page (second
// argument) and the page given first, as the program's two panes are.
#include <QApplication>
#include <QScreen>
#include <QSplitter>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QSplitter window;
    auto *local = new QWebEngineView(&window);
    auto *web = new QWebEngineView(&window);
    window.setSizes({200, 824});
    local->load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2])));
    web->load(QUrl(QString::fromLocal8Bit(argv[1])));
    // Filling the screen even where no window manager maximises it.
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
    return QApplication::exec();
}
