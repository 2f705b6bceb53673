#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "browser/BrowserLayout.h"
#include "browser/ImageControl.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

using namespace basBrowser;
using BrowserFixture::openMainWindow;

class tst_frmBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensFullScreenOnTheHomePage();
    void toolbarIsArrangedAcrossTheWidth();
    void emptyHomeOpensNothing();
    void backAndForwardAtTheEndsSayNothing();
    void gaugeFollowsTheDownload();
    void captionNamesThePage();
    void printDialogCancelledSaysNothing();
    void pressedIconRunsItsCommandWhereverReleased();
    void helpButtonShowsTheHelpPage();
    void ctrlOSaysOops();
    void splitterDragResizesTheColumn();
    void closingAsksFirst();

private:
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    std::unique_ptr<TestSupport::ReportSpy> m_reports;
    LocalHttpServer m_server;
};

void tst_frmBrowser::initTestCase()
{
    TestSupport::isolate();
    Forms::setEndNowForTesting([](int) {});
    m_server.html(QStringLiteral("/one"),
                  QStringLiteral("<title>Page One</title><a id=l href='/two'>two</a>"));
    m_server.html(QStringLiteral("/two"), QStringLiteral("<title>Page Two</title><p>two</p>"));
}

void tst_frmBrowser::init()
{
    TestSupport::resetGlobals();
    MsgBox::setScripted(true);
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QStringLiteral("Local"), m_server.url(QStringLiteral("/")).toString(),
          QStringLiteral("Default1.gif")}});
    m_reports = std::make_unique<TestSupport::ReportSpy>();
}

void tst_frmBrowser::cleanup()
{
    WebBrowser::setPrintDialogForTesting({});
    for (QWidget *w : Forms::loaded())
        delete w;
    QVERIFY2(m_reports->reports.isEmpty(),
             qPrintable(m_reports->reports.value(0).lines.join(u'\n')));
    m_reports.reset();
    m_folder.reset();
}

void tst_frmBrowser::opensFullScreenOnTheHomePage()
{
    auto window = openMainWindow();
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));

    const QString intro =
        QStringLiteral("file://") + m_folder->path() + QStringLiteral("/html/WendoraHelpIntro.htm");
    QCOMPARE(garrSiteAddress[1], intro);
    QCOMPARE(window->mstrStartingAddress, intro);
    QTRY_VERIFY_WITH_TIMEOUT(
        window->brwWebBrowser->LocationURL().endsWith(QStringLiteral("/html/WendoraHelpIntro.htm")),
        20000);
    QTRY_VERIFY(!window->timTimer->isActive());
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Wendora Explorer - ") +
                                            window->brwWebBrowser->LocationName() + u' ');
    QVERIFY(!window->brwWebBrowser->LocationName().isEmpty());
    QVERIFY(MsgBox::shown().isEmpty());

    QCOMPARE(window->cboURL->count(), 2);
    QCOMPARE(window->cboURL->itemText(0), QStringLiteral("Home"));
    QCOMPARE(window->cboURL->toolTip(), QStringLiteral("Click  a page"));
    QCOMPARE(window->imgToolBarIcon[6]->toolTip(),
             QStringLiteral("Configure the list of Wendora Favorites"));
    QCOMPARE(window->imgToolBarIcon[0]->size(), QSize(56, 62));
    QCOMPARE(window->imgToolBarIconPressed[0]->size(), QSize(52, 60));
    // The program's own pointers, over the icons and the splitter.
    QVERIFY(!window->imgToolBarIcon[6]->cursor().pixmap().isNull());
    QVERIFY(!window->picSplitter->cursor().pixmap().isNull());
    QVERIFY(!window->gauProgress->isVisible());
}

void tst_frmBrowser::toolbarIsArrangedAcrossTheWidth()
{
    auto window = openMainWindow();
    for (const int width : {500, 640, 1400}) {
        window->setWindowState(Qt::WindowNoState);
        window->resize(width, 500);
        QTRY_COMPARE(window->width(), width);
        std::vector<double> widths;
        for (const ImageControl *icon : window->imgToolBarIcon)
            widths.push_back(pixelsToTwips(icon->width()));
        const std::vector<double> lefts =
            BrowserLayout::arrangeToolbar(widths, pixelsToTwips(width), {});
        for (std::size_t i = 0; i < lefts.size(); ++i)
            QCOMPARE(window->imgToolBarIcon[i]->x(), twipsToPixels(qRound(lefts[i])));
        const BrowserLayout::Controls &boxes = window->layoutBoxes();
        QCOMPARE(window->brwWebBrowser->x(), twipsToPixels(qRound(boxes.brwWebBrowser.left)));
        QCOMPARE(window->picStatusBar->width(), width);
    }
}

void tst_frmBrowser::emptyHomeOpensNothing()
{
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QString(), QStringLiteral("http://127.0.0.1:9/"), QString()},
         {QStringLiteral("Local"), m_server.url(QStringLiteral("/one")).toString(), QString()}},
        1);
    auto window = openMainWindow();
    QVERIFY(window->mstrStartingAddress.isEmpty());
    QVERIFY(!window->timTimer->isActive());
    QTest::qWait(300);
    QVERIFY(window->brwWebBrowser->LocationURL().isEmpty() ||
            window->brwWebBrowser->LocationURL() == u"about:blank");
    QVERIFY(window->windowTitle().isEmpty());
    QCOMPARE(window->cboURL->count(), 1);
}

void tst_frmBrowser::backAndForwardAtTheEndsSayNothing()
{
    auto window = openMainWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!window->brwWebBrowser->Busy(), 20000);
    window->BackPage();
    window->ForwardPage();
    QVERIFY(WebTest::loadSync(*window->brwWebBrowser, m_server.url(QStringLiteral("/one"))));
    window->ForwardPage();
    window->BackPage();
    QTRY_VERIFY_WITH_TIMEOUT(
        window->brwWebBrowser->LocationURL().endsWith(QStringLiteral("WendoraHelpIntro.htm")),
        20000);
    window->BackPage();
    QVERIFY(MsgBox::shown().isEmpty());
    QVERIFY(m_reports->reports.isEmpty());
}

void tst_frmBrowser::gaugeFollowsTheDownload()
{
    auto window = openMainWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!window->brwWebBrowser->Busy(), 20000);
    window->brwWebBrowser_DownloadBegin();
    QVERIFY(window->gauProgress->isVisible());
    QCOMPARE(window->gauProgress->value(), 1);
    QCOMPARE(window->gauProgress->maximum(), 100);
    QCOMPARE(window->gauProgress->x(), window->lblStatusPanel1->x() + twipsToPixels(20));
    window->brwWebBrowser_ProgressChange(3, 4);
    QCOMPARE(window->gauProgress->value(), 75);
    window->brwWebBrowser_ProgressChange(0, 4);
    QCOMPARE(window->gauProgress->value(), 75);
    window->brwWebBrowser_DownloadComplete();
    QVERIFY(!window->gauProgress->isVisible());

    // A real page load shows it and hides it again.
    bool shown = false;
    connect(window->brwWebBrowser, &WebBrowser::DownloadBegin, this,
            [&] { shown = window->gauProgress->isVisible(); });
    QVERIFY(WebTest::loadSync(*window->brwWebBrowser, m_server.url(QStringLiteral("/two"))));
    QTRY_VERIFY(!window->gauProgress->isVisible());
    QVERIFY(shown);
}

void tst_frmBrowser::captionNamesThePage()
{
    auto window = openMainWindow();
    QVERIFY(WebTest::loadSync(*window->brwWebBrowser, m_server.url(QStringLiteral("/one"))));
    QTRY_COMPARE(window->windowTitle(), QStringLiteral("Wendora Explorer - Page One "));
    window->timTimer->start();
    QTRY_VERIFY(!window->timTimer->isActive());
    QCOMPARE(window->windowTitle(), QStringLiteral("Wendora Explorer - Page One "));
}

void tst_frmBrowser::printDialogCancelledSaysNothing()
{
    auto window = openMainWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!window->brwWebBrowser->Busy(), 20000);
    int asked = 0;
    WebBrowser::setPrintDialogForTesting([&](QPrinter &) {
        ++asked;
        return false;
    });
    window->PrintPage();
    QCOMPARE(asked, 1);
    QVERIFY(window->brwWebBrowser->RegisterAsDropTarget());
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_frmBrowser::pressedIconRunsItsCommandWhereverReleased()
{
    auto window = openMainWindow();
    ImageControl *help = window->imgToolBarIcon[5];
    const QPixmap normal = help->picture();
    QTest::mousePress(help, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(help->size(), window->imgToolBarIconPressed[5]->size());
    QCOMPARE(window->imgToolBarIconSaved->picture().cacheKey(), normal.cacheKey());
    // Released far away from the icon.
    QTest::mouseRelease(help, Qt::LeftButton, {}, QPoint(400, 300));
    QCOMPARE(help->picture().cacheKey(), normal.cacheKey());
    QTRY_VERIFY_WITH_TIMEOUT(
        window->brwWebBrowser->LocationURL().endsWith(QStringLiteral("/html/WendoraHelpPage.htm")),
        20000);
}

void tst_frmBrowser::helpButtonShowsTheHelpPage()
{
    auto window = openMainWindow();
    gbytSubdomainRestriction = 1;
    window->Help();
    QTRY_VERIFY_WITH_TIMEOUT(
        window->brwWebBrowser->LocationURL() ==
            QUrl::fromLocalFile(m_folder->path() + QStringLiteral("/html/WendoraHelpPage.htm"))
                .toString(QUrl::FullyEncoded),
        20000);
    QTest::qWait(100);
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_frmBrowser::ctrlOSaysOops()
{
    auto window = openMainWindow();
    WebBrowser::setOpenPromptForTesting([](QWidget *, QString &) { return false; });
    QTest::keyClick(window->cboURL, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(MsgBox::shown().isEmpty());
    QTest::keyClick(window->cboURL, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].text, QStringLiteral("Oops! You pressed CTRL+O by accident"));
    QCOMPARE(MsgBox::shown()[0].buttons, MsgBox::Buttons::OKOnly);
    QCOMPARE(MsgBox::shown()[0].title, QStringLiteral("Wendora Explorer"));
    WebBrowser::setOpenPromptForTesting({});
}

void tst_frmBrowser::splitterDragResizesTheColumn()
{
    auto window = openMainWindow();
    PictureBox *bar = window->picSplitter;
    const double startLeft = window->layoutBoxes().picSplitter.left;
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 100));
    QCOMPARE(bar->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    QMouseEvent move(QEvent::MouseMove, QPointF(102, 100), bar->mapToGlobal(QPointF(102, 100)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(102, 100));
    QCOMPARE(bar->palette().color(QPalette::Window), QColor(Qt::white));
    // The bar's left edge went to the pointer: 102 pixels (1530 twips) further right.
    QCOMPARE(window->layoutBoxes().brwMenu.width, startLeft + 1530 - 60);
    QCOMPARE(window->brwMenu->width(), twipsToPixels(qRound(startLeft + 1530 - 60)));
    QCOMPARE(bar->x(), window->brwMenu->x() + window->brwMenu->width());
    QCOMPARE(window->cboURL->width(), window->brwMenu->width());
    QCOMPARE(window->brwWebBrowser->x(), bar->x() + twipsToPixels(60));
}

void tst_frmBrowser::closingAsksFirst()
{
    auto window = openMainWindow();
    gbytDisableShortcuts = 1;
    gbytPasswordToExit = 0; // the exit password is tested with the supervisor's windows
    MsgBox::setNextAnswers({MsgBox::Result::Cancel});
    QVERIFY(!window->close());
    QCOMPARE(MsgBox::shown().size(), 1);
    const MsgBox::Shown box = MsgBox::shown()[0];
    QCOMPARE(box.text, QStringLiteral("Do you want to exit ?"));
    QCOMPARE(box.buttons, MsgBox::Buttons::OKCancel);
    QCOMPARE(box.icon, MsgBox::Icon::Information);
    QVERIFY(Forms::isLoaded(QStringLiteral("frmBrowser")));
    QCOMPARE(gbytDisableShortcuts, quint8(1));

    MsgBox::setNextAnswers({MsgBox::Result::OK});
    window->imgToolBarIcon[7]->setFocus();
    QTest::mousePress(window->imgToolBarIcon[7], Qt::LeftButton);
    QTest::mouseRelease(window->imgToolBarIcon[7], Qt::LeftButton);
    QCOMPARE(MsgBox::shown().size(), 2);
    QVERIFY(Forms::loaded().isEmpty());
    QCOMPARE(gbytDisableShortcuts, quint8(0));
    window.release()->deleteLater();
}

WEBTEST_MAIN(tst_frmBrowser)
#include "tst_frmbrowser.moc"
