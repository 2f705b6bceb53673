#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QSignalSpy;
class QTcpSocket;
class QWebEnginePage;
class QWebEngineView;
class WebBrowser;

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for browser tests: it
// answers from a table of scripted responses and records every request, so
// tests need no network. Paths not in the table get 404.
//
//   LocalHttpServer srv;
//   srv.route("/a", 200, "text/html", "<a href='/b'>b</a>");
//   srv.redirect("/r", 302, srv.url("/a"));
//   browser.Navigate2(srv.url("/r").toString());
//   QTRY_VERIFY(srv.wasRequested("/a"));
//
// It also serves as the engine's HTTP proxy, so that pages can have host
// names of their own without DNS: a request for an absolute address
// ("GET http://kids.example/a HTTP/1.1") is answered from the routes given
// for that host, and one for a path alone from those given without one.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method;
        // The host of an absolute address (a proxy's request), lower case, with
        // ":port" when it names one; empty for a path alone.
        QString host;
        QString path; // as sent, query included
        Headers headers;
        QByteArray body;
        QByteArray header(const QByteArray &name) const;
    };

    explicit LocalHttpServer(QObject *parent = nullptr);
    // A server on a socket from listeningSocket().
    explicit LocalHttpServer(qintptr listeningSocket, QObject *parent = nullptr);
    ~LocalHttpServer() override;

    // A socket listening on 127.0.0.1 at a free port, made without Qt, so that
    // a test can name the port before the application object exists (as the
    // engine's proxy, which is set then); -1 when none could be made.
    static qintptr listeningSocket(quint16 *port);

    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>" followed by path.
    QUrl url(const QString &path) const;
    // The same as the text the browser pane's events give for it.
    QString address(const QString &path) const { return url(path).toString(QUrl::FullyEncoded); }

    // A response for this path. A path with a query matches only that query;
    // a path without one matches the path whatever the query is.
    void route(const QString &path, int status, const QByteArray &contentType,
               const QByteArray &body, const Headers &extraHeaders = {});
    // The same for requests of an absolute address on host (as Request::host).
    void route(const QString &host, const QString &path, int status, const QByteArray &contentType,
               const QByteArray &body, const Headers &extraHeaders = {});
    // 200 text/html with this body.
    void html(const QString &path, const QString &body);
    void html(const QString &host, const QString &path, const QString &body);
    // An HTTP redirect (301, 302, 303, 307, 308) to location.
    void redirect(const QString &path, int status, const QUrl &location);
    // Requests of path (without query: any query) get no answer until
    // release(path): a page that takes as long as the test wants.
    void hold(const QString &path);
    void release(const QString &path);

    QList<Request> requests() const { return m_requests; }
    // The paths requested so far, queries included, in order.
    QStringList requestedPaths() const;
    // Whether path (without query: any query) was requested; with host, as
    // part of an absolute address on that host, else as a path alone.
    bool wasRequested(const QString &path) const;
    bool wasRequested(const QString &host, const QString &path) const;
    int requestCount(const QString &path) const;
    int requestCount(const QString &host, const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    // Waits until path (as wasRequested() takes it) has been requested; false
    // on a time-out.
    bool waitForRequest(const QString &path, int timeoutMs = 10000);
    bool waitForRequest(const QString &host, const QString &path, int timeoutMs = 10000);

Q_SIGNALS:
    void requestReceived(const QString &path);

private:
    struct Response
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        Headers headers;
    };

    void start();
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);

    QTcpServer m_server;
    QHash<QPair<QString, QString>, Response> m_routes; // by host (empty: none) and path
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QStringList m_held;
    QList<QPair<QPointer<QTcpSocket>, Request>> m_waiting; // requests of held paths
};

// Blocking helpers for tests of the browser pane. Each waits at most timeoutMs.
namespace WebTest {

// Records the events of a pane as text, and answers its cancel flags.
//   events: "BeforeNavigate2 <address> main|frame [cancelled]", "DownloadBegin",
//   "ProgressChange" (once for a run of them), "NavigateComplete2 <address>",
//   "DownloadComplete", "DocumentComplete <address>", "NewWindow2 <address> [cancelled]".
class EventLog : public QObject
{
public:
    explicit EventLog(WebBrowser &browser);

    struct Navigation
    {
        QString address;
        bool isMainFrame;
        bool cancelled;
    };
    QList<Navigation> navigations;
    QStringList newWindows;
    QStringList events;
    // Return true to set the cancel flag. Unset: nothing is cancelled.
    std::function<bool(const QString &address, bool isMainFrame)> cancelNavigation;
    std::function<bool(const QString &address)> cancelNewWindow;

    bool navigatedTo(const QString &address) const;
    bool navigatedTo(const QUrl &address) const;
    void clear();
};

// A base for test classes of the pane: a fresh server and a shown pane with an
// event log per test. Call setUpPane() from init() and tearDownPane() from cleanup().
class PaneTest : public QObject
{
protected:
    bool setUpPane(const QSize &size = QSize(800, 600));
    void tearDownPane();
    // Runs script in the pane's page and returns its result.
    QVariant js(const QString &script);

    std::unique_ptr<LocalHttpServer> m_server;
    std::unique_ptr<WebBrowser> m_browser;
    EventLog *m_log = nullptr;
};

// Navigates the pane and waits for the DocumentComplete of that address; false
// on a time-out or when the load ended without a document (refused, failed).
// A load that a redirect takes elsewhere never completes here.
bool loadSync(WebBrowser &browser, const QString &address, int timeoutMs = 20000);
bool loadSync(WebBrowser &browser, const QUrl &address, int timeoutMs = 20000);

// Runs script in the page's main world and returns its result.
QVariant evaluateJavaScriptSync(QWebEnginePage *page, const QString &script, int timeoutMs = 10000);

// Has the page on show fetch a fresh probe address from server as a picture
// (no navigation), and waits until the server has seen it: by then the engine
// has dealt with what the page asked for before. This is the event a check
// that nothing happened waits for. The page must be an http(s) page.
bool probe(WebBrowser &browser, LocalHttpServer &server, int timeoutMs = 10000);

// Clicks the pane (by default near its bottom right corner, where test pages
// have nothing) until its page sees a click: input sent right after a load may
// be dropped while the engine sets up its input handling.
bool waitForInputReady(WebBrowser &browser, QPoint at = QPoint(), int timeoutMs = 10000);
// The same for a view of the engine's own.
bool waitForInputReady(QWebEngineView &view, QPoint at = QPoint(), int timeoutMs = 10000);

// Runs the event loop until done() holds, looking again each time the spy's
// signal comes; false when timeoutMs pass first. QTRY_ and qWaitFor sleep
// between their looks, and the engine, whose work on the main thread waits
// for them, slows to a crawl: a first page takes seconds instead of a moment.
bool waitOn(QSignalSpy &spy, const std::function<bool()> &done, int timeoutMs = 20000);

// Waits until the pane has applied every queued body edit.
bool waitForDocumentWrites(WebBrowser &browser, int timeoutMs = 10000);

// Waits until the pane has no load on its way (Busy() false), looking again at
// the end of each load.
bool waitForIdle(WebBrowser &browser, int timeoutMs = 20000);

// Waits until shown() holds of the pane's document (its address, its title),
// looking again each time the pane completes a document.
bool waitForDocument(WebBrowser &browser, const std::function<bool()> &shown,
                     int timeoutMs = 20000);

} // namespace WebTest

// A QtTest main for browser tests: the engine wants shared GL contexts set
// before the application object exists.
#define WEBTEST_MAIN(TestObject)                                                                   \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);                                \
        QApplication app(argc, argv);                                                              \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
