// New windows, the blank document with a base, edits of the document body and
// printing.
#include "LocalHttpServer.h"
#include "WindowTests.h"
#include "core/AppError.h"
#include "platform/WebBrowser.h"

#include <QApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

namespace {

// Collects the top-level WebBrowser widgets named "WebBrowserWindow", the name the
// newWindowRequests handler gives each window it opens, so the pane under test is never counted
// unless it carries that name.
QList<WebBrowser *> newWindows()
{
    QList<WebBrowser *> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *browser = qobject_cast<WebBrowser *>(w);
            browser && browser->objectName() == QLatin1String("WebBrowserWindow"))
            windows.append(browser);
    }
    return windows;
}

// Returns the AppError number a call throws, or 0 when it returns normally; other exceptions pass
// through.
qint32 errorNumberOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const AppError &e) {
        return e.number;
    }
    return 0;
}

} // namespace

class tst_WebBrowserPane : public WebTest::PaneTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newWindowRequests_data();
    void newWindowRequests();
    void blankDocumentWithBase_data();
    void blankDocumentWithBase();
    void blankAfterAPageIsRaisedOnce_data();
    void blankAfterAPageIsRaisedOnce();
    void documentWritesApplyInOrder();
    void documentWritesKeepTextExactly_data();
    void documentWritesKeepTextExactly();
    void insertAdjacentHTMLRefusesUnknownPositions();
    void writesLeftBehindByANavigationEnd();
    void printStatus();
    void printDialogCancelledThrows();
    void printAccepted();
    void statusTextFollowsTheHoveredLink();

private:
    // Reads the element's bounding rectangle from the page as JSON and returns its centre,
    // truncated to whole pixels: x 8 and width 100 give 58.
    QPoint centreOf(const QString &id)
    {
        const QJsonObject r =
            QJsonDocument::fromJson(js(QStringLiteral("JSON.stringify(document.getElementById('%1')"
                                                      ".getBoundingClientRect())")
                                           .arg(id))
                                        .toString()
                                        .toUtf8())
                .object();
        return QPoint(int(r.value(QLatin1String("x")).toDouble() +
                          r.value(QLatin1String("width")).toDouble() / 2),
                      int(r.value(QLatin1String("y")).toDouble() +
                          r.value(QLatin1String("height")).toDouble() / 2));
    }
};

void tst_WebBrowserPane::initTestCase()
{
    TestSupport::isolate();
}

void tst_WebBrowserPane::init()
{
    QVERIFY(setUpPane());
}

void tst_WebBrowserPane::cleanup()
{
    // Windows opened by a row are deleted before the pane is torn down, so none is left for the
    // next row.
    qDeleteAll(newWindows());
    tearDownPane();
    // Reset after the pane is gone, once per row.
    TestSupport::resetSeams();
}

void tst_WebBrowserPane::newWindowRequests_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("requested"); // the address NewWindow2 gives, as a path on the server
    QTest::addColumn<bool>("cancel");

    // Each way of asking for a new window, paired with the address NewWindow2 must give; for view
    // source it is the opener's own path behind the view-source: prefix.
    const QList<QPair<const char *, QString>> rows{
        {"target=_blank", QStringLiteral("/nw")},
        {"window.open", QStringLiteral("/nw")},
        {"form target=_blank", QStringLiteral("/nw?q=1")},
        {"middle click", QStringLiteral("/nw")},
        {"ctrl click", QStringLiteral("/nw")},
        {"shift click", QStringLiteral("/nw")},
        {"view source", QStringLiteral("view-source:/opener")},
    };
    for (const auto &[how, requested] : rows) {
        // Each way gets a cancelled row and a row that is let through.
        for (const bool cancel : {true, false})
            QTest::addRow("%s%s", how, cancel ? ", cancelled" : "")
                << QString::fromLatin1(how) << requested << cancel;
    }
}

void tst_WebBrowserPane::newWindowRequests()
{
    QFETCH(QString, how);
    QFETCH(QString, requested);
    QFETCH(bool, cancel);
    // The target=_blank link and the form open new windows themselves; the plain link is there for
    // the clicks with the middle button or a modifier.
    m_server->html(
        QStringLiteral("/opener"),
        QStringLiteral("<title>Opener</title>"
                       "<p><a id=blank target=_blank href='/nw'>blank</a>"
                       "<p><a id=plain href='/nw'>plain</a>"
                       "<form id=f target=_blank action='/nw'><input name=q value=1></form>"));
    m_server->html(QStringLiteral("/nw"), QStringLiteral("<title>New</title>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/opener"))));
    // Synthesized mouse clicks need the page to be ready for input.
    QVERIFY(WebTest::waitForInputReady(*m_browser));
    m_log->cancelNewWindow = [&](const QString &) { return cancel; };
    // The owner shows a request let through in a window of its own.
    connect(m_browser.get(), &WebBrowser::NewWindowPane, this, [](WebBrowser *&window) {
        window = new WebBrowser;
        window->setObjectName(QStringLiteral("WebBrowserWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(800, 600);
        window->show();
    });
    // mid(12) drops the 12-character "view-source:" prefix, leaving "/opener", which is resolved
    // and then prefixed again.
    const QString expected =
        requested.startsWith(QLatin1String("view-source:"))
            ? QStringLiteral("view-source:") + m_server->address(requested.mid(12))
            : m_server->address(requested);

    // The mouse rows click on the focus proxy, so it must exist.
    QWidget *proxy = m_browser->view()->focusProxy();
    QVERIFY(proxy);
    if (how == QLatin1String("target=_blank"))
        js(QStringLiteral("document.getElementById('blank').click()"));
    else if (how == QLatin1String("window.open"))
        js(QStringLiteral("window.open('/nw')"));
    else if (how == QLatin1String("form target=_blank"))
        js(QStringLiteral("document.getElementById('f').submit()"));
    else if (how == QLatin1String("middle click"))
        QTest::mouseClick(proxy, Qt::MiddleButton, {}, centreOf(QStringLiteral("plain")));
    else if (how == QLatin1String("ctrl click"))
        QTest::mouseClick(proxy, Qt::LeftButton, Qt::ControlModifier,
                          centreOf(QStringLiteral("plain")));
    else if (how == QLatin1String("shift click"))
        QTest::mouseClick(proxy, Qt::LeftButton, Qt::ShiftModifier,
                          centreOf(QStringLiteral("plain")));
    else
        m_browser->page()->triggerAction(QWebEnginePage::ViewSource);

    // Exactly one NewWindow2 is raised, with the expected address.
    QTRY_COMPARE(m_log->newWindows, QStringList{expected});
    if (cancel) {
        QVERIFY(WebTest::probe(*m_browser, *m_server));
        // A cancelled request opens no window and never fetches /nw.
        QVERIFY(newWindows().isEmpty());
        QVERIFY(!m_server->wasRequested(QStringLiteral("/nw")));
    } else {
        QTRY_COMPARE(newWindows().size(), 1);
        WebBrowser *window = newWindows().at(0);
        QVERIFY(window->isVisible());
        // A request let through opens one visible window that ends up on the requested address.
        QTRY_COMPARE(window->LocationURL(), expected);
    }
    // The opener stays where it was either way.
    QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/opener")));
}

void tst_WebBrowserPane::blankDocumentWithBase_data()
{
    QTest::addColumn<bool>("withBase");
    QTest::newRow("with a base") << true;
    QTest::newRow("engine's own") << false;
}

void tst_WebBrowserPane::blankDocumentWithBase()
{
    QFETCH(bool, withBase);
    QTemporaryDir folder;
    // A 16 by 12 picture, saved into an images folder under the temporary folder.
    QImage picture(16, 12, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString picturePath = folder.path() + QStringLiteral("/images/pic.png");
    QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("/images")));
    QVERIFY(picture.save(picturePath));
    // The trailing slash makes the base the folder itself rather than a file in it.
    if (withBase)
        m_browser->setBlankDocumentBase(QUrl::fromLocalFile(folder.path() + QStringLiteral("/")));

    const QString blank = QStringLiteral("about:blank");
    // Both rows show the blank document, with or without a base.
    m_browser->Navigate(blank);
    QVERIFY(WebTest::waitForDocument(*m_browser, [&] {
        return m_log->events.contains(QStringLiteral("DocumentComplete about:blank"));
    }));
    m_log->events.removeAll(QStringLiteral("ProgressChange")); // an empty document may have none
    // The same order as for any page, except for ProgressChange, which is removed above.
    QCOMPARE(m_log->events, QStringList({QStringLiteral("BeforeNavigate2 about:blank main"),
                                         QStringLiteral("DownloadBegin"),
                                         QStringLiteral("NavigateComplete2 about:blank"),
                                         QStringLiteral("DownloadComplete"),
                                         QStringLiteral("DocumentComplete about:blank")}));
    QCOMPARE(m_browser->LocationURL(), blank);
    // The blank document has no title, so its name is its address.
    QCOMPARE(m_browser->LocationName(), blank);

    m_browser->insertAdjacentHTML(
        QStringLiteral("BeforeEnd"),
        QStringLiteral("<img id=pic src=\"file://%1\">").arg(picturePath));
    // Inserted HTML is written later, so the queued writes must be finished before the picture is
    // looked at.
    QVERIFY(WebTest::waitForDocumentWrites(*m_browser));
    QTRY_VERIFY(js(QStringLiteral("document.getElementById('pic').complete")).toBool());
    QCOMPARE(js(QStringLiteral("document.getElementById('pic').naturalWidth")).toInt(),
             withBase ? 16 : 0);
    // Even with a base, the document still reports about:blank, not the folder.
    QCOMPARE(m_browser->LocationURL(), blank);

    // Going back to it from another page still reports it as the blank document.
    if (withBase) {
        m_server->html(QStringLiteral("/other"), QStringLiteral("<title>Other</title>"));
        QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/other"))));
        m_log->clear();
        m_browser->GoBack();
        QVERIFY(WebTest::waitForDocument(*m_browser, [&] {
            return m_log->events.contains(QStringLiteral("DocumentComplete about:blank"));
        }));
        // The first navigation raised by going back is about:blank again.
        QCOMPARE(m_log->navigations.at(0).address, blank);
        QCOMPARE(m_browser->LocationURL(), blank);
    }
}

void tst_WebBrowserPane::blankAfterAPageIsRaisedOnce_data()
{
    QTest::addColumn<bool>("withBase");
    QTest::addColumn<bool>("cancel");
    // Four rows: with and without a base, each refused and let through.
    for (const bool withBase : {true, false}) {
        for (const bool cancel : {false, true}) {
            QTest::addRow("%s%s", withBase ? "with a base" : "engine's own",
                          cancel ? ", cancelled" : "")
                << withBase << cancel;
        }
    }
}

void tst_WebBrowserPane::blankAfterAPageIsRaisedOnce()
{
    QFETCH(bool, withBase);
    QFETCH(bool, cancel);
    if (withBase)
        m_browser->setBlankDocumentBase(
            QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/")));
    m_server->html(QStringLiteral("/page"), QStringLiteral("<title>Page</title>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    m_log->clear();
    m_log->cancelNavigation = [&](const QString &, bool) { return cancel; };

    // The address is given in mixed case; it is raised as lower-case about:blank.
    m_browser->Navigate(QStringLiteral("About:Blank"));
    if (cancel) {
        QTRY_COMPARE(m_log->navigations.size(), 1);
        QVERIFY(WebTest::probe(*m_browser, *m_server));
        QCOMPARE(m_browser->LocationURL(), m_server->address(QStringLiteral("/page")));
    } else {
        QVERIFY(WebTest::waitForDocument(*m_browser, [&] {
            return m_log->events.contains(QStringLiteral("DocumentComplete about:blank"));
        }));
        QCOMPARE(m_browser->LocationURL(), QStringLiteral("about:blank"));
    }
    // Refused or let through, with or without a base, exactly one navigation is raised.
    QCOMPARE(m_log->navigations.size(), 1);
    QCOMPARE(m_log->navigations.at(0).address, QStringLiteral("about:blank"));
}

void tst_WebBrowserPane::documentWritesApplyInOrder()
{
    m_browser->Navigate(QStringLiteral("about:blank"));
    QVERIFY(WebTest::waitForDocument(*m_browser, [&] {
        return m_log->events.contains(QStringLiteral("DocumentComplete about:blank"));
    }));
    // This write is queued before the body is cleared, so it must be applied first and then wiped.
    m_browser->insertAdjacentHTML(QStringLiteral("BeforeEnd"), QStringLiteral("<p>stale</p>"));
    // Connected after the stale write, so only writes finished from here on are counted.
    QSignalSpy finished(m_browser.get(), &WebBrowser::documentWritesFinished);

    // The pieces the favourites page is written in, one call each.
    m_browser->setBodyInnerHTML(QString());
    // The position name is matched without regard to case, as the later "beforeend" and
    // "BEFOREEND" show.
    m_browser->insertAdjacentHTML(QStringLiteral("BeforeEnd"), QStringLiteral("<html>"));
    m_browser->insertAdjacentHTML(QStringLiteral("BeforeEnd"),
                                  QStringLiteral("<body bgcolor=#FFFFFF>"));
    for (int i = 1; i <= 20; ++i) {
        m_browser->insertAdjacentHTML(
            QStringLiteral("BeforeEnd"),
            QStringLiteral("<a href=\"http://site%1.invalid/\"><BR>Site %1</a><BR><BR>").arg(i));
    }
    m_browser->insertAdjacentHTML(QStringLiteral("beforeend"), QStringLiteral("</body>"));
    m_browser->insertAdjacentHTML(QStringLiteral("BEFOREEND"), QStringLiteral("</html>"));
    // Right after the calls, writes are still waiting: they are applied later, not inside each
    // call.
    QVERIFY(m_browser->pendingDocumentWrites() > 0);

    QVERIFY(WebTest::waitForDocumentWrites(*m_browser));
    // The whole batch, however many calls, raises documentWritesFinished once.
    QCOMPARE(finished.count(), 1);
    QStringList expected;
    for (int i = 1; i <= 20; ++i)
        expected.append(QStringLiteral("Site %1").arg(i));
    // All 20 links come out in the order they were written.
    QCOMPARE(
        js(QStringLiteral("[...document.querySelectorAll('a')].map(a=>a.textContent).join('|')"))
            .toString(),
        expected.join(u'|'));
    QVERIFY(!js(QStringLiteral("document.body.textContent"))
                 .toString()
                 .contains(QLatin1String("stale")));
}

void tst_WebBrowserPane::documentWritesKeepTextExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << QStringLiteral("it's \"quoted\"");
    // Backslash sequences that would mean something else if read inside a script string.
    QTest::newRow("backslashes") << QStringLiteral("C:\\path\\n\\u0041 \\");
    QTest::newRow("line breaks") << QStringLiteral("one\ntwo\tthree");
    // The two Unicode line and paragraph separators.
    QTest::newRow("line separators") << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") +
                                            QChar(0x2029) + QStringLiteral("c");
    // A script end tag, a template placeholder and a backtick.
    QTest::newRow("script end and template") << QStringLiteral("</script>${alert(1)}`");
    // Text that tries to close a quoted string and run a statement of its own.
    QTest::newRow("string end then script") << QStringLiteral("'); document.title='x'; ('");
    // Accented, CJK and emoji characters; the emoji is a surrogate pair in QString.
    QTest::newRow("non-Latin") << QStringLiteral("Grüße, 日本, 😀");
}

void tst_WebBrowserPane::documentWritesKeepTextExactly()
{
    QFETCH(QString, text);
    m_browser->Navigate(QStringLiteral("about:blank"));
    QVERIFY(WebTest::waitForDocument(*m_browser, [&] {
        return m_log->events.contains(QStringLiteral("DocumentComplete about:blank"));
    }));
    // The text goes into the script as it is; an attribute gives it back unchanged.
    m_browser->setBodyInnerHTML(QString());
    m_browser->insertAdjacentHTML(
        QStringLiteral("BeforeEnd"),
        QStringLiteral("<div id=d title=\"%1\"></div>").arg(text.toHtmlEscaped()));
    QVERIFY(WebTest::waitForDocumentWrites(*m_browser));
    QCOMPARE(js(QStringLiteral("document.getElementById('d').title")).toString(), text);
    // Writing into the body does not change the document's name.
    QCOMPARE(m_browser->LocationName(), QStringLiteral("about:blank"));
}

void tst_WebBrowserPane::insertAdjacentHTMLRefusesUnknownPositions()
{
    // A position name the pane does not know throws InvalidProcedureCall.
    QCOMPARE(errorNumberOf([&] {
                 m_browser->insertAdjacentHTML(QStringLiteral("AtTheEnd"), QStringLiteral("<p>"));
             }),
             ErrorNumber::InvalidProcedureCall);
    // The refused call queues nothing.
    QCOMPARE(m_browser->pendingDocumentWrites(), 0);
}

void tst_WebBrowserPane::writesLeftBehindByANavigationEnd()
{
    m_server->html(QStringLiteral("/one"), QStringLiteral("<title>One</title>"));
    m_server->html(QStringLiteral("/two"), QStringLiteral("<title>Two</title>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/one"))));
    QSignalSpy finished(m_browser.get(), &WebBrowser::documentWritesFinished);
    QUrl elsewhere = m_server->url(QStringLiteral("/two"));
    elsewhere.setHost(QStringLiteral("localhost")); // another site: the old document goes away
    // The navigation starts after the 11th write (i == 10), so 11 writes are queued before it and
    // 39 after.
    for (int i = 0; i < 50; ++i) {
        m_browser->insertAdjacentHTML(QStringLiteral("BeforeEnd"),
                                      QStringLiteral("<p>%1</p>").arg(i));
        if (i == 10)
            m_browser->Navigate2(elsewhere.toString());
    }
    // The new document must complete despite the writes still queued.
    QVERIFY(WebTest::waitForDocument(*m_browser, [&] {
        return m_log->events.contains(QStringLiteral("DocumentComplete ") + elsewhere.toString());
    }));
    QVERIFY(WebTest::waitForDocumentWrites(*m_browser));
    // However the writes end, with the old document gone, documentWritesFinished is raised exactly
    // once.
    QVERIFY(WebTest::waitOn(finished, [&] { return !finished.isEmpty(); }));
    QCOMPARE(finished.count(), 1);
}

void tst_WebBrowserPane::printStatus()
{
    // With no page loaded, printing is supported but not enabled.
    QCOMPARE(m_browser->QueryStatusWB(WebBrowser::OLECMDID_PRINT), WebBrowser::OLECMDF_SUPPORTED);
    // Printing before any page is loaded throws InvalidProcedureCall.
    QCOMPARE(errorNumberOf([&] {
                 m_browser->ExecWB(WebBrowser::OLECMDID_PRINT,
                                   WebBrowser::OLECMDEXECOPT_PROMPTUSER);
             }),
             ErrorNumber::InvalidProcedureCall);
    m_server->html(QStringLiteral("/page"), QStringLiteral("<title>Page</title>text"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    // A loaded page turns on the enabled flag as well.
    QCOMPARE(m_browser->QueryStatusWB(WebBrowser::OLECMDID_PRINT),
             WebBrowser::OLECMDF_SUPPORTED | WebBrowser::OLECMDF_ENABLED);
    // Command id 1 reports no flags at all.
    QCOMPARE(m_browser->QueryStatusWB(1), 0);
}

void tst_WebBrowserPane::printDialogCancelledThrows()
{
    m_server->html(QStringLiteral("/page"), QStringLiteral("<title>Page</title>text"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    int shown = 0;
    // The handler only counts the dialog request and leaves the accepted flag untouched.
    connect(m_browser.get(), &WebBrowser::PrintDialogRequested, this,
            [&](QPrinter &, bool &) { ++shown; });
    // The call must throw this error number when the dialog is not accepted.
    QCOMPARE(errorNumberOf([&] {
                 m_browser->ExecWB(WebBrowser::OLECMDID_PRINT,
                                   WebBrowser::OLECMDEXECOPT_PROMPTUSER);
             }),
             qint32(-2147221248));
    // The dialog was asked for exactly once.
    QCOMPARE(shown, 1);
    // After the throw, the command is enabled again.
    QCOMPARE(m_browser->QueryStatusWB(WebBrowser::OLECMDID_PRINT),
             WebBrowser::OLECMDF_SUPPORTED | WebBrowser::OLECMDF_ENABLED);
}

void tst_WebBrowserPane::printAccepted()
{
    m_server->html(QStringLiteral("/page"),
                   QStringLiteral("<title>Page</title><h1>Printed text</h1>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    QTemporaryDir folder;
    const QString pdf = folder.path() + QStringLiteral("/page.pdf");
    connect(m_browser.get(), &WebBrowser::PrintDialogRequested, this,
            [&](QPrinter &printer, bool &accepted) {
                // Printing goes to a PDF file in the temporary folder instead of a real printer.
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                accepted = true;
            });
    // The spy watches the view's own printFinished signal.
    QSignalSpy finished(m_browser->view(), &QWebEngineView::printFinished);

    m_browser->ExecWB(WebBrowser::OLECMDID_PRINT, WebBrowser::OLECMDEXECOPT_PROMPTUSER);
    // One job at a time: the command is off until the job has ended.
    QCOMPARE(m_browser->QueryStatusWB(WebBrowser::OLECMDID_PRINT), WebBrowser::OLECMDF_SUPPORTED);
    QVERIFY(WebTest::waitOn(finished, [&] { return !finished.isEmpty(); }));
    QCOMPARE(finished.count(), 1);
    // The signal's only argument is the success flag, which must be true.
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    // The job actually wrote a non-empty PDF.
    QVERIFY(QFileInfo(pdf).size() > 0);
    // Once the job has ended, the command is enabled again.
    QCOMPARE(m_browser->QueryStatusWB(WebBrowser::OLECMDID_PRINT),
             WebBrowser::OLECMDF_SUPPORTED | WebBrowser::OLECMDF_ENABLED);
}

void tst_WebBrowserPane::statusTextFollowsTheHoveredLink()
{
    m_server->html(QStringLiteral("/page"),
                   QStringLiteral("<a id=l href='/linked' style='display:block;width:300px;"
                                  "height:100px'>link</a>"));
    QVERIFY(WebTest::loadSync(*m_browser, m_server->url(QStringLiteral("/page"))));
    QSignalSpy status(m_browser.get(), &WebBrowser::StatusTextChange);
    QWidget *proxy = m_browser->view()->focusProxy();
    QTest::mouseMove(proxy, centreOf(QStringLiteral("l")));
    // Hovering the link reports its full address through StatusTextChange.
    QTRY_VERIFY(!status.isEmpty() && status.constLast().at(0).toString() ==
                                         m_server->address(QStringLiteral("/linked")));
    // This point lies outside the link's block, so leaving the link clears the status text to an
    // empty string.
    QTest::mouseMove(proxy, QPoint(600, 500));
    QTRY_COMPARE(status.constLast().at(0).toString(), QString());
}

WEBTEST_MAIN(tst_WebBrowserPane)
#include "tst_webbrowser_pane.moc"
