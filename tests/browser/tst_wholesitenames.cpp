// End to end: the main window with the restriction on and one listed site,
// once matching whole site names and once not. Pages have host names of their
// own: the engine reaches every one of them through the test server as its
// proxy, so no DNS is needed and each address is what the filter sees.
#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "core/ConfigFile.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString kHost = QStringLiteral("kids.example");
const QString kListed = QStringLiteral("http://kids.example/games/");
const QString kStartPage = QStringLiteral("http://kids.example/games/start.htm");

void verifyRefusal(const MsgBox::Shown &box, const QString &address)
{
    QCOMPARE(box.text,
             QStringLiteral("Sorry, that site is not in your configured list of sites:\r") +
                 address);
    QCOMPARE(box.buttons, MsgBox::Buttons::OKOnly);
    QCOMPARE(box.icon, MsgBox::Icon::Information);
    QCOMPARE(box.title, QStringLiteral("Wendora Explorer"));
}

} // namespace

class tst_WholeSiteNames : public QObject
{
    Q_OBJECT

public:
    explicit tst_WholeSiteNames(qintptr proxySocket) : m_proxy(proxySocket) {}

Q_SIGNALS:
    void messageShown();

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void filterFollowsTheSetting_data();
    void filterFollowsTheSetting();

private:
    bool useWindow(bool wholeSiteNames);
    bool caughtUp();
    bool hostRequested(const QString &host) const;
    QString requestedAddresses() const;

    LocalHttpServer m_proxy;
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    std::unique_ptr<frmBrowser> m_window;
    bool m_wholeSiteNames = false; // m_window's
};

void tst_WholeSiteNames::initTestCase()
{
    QVERIFY(m_proxy.isListening());
    TestSupport::isolate();
}

void tst_WholeSiteNames::cleanupTestCase()
{
    m_window.reset();
    m_folder.reset();
}

void tst_WholeSiteNames::init()
{
    MsgBox::setResponder([this](const MsgBox::Shown &) {
        Q_EMIT messageShown();
        return MsgBox::Result::OK;
    });
}

void tst_WholeSiteNames::cleanup()
{
    TestSupport::resetSeams();
}

// A main window on a list of kListed alone with the setting as asked, kept for
// the rows that want the same; false when it did not come up.
bool tst_WholeSiteNames::useWindow(bool wholeSiteNames)
{
    if (m_window && m_wholeSiteNames == wholeSiteNames)
        return true;
    m_window.reset();
    m_folder.reset(); // before the next one takes its place as the program folder
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    const QString list = m_folder->configPath();
    BrowserFixture::writeSites(
        list, {{QStringLiteral("Games"), kListed, QStringLiteral("Default1.gif")}});
    BrowserFixture::setHeaderFlags(list, 1, 1);
    ConfigRecord header = ConfigFile::readRecord(list, 1);
    header.abytReserved2[0] = char(wholeSiteNames ? 1 : 0);
    ConfigFile::writeRecord(list, 1, header);
    m_window = BrowserFixture::openMainWindow();
    m_wholeSiteNames = wholeSiteNames;
    return !QTest::currentTestFailed() && BrowserFixture::waitForFirstPage(*m_window) &&
           TestSupport::state().settings.flags.wholeSiteNames == quint8(wholeSiteNames);
}

// The event a check that nothing more happened waits for: the content pane is
// idle and its page has fetched a picture from its own site, through the
// proxy like every other address here.
bool tst_WholeSiteNames::caughtUp()
{
    static int probes = 0;
    const QString path = QStringLiteral("/games/probe?%1").arg(++probes);
    WebBrowser &pane = *m_window->brwWebBrowser;
    if (!WebTest::waitForIdle(pane))
        return false;
    WebTest::evaluateJavaScriptSync(
        pane.page(), QStringLiteral("new Image().src='http://%1%2'").arg(kHost, path));
    return m_proxy.waitForRequest(kHost, path);
}

bool tst_WholeSiteNames::hostRequested(const QString &host) const
{
    const QList<LocalHttpServer::Request> requests = m_proxy.requests();
    return std::any_of(requests.begin(), requests.end(),
                       [&](const LocalHttpServer::Request &r) { return r.host == host; });
}

QString tst_WholeSiteNames::requestedAddresses() const
{
    QStringList addresses;
    for (const LocalHttpServer::Request &r : m_proxy.requests())
        addresses.append(r.host + r.path);
    return addresses.join(u' ');
}

void tst_WholeSiteNames::filterFollowsTheSetting_data()
{
    QTest::addColumn<bool>("wholeSiteNames");
    QTest::addColumn<QString>("target"); // linked, or framed, from a page of the listed site
    QTest::addColumn<bool>("framed");    // an iframe of the page rather than a link clicked
    QTest::addColumn<bool>("refused");

    struct Case
    {
        const char *name;
        const char *target;
        bool framed;
        bool refusedOn;
        bool refusedOff;
    };
    // Each of the first three contains the listed address, which is all the
    // older rule asks; the last contains nothing of it, which that rule refuses.
    const Case cases[] = {
        {"share link naming the site", "http://share.example/share?u=http://kids.example/games/",
         false, true, false},
        {"advertising frame naming the site",
         "http://ads.example/frame?ref=http://kids.example/games/", true, true, false},
        {"look-alike host", "http://xkids.example/games/", false, true, false},
        {"subdomain", "http://www.kids.example/games/", false, false, false},
        {"subdomain in a frame", "http://www.kids.example/games/", true, false, false},
        {"deeper page", "http://kids.example/games/level2/page.htm", false, false, false},
        {"another site", "http://other.example/games/", false, true, true},
    };
    // The rows of one setting together: one window each.
    for (const bool on : {true, false}) {
        for (const Case &c : cases) {
            QTest::addRow("%s: %s", on ? "on" : "off", c.name)
                << on << QString::fromLatin1(c.target) << c.framed
                << (on ? c.refusedOn : c.refusedOff);
        }
    }
}

void tst_WholeSiteNames::filterFollowsTheSetting()
{
    QFETCH(bool, wholeSiteNames);
    QFETCH(QString, target);
    QFETCH(bool, framed);
    QFETCH(bool, refused);
    QVERIFY(useWindow(wholeSiteNames));
    WebBrowser &pane = *m_window->brwWebBrowser;
    const QUrl url(target);
    m_proxy.html(url.host(), url.path(), QStringLiteral("<title>Elsewhere</title>"));
    m_proxy.html(kHost, QUrl(kStartPage).path(),
                 QStringLiteral("<title>Games</title>") +
                     (framed ? QStringLiteral("<iframe src='%1'></iframe>")
                             : QStringLiteral("<a id=x href='%1'>go</a>"))
                         .arg(target));
    m_proxy.clearRequests();
    MsgBox::clearShown();
    QSignalSpy messages(this, &tst_WholeSiteNames::messageShown);

    // A frame is asked for while the page loads.
    QVERIFY(WebTest::loadSync(pane, kStartPage));
    if (!framed) {
        const QVariant clicked = WebTest::evaluateJavaScriptSync(
            pane.page(), QStringLiteral("document.getElementById('x').click();'clicked'"));
        QCOMPARE(clicked.toString(), QStringLiteral("clicked"));
    }

    if (refused) {
        QVERIFY(WebTest::waitOn(messages, [] { return !MsgBox::shown().isEmpty(); }));
        verifyRefusal(MsgBox::shown().constFirst(), target.toUpper());
        QVERIFY(caughtUp());
        QVERIFY2(!hostRequested(url.host()), qPrintable(requestedAddresses()));
        QCOMPARE(MsgBox::shown().size(), 1);
        QCOMPARE(pane.LocationURL(), kStartPage);
    } else if (framed) {
        QVERIFY(m_proxy.waitForRequest(url.host(), url.path()));
        QVERIFY(MsgBox::shown().isEmpty());
    } else {
        QVERIFY(WebTest::waitForDocument(pane, [&] { return pane.LocationURL() == target; }));
        QVERIFY(m_proxy.wasRequested(url.host(), url.path()));
        QVERIFY(MsgBox::shown().isEmpty());
    }
}

int main(int argc, char *argv[])
{
    // The engine reads its proxy from its flags once, as it starts: the port
    // has to be known before the application object exists.
    quint16 port = 0;
    const qintptr proxySocket = LocalHttpServer::listeningSocket(&port);
    if (proxySocket < 0)
        qFatal("no socket for the test's proxy");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") +
                             " --proxy-server=http://127.0.0.1:" + QByteArray::number(port);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_WholeSiteNames tc(proxySocket);
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_wholesitenames.moc"
