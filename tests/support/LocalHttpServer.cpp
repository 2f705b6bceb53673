/*
 * A scripted HTTP/1.1 server on a QTcpServer, plus blocking wait helpers for tests of the
 * WebBrowser pane. New connections are wired in start(). readFrom then gathers each socket's bytes
 * in m_buffers until the headers and the Content-Length body are in. It records the request, emits
 * requestReceived, and either answers at once or parks the request in m_waiting while its path is
 * held. answer looks the route up by host and path, first exactly and then without the query, and
 * writes one response before closing. The WebTest helpers build on waitOn, which re-checks a
 * condition each time a spied signal fires.
 */
#include "LocalHttpServer.h"

#include "platform/WebBrowser.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <utility>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    // Codes not listed here still send their number, followed by this generic phrase.
    default:
        return "Status";
    }
}

QString withoutQuery(const QString &path)
{
    // For example, "/a?x=1" gives "/a"; a path with no '?' comes back whole.
    return path.section(u'?', 0, 0);
}

} // namespace

QByteArray LocalHttpServer::Request::header(const QByteArray &name) const
{
    // Names are compared without case, and the first match wins; an absent header gives an empty
    // array.
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return {};
}

LocalHttpServer::LocalHttpServer(QObject *parent) : QObject(parent)
{
    // The handlers are connected before listening. Port 0 lets the system pick a free port, and a
    // failure shows as isListening() false, which setUpPane checks.
    start();
    m_server.listen(QHostAddress::LocalHost, 0);
}

LocalHttpServer::LocalHttpServer(qintptr listeningSocket, QObject *parent) : QObject(parent)
{
    start();
    m_server.setSocketDescriptor(listeningSocket);
}

qintptr LocalHttpServer::listeningSocket(quint16 *port)
{
    // SOCK_CLOEXEC keeps the socket out of programs that the process executes.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // A zero sin_port lets the kernel choose the port, and getsockname reads the chosen one back
    // into address.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(fd, 50) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
        ::close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

void LocalHttpServer::start()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // The loop drains every pending connection, since one signal can stand for several. Qt
        // makes each socket a child of m_server.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // deleteLater is used because this runs inside the socket's own signal.
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

LocalHttpServer::~LocalHttpServer()
{
    // The sockets go with m_server, after the members their handlers use.
    m_server.close();
    // Members are destroyed in reverse order, so m_buffers is gone before m_server deletes its
    // sockets. Cutting the sockets' connections to this keeps the disconnected handler from
    // touching it.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

QUrl LocalHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void LocalHttpServer::route(const QString &path, int status, const QByteArray &contentType,
                            const QByteArray &body, const Headers &extraHeaders)
{
    route(QString(), path, status, contentType, body, extraHeaders);
}

void LocalHttpServer::route(const QString &host, const QString &path, int status,
                            const QByteArray &contentType, const QByteArray &body,
                            const Headers &extraHeaders)
{
    // The host is lowered to match Request::host, while the path keeps its case. A second route
    // for the same host and path replaces the first.
    m_routes.insert({host.toLower(), path}, Response{status, contentType, body, extraHeaders});
}

void LocalHttpServer::html(const QString &path, const QString &body)
{
    html(QString(), path, body);
}

void LocalHttpServer::html(const QString &host, const QString &path, const QString &body)
{
    route(host, path, 200, "text/html; charset=utf-8", body.toUtf8());
}

void LocalHttpServer::redirect(const QString &path, int status, const QUrl &location)
{
    // A redirect has an empty body; the target travels only in the Location header.
    route(path, status, "text/html", QByteArray(),
          {{"Location", location.toString(QUrl::FullyEncoded).toLatin1()}});
}

QStringList LocalHttpServer::requestedPaths() const
{
    QStringList paths;
    for (const Request &r : m_requests)
        paths.append(r.path);
    return paths;
}

bool LocalHttpServer::wasRequested(const QString &path) const
{
    return requestCount(path) > 0;
}

bool LocalHttpServer::wasRequested(const QString &host, const QString &path) const
{
    return requestCount(host, path) > 0;
}

int LocalHttpServer::requestCount(const QString &path) const
{
    return requestCount(QString(), path);
}

int LocalHttpServer::requestCount(const QString &host, const QString &path) const
{
    const QString wanted = host.toLower();
    int count = 0;
    for (const Request &r : m_requests) {
        // An empty host matches only path-alone requests. "/a" counts both "/a" and "/a?1", but
        // "/a?1" does not count "/a?2".
        if (r.host == wanted && (r.path == path || withoutQuery(r.path) == path))
            ++count;
    }
    return count;
}

bool LocalHttpServer::waitForRequest(const QString &path, int timeoutMs)
{
    return waitForRequest(QString(), path, timeoutMs);
}

bool LocalHttpServer::waitForRequest(const QString &host, const QString &path, int timeoutMs)
{
    // The spy exists before the first look, so a request that arrives during the wait wakes it. A
    // request already seen returns at once, because waitOn looks first.
    QSignalSpy received(this, &LocalHttpServer::requestReceived);
    const auto seen = [&] { return wasRequested(host, path); };
    return WebTest::waitOn(received, seen, timeoutMs);
}

void LocalHttpServer::readFrom(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    // Until the blank line arrives, the bytes stay buffered for the next readyRead.
    if (headerEnd < 0)
        return;

    // Lines are split on '\n', and trimming removes each '\r'.
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    Request request;
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    // A proxy's request names the whole address; the path is what follows its host.
    if (target.size() > 7 && target.left(7).compare("http://", Qt::CaseInsensitive) == 0) {
        const qsizetype slash = target.indexOf('/', 7);
        request.host = QString::fromLatin1(target.mid(7, slash < 0 ? -1 : slash - 7)).toLower();
        request.path = slash < 0 ? QStringLiteral("/") : QString::fromLatin1(target.mid(slash));
    } else {
        request.path = QString::fromLatin1(target);
    }
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // A line whose colon is missing or first has no header name, so it is skipped.
        if (colon <= 0)
            continue;
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        if (line.left(colon).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = line.mid(colon + 1).trimmed().toLongLong();
    }
    // For example, with headerEnd 100 and Content-Length 5, the request is complete at 109 bytes:
    // the 4 are the "\r\n\r\n".
    if (buffer.size() < headerEnd + 4 + contentLength)
        return; // the body is still on its way
    request.body = buffer.mid(headerEnd + 4, contentLength);
    // The buffer is cleared whole, since each answer closes its connection.
    buffer.clear();

    // Held requests are recorded and signalled too, so waitForRequest sees them before release.
    m_requests.append(request);
    Q_EMIT requestReceived(request.path);
    if (m_held.contains(withoutQuery(request.path)))
        m_waiting.append({socket, request});
    else
        answer(socket, request);
}

void LocalHttpServer::hold(const QString &path)
{
    m_held.append(path);
}

void LocalHttpServer::release(const QString &path)
{
    m_held.removeAll(path);
    // The list is emptied and rebuilt: requests still held go back in. The QPointer skips sockets
    // deleted meanwhile, because the disconnected handler has freed them.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &[socket, request] : waiting) {
        if (m_held.contains(withoutQuery(request.path)))
            m_waiting.append({socket, request});
        else if (socket)
            answer(socket, request);
    }
}

void LocalHttpServer::answer(QTcpSocket *socket, const Request &request)
{
    // Without a route, a 404 plain-text answer is sent.
    Response response{404, "text/plain", "Not found", {}};
    const auto exact = m_routes.constFind({request.host, request.path});
    const auto anyQuery = m_routes.constFind({request.host, withoutQuery(request.path)});
    // An exact match, query included, wins over the route for the bare path.
    if (exact != m_routes.constEnd())
        response = *exact;
    else if (anyQuery != m_routes.constEnd())
        response = *anyQuery;

    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     reasonPhrase(response.status) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto &h : response.headers)
        out += h.first + ": " + h.second + "\r\n";
    // no-store keeps the engine from caching, so every load reaches the server and shows in its
    // requests.
    out += "Cache-Control: no-store\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    // A HEAD request gets the headers, including the body's Content-Length, but no body.
    if (request.method != "HEAD")
        out += response.body;
    socket->write(out);
    // The close waits until the written bytes have gone out.
    socket->disconnectFromHost();
}

namespace WebTest {

// The log is parented to the browser and is deleted with it.
EventLog::EventLog(WebBrowser &browser) : QObject(&browser)
{
    connect(&browser, &WebBrowser::BeforeNavigate2, this,
            [this](const QString &address, bool isMainFrame, bool &cancel) {
                // The callback only ever sets cancel, never clears it, so a flag set by an earlier
                // handler is kept. The entry records the final value.
                if (cancelNavigation && cancelNavigation(address, isMainFrame))
                    cancel = true;
                navigations.append({address, isMainFrame, cancel});
                events.append(
                    QStringLiteral("BeforeNavigate2 %1 %2%3")
                        .arg(address,
                             isMainFrame ? QStringLiteral("main") : QStringLiteral("frame"),
                             cancel ? QStringLiteral(" cancelled") : QString()));
            });
    connect(&browser, &WebBrowser::NewWindow2, this, [this](const QString &address, bool &cancel) {
        if (cancelNewWindow && cancelNewWindow(address))
            cancel = true;
        newWindows.append(address);
        events.append(QStringLiteral("NewWindow2 %1%2")
                          .arg(address, cancel ? QStringLiteral(" cancelled") : QString()));
    });
    connect(&browser, &WebBrowser::DownloadBegin, this,
            [this] { events.append(QStringLiteral("DownloadBegin")); });
    connect(&browser, &WebBrowser::ProgressChange, this, [this](qint32, qint32) {
        // A run of ProgressChange events is noted once, until another event comes between.
        if (events.isEmpty() || events.constLast() != QLatin1String("ProgressChange"))
            events.append(QStringLiteral("ProgressChange"));
    });
    connect(&browser, &WebBrowser::NavigateComplete2, this, [this](const QString &address) {
        events.append(QStringLiteral("NavigateComplete2 ") + address);
    });
    connect(&browser, &WebBrowser::DownloadComplete, this,
            [this] { events.append(QStringLiteral("DownloadComplete")); });
    connect(&browser, &WebBrowser::DocumentComplete, this, [this](const QString &address) {
        events.append(QStringLiteral("DocumentComplete ") + address);
    });
}

bool EventLog::navigatedTo(const QString &address) const
{
    for (const Navigation &n : navigations) {
        if (n.address == address)
            return true;
    }
    return false;
}

bool EventLog::navigatedTo(const QUrl &address) const
{
    // FullyEncoded gives the same text that the pane's events carry.
    return navigatedTo(address.toString(QUrl::FullyEncoded));
}

void EventLog::clear()
{
    navigations.clear();
    newWindows.clear();
    events.clear();
}

bool loadSync(WebBrowser &browser, const QString &address, int timeoutMs)
{
    // A load that was on its way before may still report its end: only what
    // comes for this address counts.
    const QUrl target = QUrl::fromUserInput(address.trimmed());
    const auto isTarget = [&](const QString &a) { return QUrl::fromUserInput(a) == target; };
    bool raised = false;
    bool ended = false;
    bool complete = false;
    QObject watcher;
    QObject::connect(&browser, &WebBrowser::BeforeNavigate2, &watcher,
                     [&](const QString &a, bool isMainFrame) {
                         // Only a main-frame navigation to the target arms the DownloadComplete
                         // check.
                         raised = raised || (isMainFrame && isTarget(a));
                     });
    // A DownloadComplete from an earlier load, before the target's BeforeNavigate2, leaves ended
    // false.
    QObject::connect(&browser, &WebBrowser::DownloadComplete, &watcher, [&] { ended = raised; });
    QObject::connect(&browser, &WebBrowser::DocumentComplete, &watcher,
                     [&](const QString &a) { complete = complete || isTarget(a); });
    // The spy is made before Navigate2, so no ending is missed.
    QSignalSpy endings(&browser, &WebBrowser::DownloadComplete);
    browser.Navigate2(address);
    // DocumentComplete comes with the DownloadComplete of its load; a load that
    // ended without a document leaves the pane idle.
    const auto over = [&] { return complete || (ended && !browser.Busy()); };
    // The wait's own result is not used: only a completed document counts as success.
    waitOn(endings, over, timeoutMs);
    return complete;
}

bool loadSync(WebBrowser &browser, const QUrl &address, int timeoutMs)
{
    return loadSync(browser, address.toString(QUrl::FullyEncoded), timeoutMs);
}

QVariant evaluateJavaScriptSync(QWebEnginePage *page, const QString &script, int timeoutMs)
{
    // The callback may come after a time-out, when this frame is gone.
    struct State
    {
        QVariant result;
        bool done = false;
        QEventLoop loop;
    };
    auto state = std::make_shared<State>();
    page->runJavaScript(script, [state](const QVariant &value) {
        state->result = value;
        state->done = true;
        state->loop.quit();
    });
    // If the callback has already run, the loop is not entered. The timer, parented to the loop,
    // ends it on time-out and leaves an invalid QVariant.
    if (!state->done) {
        QTimer::singleShot(timeoutMs, &state->loop, &QEventLoop::quit);
        state->loop.exec();
    }
    return state->result;
}

bool probe(WebBrowser &browser, LocalHttpServer &server, int timeoutMs)
{
    static int probes = 0;
    // The counter makes each path unique ("/probe?1", then "/probe?2"), and a query path matches
    // only itself, so an earlier probe never satisfies the wait.
    const QString path = QStringLiteral("/probe?%1").arg(++probes);
    evaluateJavaScriptSync(browser.page(),
                           QStringLiteral("new Image().src='%1'").arg(server.address(path)));
    return server.waitForRequest(path, timeoutMs);
}

bool PaneTest::setUpPane(const QSize &size)
{
    // A fresh server and pane are made for each test. The log created below is owned by the pane.
    m_server = std::make_unique<LocalHttpServer>();
    m_browser = std::make_unique<WebBrowser>();
    m_browser->resize(size);
    m_browser->show();
    m_log = new EventLog(*m_browser);
    return m_server->isListening() && QTest::qWaitForWindowExposed(m_browser.get());
}

void PaneTest::tearDownPane()
{
    // Resetting the browser also deletes its event log, then the server closes.
    m_browser.reset();
    m_server.reset();
}

QVariant PaneTest::js(const QString &script)
{
    return evaluateJavaScriptSync(m_browser->page(), script);
}

bool waitForInputReady(WebBrowser &browser, QPoint at, int timeoutMs)
{
    return waitForInputReady(*browser.view(), at, timeoutMs);
}

bool waitForInputReady(QWebEngineView &view, QPoint at, int timeoutMs)
{
    // Clicks go to the view's focus proxy when it has one.
    QWidget *target = view.focusProxy() ? view.focusProxy() : &view;
    if (at.isNull())
        at = QPoint(target->width() - 30, target->height() - 10);
    // The listener is a capture-phase one, so the flag is set even when page handlers stop the
    // event.
    evaluateJavaScriptSync(view.page(),
                           QStringLiteral("window.inputSeen=false;addEventListener('mousedown',"
                                          "function(){window.inputSeen=true;},true)"));
    const auto seen = [&] {
        return evaluateJavaScriptSync(view.page(), QStringLiteral("window.inputSeen")).toBool();
    };
    // Each round clicks, then looks for up to 250 ms, until the deadline passes.
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        // A click the page takes reaches it a little later: look a while before clicking again.
        if (QTest::qWaitFor(seen, 250))
            return true;
    }
    return false;
}

bool waitOn(QSignalSpy &spy, const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // done() is checked before any wait. On a time-out, or a wait that ends without the signal, it
    // is checked once more, so a last change still counts.
    while (!done()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || !spy.wait(int(left)))
            return done();
    }
    return true;
}

bool waitForDocumentWrites(WebBrowser &browser, int timeoutMs)
{
    QSignalSpy finished(&browser, &WebBrowser::documentWritesFinished);
    // The edits are applied once the pane reports none pending.
    const auto done = [&] { return browser.pendingDocumentWrites() == 0; };
    return waitOn(finished, done, timeoutMs);
}

bool waitForIdle(WebBrowser &browser, int timeoutMs)
{
    QSignalSpy ended(&browser, &WebBrowser::DownloadComplete);
    // Busy() is looked at again at the end of each load.
    return waitOn(
        ended, [&] { return !browser.Busy(); }, timeoutMs);
}

bool waitForDocument(WebBrowser &browser, const std::function<bool()> &shown, int timeoutMs)
{
    // shown() is looked at again each time a document completes.
    QSignalSpy documents(&browser, &WebBrowser::DocumentComplete);
    return waitOn(documents, shown, timeoutMs);
}

} // namespace WebTest
