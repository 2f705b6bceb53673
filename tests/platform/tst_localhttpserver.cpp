// The test server that the browser tests rely on answers as scripted and
// records what it was asked.
#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {

// Sends one raw request and returns the whole answer.
QByteArray exchange(const LocalHttpServer &server, const QByteArray &request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    // A failed connection returns an empty answer, so every check made on the answer fails instead
    // of the test hanging.
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    // The server answers from this thread's event loop, then closes the connection.
    QSignalSpy closed(&socket, &QTcpSocket::disconnected);
    // The server may already have answered and closed while the request was going out; waiting
    // only while still connected keeps a closed socket from costing the full five seconds.
    if (socket.state() == QAbstractSocket::ConnectedState)
        closed.wait(5000);
    // Returns whatever arrived before the close or the five-second limit, so a server that never
    // closes gives a partial answer rather than an error.
    return socket.readAll();
}

} // namespace

// Each test makes its own server, so routes and recorded requests never carry over from one test
// to the next.
class tst_LocalHttpServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
    void recordsRequests();
    void recordsTheHostOfAProxyRequest();
    void listensOnASocketMadeBeforehand();
    void goesAwayWithARequestHalfSent();
};

void tst_LocalHttpServer::answers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("statusLine");
    QTest::addColumn<QByteArray>("expected"); // a header line or the body

    // Each row goes to a server with the routes set up in answers(); the expected text may be a
    // header line or part of the body, since only containment is checked.
    QTest::newRow("route") << QByteArray("GET /page HTTP/1.1\r\nHost: x\r\n\r\n")
                           << QByteArray("HTTP/1.1 200 OK") << QByteArray("<b>page</b>");
    // A route given without a query answers its path whatever the query, so /page?a=1 gets the
    // /page body.
    QTest::newRow("route, any query") << QByteArray("GET /page?a=1 HTTP/1.1\r\n\r\n")
                                      << QByteArray("HTTP/1.1 200 OK") << QByteArray("<b>page</b>");
    // A route for the exact path and query wins over the bare path: /page?v=2 gets "second", not
    // "<b>page</b>".
    QTest::newRow("exact query first") << QByteArray("GET /page?v=2 HTTP/1.1\r\n\r\n")
                                       << QByteArray("HTTP/1.1 200 OK") << QByteArray("second");
    // The space in the redirect target must come back percent-encoded as %20 in the Location
    // header.
    QTest::newRow("redirect") << QByteArray("GET /moved HTTP/1.1\r\n\r\n")
                              << QByteArray("HTTP/1.1 307 Temporary Redirect")
                              << QByteArray("Location: http://127.0.0.1:1/new%20place");
    QTest::newRow("unknown") << QByteArray("GET /nothing HTTP/1.1\r\n\r\n")
                             << QByteArray("HTTP/1.1 404 Not Found") << QByteArray("Not found");
    // As the engine asks its proxy: routed by host and path.
    QTest::newRow("proxy, host's route")
        << QByteArray("GET http://kids.example/page?a=1 HTTP/1.1\r\nHost: kids.example\r\n\r\n")
        << QByteArray("HTTP/1.1 200 OK") << QByteArray("kids");
    // A proxy request for a host with no route of its own gets 404, even though the host-less
    // /page route exists.
    QTest::newRow("proxy, another host's path")
        << QByteArray("GET http://other.example/page HTTP/1.1\r\nHost: other.example\r\n\r\n")
        << QByteArray("HTTP/1.1 404 Not Found") << QByteArray("Not found");
    // A request by path alone does not reach a host's route, even with a matching Host header:
    // /games/ is only set for kids.example.
    QTest::newRow("path alone, a host's path")
        << QByteArray("GET /games/ HTTP/1.1\r\nHost: kids.example\r\n\r\n")
        << QByteArray("HTTP/1.1 404 Not Found") << QByteArray("Not found");
}

void tst_LocalHttpServer::answers()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, statusLine);
    QFETCH(QByteArray, expected);
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.html(QStringLiteral("/page"), QStringLiteral("<b>page</b>"));
    server.html(QStringLiteral("/page?v=2"), QStringLiteral("second"));
    server.redirect(QStringLiteral("/moved"), 307,
                    QUrl(QStringLiteral("http://127.0.0.1:1/new place")));
    // The three-argument html sets a route for one host only; the two-argument form sets one for a
    // path alone.
    server.html(QStringLiteral("kids.example"), QStringLiteral("/page"), QStringLiteral("kids"));
    server.html(QStringLiteral("kids.example"), QStringLiteral("/games/"), QStringLiteral("games"));

    const QByteArray answer = exchange(server, request);
    // The status line must be the very first line; the answer itself is the failure message, so a
    // mismatch shows what came back.
    QVERIFY2(answer.startsWith(statusLine + "\r\n"), answer.constData());
    QVERIFY2(answer.contains(expected), answer.constData());
}

void tst_LocalHttpServer::recordsRequests()
{
    LocalHttpServer server;
    QSignalSpy received(&server, &LocalHttpServer::requestReceived);
    exchange(server, "GET /a?x=1 HTTP/1.1\r\n\r\n");
    // A body that comes in two parts is waited for.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    QVERIFY(socket.waitForConnected(5000));
    // The header promises seven body bytes but only two go out now, so the server must hold the
    // request open rather than record it with a short body.
    socket.write("POST /form HTTP/1.1\r\nContent-Type: text/plain\r\nContent-Length: 7\r\n\r\nq=");
    QVERIFY(socket.waitForBytesWritten(5000));
    // Once a later request has been answered, the first part has been read too.
    exchange(server, "GET /b HTTP/1.1\r\n\r\n");
    // The half-sent POST must not be recorded yet, even though its headers have been read.
    QVERIFY(!server.wasRequested(QStringLiteral("/form")));
    socket.write("hello");
    // The request is recorded only when its body is complete, so /form lands after /b in the
    // recorded order although it was started first.
    QVERIFY(server.waitForRequest(QStringLiteral("/form")));

    QCOMPARE(server.requestedPaths(), QStringList({QStringLiteral("/a?x=1"), QStringLiteral("/b"),
                                                   QStringLiteral("/form")}));
    QCOMPARE(received.count(), 3);
    // Counting by path alone ignores the query: /a?x=1 counts as one request to /a.
    QCOMPARE(server.requestCount(QStringLiteral("/a")), 1);
    const LocalHttpServer::Request post = server.requests().at(2);
    QCOMPARE(post.method, QByteArray("POST"));
    QCOMPARE(post.body, QByteArray("q=hello"));
    // Header lookup ignores case: the request sent Content-Type and the name asked for is lower
    // case.
    QCOMPARE(post.header("content-type"), QByteArray("text/plain"));
    server.clearRequests();
    QVERIFY(server.requests().isEmpty());
}

void tst_LocalHttpServer::recordsTheHostOfAProxyRequest()
{
    LocalHttpServer server;
    exchange(server, "GET http://Kids.Example/a?x=1 HTTP/1.1\r\nHost: kids.example\r\n\r\n");
    // No Host header and no path here: the host comes from the URL with its non-default port kept,
    // and the path is recorded as "/".
    exchange(server, "GET http://kids.example:8080 HTTP/1.1\r\n\r\n");
    QCOMPARE(server.requests().size(), 2);
    // The recorded host is lower case although the request line spells Kids.Example.
    QCOMPARE(server.requests().at(0).host, QStringLiteral("kids.example"));
    QCOMPARE(server.requests().at(0).path, QStringLiteral("/a?x=1"));
    QCOMPARE(server.requests().at(1).host, QStringLiteral("kids.example:8080"));
    QCOMPARE(server.requests().at(1).path, QStringLiteral("/"));
    QCOMPARE(server.requestCount(QStringLiteral("kids.example"), QStringLiteral("/a")), 1);
    QCOMPARE(server.requestCount(QStringLiteral("/a")), 0); // a path alone is another request
}

void tst_LocalHttpServer::listensOnASocketMadeBeforehand()
{
    quint16 port = 0;
    // The port is reported through the pointer; the test takes a negative descriptor or a zero
    // port as failure.
    const qintptr socket = LocalHttpServer::listeningSocket(&port);
    QVERIFY(socket >= 0);
    QVERIFY(port != 0);
    // The server adopts the descriptor instead of opening its own, so its port must equal the one
    // reported beforehand.
    LocalHttpServer server(socket);
    QVERIFY(server.isListening());
    QCOMPARE(server.port(), port);
    server.html(QStringLiteral("/page"), QStringLiteral("<b>page</b>"));
    QVERIFY(exchange(server, "GET /page HTTP/1.1\r\n\r\n").contains("<b>page</b>"));
}

void tst_LocalHttpServer::goesAwayWithARequestHalfSent()
{
    // Its connections close after the server's own members are gone: their
    // handlers must not run then.
    QTcpSocket pending;
    {
        // The server lives only in this block, so it is destroyed while pending still holds a
        // half-sent request.
        LocalHttpServer server;
        pending.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(pending.waitForConnected(5000));
        // A request line without the blank line that ends the headers, so the server keeps the
        // request waiting for more.
        pending.write("GET /y HTTP/1.1\r\n");
        QVERIFY(pending.waitForBytesWritten(5000));
        // Once a later request has been answered, the half one has been read too.
        exchange(server, "GET /x HTTP/1.1\r\n\r\n");
    }
    // QTRY_COMPARE runs the event loop until the closed connection is seen; reaching the
    // disconnect without a crash is what the test checks.
    QTRY_COMPARE(pending.state(), QAbstractSocket::UnconnectedState);
}

QTEST_MAIN(tst_LocalHttpServer)
#include "tst_localhttpserver.moc"
