// End to end on a private X server, with real clicks: what on an approved page
// could open a file browser over the whole computer (a file input, the print
// dialog's print to file, a page's own window.print()) opens none.
#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "WindowManager.h"
#include "WindowTests.h"
#include "XWindows.h"

#include "browser/ImageControl.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"
#include "supervisor/frmSupervisorMode.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace basBrowser;

class tst_KioskEdges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fileInputGetsNoFile_data();
    void fileInputGetsNoFile();
    void printOffersPrintersOnly();
    void printWithoutPrinterSaysSo();
    void pagePrintShowsNothing();

private:
    // Clicks the middle of the element with that id on the page on show.
    void clickElement(const QString &id);
    // The program's windows and the X server's windows on show.
    QStringList windowsOnShow() const;

    LocalHttpServer m_server;
    std::unique_ptr<BrowserFixture::ApprovedSiteWindow> m_site;
    frmBrowser *m_window = nullptr; // m_site's
};

namespace {

const QString kNoPrinter = QStringLiteral("There is no printer installed on this computer.");

// Runs act on the next modal window, from inside its own event loop, as soon as
// it is on show; one still open afterwards is closed. The flag turns true then.
std::shared_ptr<bool> onNextModal(const std::function<void(QWidget *)> &act)
{
    auto done = std::make_shared<bool>(false);
    auto *poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, act, done] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
        if (modal && modal->isVisible())
            modal->close();
        *done = true;
    });
    poll->start();
    return done;
}

} // namespace

void tst_KioskEdges::initTestCase()
{
    TestSupport::isolate();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString box = QStringLiteral("position:absolute;left:40px;top:40px;width:320px;"
                                       "height:80px");
    m_server.html(QStringLiteral("/upload"),
                  QStringLiteral("<title>Upload</title><form><input type=file id=pick name=f "
                                 "style='%1' onchange=\"document.title='change '+"
                                 "this.files.length\"></form>")
                      .arg(box));
    m_server.html(QStringLiteral("/print"),
                  QStringLiteral("<title>Print me</title><button id=print style='%1' "
                                 "onclick=\"window.print();document.title='asked'\">Print"
                                 "</button>")
                      .arg(box));

    m_site =
        std::make_unique<BrowserFixture::ApprovedSiteWindow>(m_server.url(QStringLiteral("/")));
    m_window = m_site->window();
    QVERIFY(m_site->ready());
}

void tst_KioskEdges::cleanupTestCase()
{
    m_window = nullptr;
    m_site.reset();
}

void tst_KioskEdges::init()
{
    MsgBox::clearShown();
}

void tst_KioskEdges::cleanup()
{
    if (Forms::isLoaded(QStringLiteral("frmSupervisorMode")))
        Forms::unload(Forms::find(QStringLiteral("frmSupervisorMode")));
    TestSupport::resetSeams();
}

void tst_KioskEdges::clickElement(const QString &id)
{
    WebBrowser &pane = *m_window->brwWebBrowser;
    const QVariantList box =
        WebTest::evaluateJavaScriptSync(pane.page(),
                                        QStringLiteral("(function(){var r=document.getElementById("
                                                       "'%1').getBoundingClientRect();"
                                                       "return [r.left+r.width/2,r.top+r.height/2]"
                                                       "})()")
                                            .arg(id))
            .toList();
    QCOMPARE(box.size(), 2);
    const QPoint inPage(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
    QVERIFY(WindowManager::click(pane.view()->mapToGlobal(inPage)));
}

QStringList tst_KioskEdges::windowsOnShow() const
{
    QStringList shown;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            shown << w->objectName() + u' ' + w->windowTitle();
    }
    for (const XWindows::Window &w : XWindows::shown())
        shown << QStringLiteral("X: ") + w.title;
    shown.sort();
    return shown;
}

// The engine asks the pane for the files and gets none: no "Open" dialog comes
// up, and the page's own change handler, if it runs at all, sees no file.
void tst_KioskEdges::fileInputGetsNoFile_data()
{
    QTest::addColumn<bool>("supervisorMode");
    QTest::newRow("approved page") << false;
    QTest::newRow("in Supervisor Mode") << true;
}

void tst_KioskEdges::fileInputGetsNoFile()
{
    QFETCH(bool, supervisorMode);
    WebBrowser &pane = *m_window->brwWebBrowser;
    if (supervisorMode) {
        TestSupport::state().supervisorMode = true;
        (new frmSupervisorMode(BrowserFixture::program(), &pane, m_window))->showTopmost();
    }
    QVERIFY(WebTest::loadSync(pane, m_server.url(QStringLiteral("/upload"))));
    QVERIFY(WebTest::waitForInputReady(pane));
    const QStringList before = windowsOnShow();
    QSignalSpy refused(&pane, &WebBrowser::fileChoiceRefused);

    clickElement(QStringLiteral("pick"));
    QVERIFY(refused.wait(10000));

    QCOMPARE(windowsOnShow(), before);
    QCOMPARE(WebTest::evaluateJavaScriptSync(pane.page(),
                                             QStringLiteral("document.getElementById('pick')"
                                                            ".files.length"))
                 .toInt(),
             0);
    QVERIFY(pane.LocationName() == u"Upload" || pane.LocationName() == u"change 0");
    QVERIFY(MsgBox::shown().isEmpty());
}

// The print dialog lists the printers and nothing that prints to a file; it
// has no output-file box or button that could open a file browser.
void tst_KioskEdges::printOffersPrintersOnly()
{
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, m_server.url(QStringLiteral("/print"))));
    QStringList entries;
    bool fileControls = true;
    bool fileDialog = true;
    const auto shown = onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        QVERIFY2(dialog, modal->metaObject()->className());
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        QVERIFY(printers);
        for (int i = 0; i < printers->count(); ++i)
            entries << printers->itemText(i);
        const auto usable = [](QWidget *w) { return w && w->isVisible() && w->isEnabled(); };
        fileControls = usable(dialog->findChild<QLineEdit *>(QStringLiteral("filename"))) ||
                       usable(dialog->findChild<QAbstractButton *>(QStringLiteral("fileBrowser")));
        const QWidgetList windows = QApplication::topLevelWidgets();
        fileDialog = std::any_of(windows.begin(), windows.end(),
                                 [](QWidget *w) { return qobject_cast<QFileDialog *>(w); });
        dialog->reject();
    });
    ImageControl *print = m_window->imgToolBarIcon[4];
    QVERIFY(WindowManager::click(print->mapToGlobal(print->rect().center())));
    QTRY_VERIFY_WITH_TIMEOUT(*shown, 10000);

    for (const QString &entry : std::as_const(entries))
        QVERIFY2(!entry.contains(QStringLiteral("File"), Qt::CaseInsensitive), qPrintable(entry));
    QVERIFY(!fileControls);
    QVERIFY(!fileDialog);
    QVERIFY(MsgBox::shown().isEmpty()); // a cancelled dialog says nothing
}

// No printer installed: a message says so instead of an empty dialog.
void tst_KioskEdges::printWithoutPrinterSaysSo()
{
    WebBrowser::setPrintersForTesting([] { return QStringList(); });
    QVERIFY(WebTest::loadSync(*m_window->brwWebBrowser, m_server.url(QStringLiteral("/print"))));
    const QStringList before = windowsOnShow();
    ImageControl *print = m_window->imgToolBarIcon[4];
    QVERIFY(WindowManager::click(print->mapToGlobal(print->rect().center())));
    QTRY_COMPARE_WITH_TIMEOUT(MsgBox::shown().size(), 1, 10000);
    QCOMPARE(MsgBox::shown()[0].text, kNoPrinter);
    QCOMPARE(MsgBox::shown()[0].icon, MsgBox::Icon::Information);
    QCOMPARE(windowsOnShow(), before);
}

// A page's own window.print() opens no dialog; the page goes on at once.
void tst_KioskEdges::pagePrintShowsNothing()
{
    WebBrowser &pane = *m_window->brwWebBrowser;
    QVERIFY(WebTest::loadSync(pane, m_server.url(QStringLiteral("/print"))));
    QVERIFY(WebTest::waitForInputReady(pane));
    const QStringList before = windowsOnShow();
    QSignalSpy titles(pane.page(), &QWebEnginePage::titleChanged);
    QSignalSpy printRequests(&pane, &WebBrowser::PrintRequested);

    clickElement(QStringLiteral("print"));
    QVERIFY(WebTest::waitOn(
        titles, [&] { return pane.LocationName() == u"asked"; }, 10000));
    QCOMPARE(printRequests.size(), 1); // the window was asked, and showed nothing

    QCOMPARE(windowsOnShow(), before);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(MsgBox::shown().isEmpty());
}

WEBTEST_MAIN(tst_KioskEdges)
#include "tst_kioskedges.moc"
