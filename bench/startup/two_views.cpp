// Reference: two bare views side by side, a local file:// page (second
// argument) and the page given first, as the program's two panes are.
#include <QApplication>
#include <QSplitter>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QSplitter window;
    auto *local = new QWebEngineView(&window);
    auto *web = new QWebEngineView(&window);
    window.resize(1024, 768);
    window.setSizes({200, 824});
    local->load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2])));
    web->load(QUrl(QString::fromLocal8Bit(argv[1])));
    window.show();
    return QApplication::exec();
}
