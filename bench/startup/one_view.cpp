// Reference: the bare engine, one view filling the screen as the program
// does, loading the page given.
#include <QApplication>
#include <QScreen>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    // Filling the screen even where no window manager maximises it.
    view.setGeometry(view.screen()->availableGeometry());
    view.showMaximized();
    return QApplication::exec();
}
