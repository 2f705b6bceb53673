// Addresses the engine does not show itself never reach the desktop's opener:
// the pane raises them and shows nothing. Runs on an X server, where the desktop
// really would start a program for them.
#include "LocalHttpServer.h"
#include "StandInOpener.h"
#include "WindowTests.h"

#include "platform/WebBrowser.h"

#include <QWebEngineView>
#include <QtTest>

class tst_WebBrowserSchemes : public WebTest::PaneTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void neverHandedToTheDesktop_data();
    void neverHandedToTheDesktop();

private:
    std::unique_ptr<StandInOpener> m_opener;
};

void tst_WebBrowserSchemes::initTestCase()
{
    TestSupport::isolate();
    m_opener = std::make_unique<StandInOpener>();
    // The stand-ins are what the desktop runs for an address of its own.
    QVERIFY(m_opener->sync());
}

void tst_WebBrowserSchemes::init()
{
    QVERIFY(setUpPane());
}

void tst_WebBrowserSchemes::cleanup()
{
    tearDownPane();
}

void tst_WebBrowserSchemes::neverHandedToTheDesktop_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("how");
    const QStringList addresses{QStringLiteral("ftp://elsewhere.example/file.txt"),
                                QStringLiteral("mailto:someone@elsewhere.example"),
                                QStringLiteral("tel:+15550100"),
                                QStringLiteral("irc://irc.elsewhere.example/kids"),
                                QStringLiteral("wendora-other:open?thing=1")};
    for (const QString &address : addresses) {
        for (const char *how : {"link", "script", "frame", "Navigate2"})
            QTest::addRow("%s, %s", qPrintable(address.section(u':', 0, 0)), how)
                << address << QString::fromLatin1(how);
    }
}

void tst_WebBrowserSchemes::neverHandedToTheDesktop()
{
    QFETCH(QString, address);
    QFETCH(QString, how);
    // The child's own click: without one the engine would not even try the desktop.
    const QString clickable = QStringLiteral(
        "id=x style='position:fixed;left:0;top:0;width:300px;height:200px;display:block'");
    QString body;
    if (how == u"link")
        body = QStringLiteral("<a %1 href='%2'>go</a>");
    else if (how == u"script")
        body = QStringLiteral("<button %1 onclick=\"location.href='%2'\">go</button>");
    else if (how == u"frame")
        body = QStringLiteral("<button %1 onclick=\"for (const s of ['%2', '/after']) {"
                              "const f = document.createElement('iframe'); f.src = s;"
                              "document.body.appendChild(f); }\">go</button>");
    m_server->html(QStringLiteral("/page"),
                   QStringLiteral("<title>Page</title>") + body.arg(clickable, address));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    QVERIFY(WebTest::waitForInputReady(*m_browser));
    const QString page = m_browser->LocationURL();
    m_log->clear();

    QSignalSpy ended(m_browser.get(), &WebBrowser::DownloadComplete);
    if (how == u"Navigate2")
        m_browser->Navigate2(address);
    else
        QTest::mouseClick(m_browser->view()->focusProxy(), Qt::LeftButton, {}, QPoint(150, 100));

    const QString raised = QUrl(address).toString(QUrl::FullyEncoded);
    if (how == u"frame") {
        // A frame's is dropped without an event; the frame after it has loaded.
        QVERIFY(m_server->waitForRequest(QStringLiteral("/after")));
        QVERIFY(!m_log->navigatedTo(raised));
    } else {
        // Raised once, as a navigation of the main frame, though not cancelled.
        QTRY_VERIFY(m_log->navigatedTo(raised));
        QTRY_VERIFY(!ended.isEmpty());
        QCOMPARE(m_log->navigations.size(), 1);
        QVERIFY(m_log->navigations[0].isMainFrame);
        QCOMPARE(m_browser->LocationURL(), page);
        QVERIFY(!m_log->events.join(u'\n').contains(QLatin1String("DocumentComplete")));
    }
    QVERIFY(m_opener->sync());
    QCOMPARE(m_opener->calls(), QStringList());
}

WEBTEST_MAIN(tst_WebBrowserSchemes)
#include "tst_webbrowser_schemes.moc"
