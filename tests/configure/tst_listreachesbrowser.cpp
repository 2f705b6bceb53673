// The supervisor's round trip: edit the list on the configuration screen over
// the main window, save, and the browser shows the new list at once.
#include "BrowserFixture.h"
#include "ConfigureFixture.h"
#include "LocalHttpServer.h"

#include "configure/frmBrowseImage.h"
#include "configure/frmConfigure.h"
#include "core/basBrowser.h"
#include "platform/FileLists.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace basBrowser;

class tst_ListReachesBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void savedListShowsInTheMenuAndTheComboAtOnce();

private:
    void type(const QString &keys);
};

void tst_ListReachesBrowser::initTestCase()
{
    TestSupport::isolate();
}

void tst_ListReachesBrowser::cleanup()
{
    TestSupport::deleteWindows();
    TestSupport::resetSeams();
}

// Characters and Enter ("\r") as typed, each to the control with the focus.
void tst_ListReachesBrowser::type(const QString &keys)
{
    for (const QChar c : keys) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (c == u'\r')
            QTest::keyClick(focus, Qt::Key_Return);
        else
            QTest::keyClick(focus, c.toLatin1());
    }
}

void tst_ListReachesBrowser::savedListShowsInTheMenuAndTheComboAtOnce()
{
    TestSupport::ProgramFolder folder;
    auto window = BrowserFixture::openMainWindow();
    QCOMPARE(window->cboURL->count(), 11);

    auto *screen = new frmConfigure(BrowserFixture::program(), window.get());
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen));
    FlexGrid &grid = *screen->grdSites;
    grid.setFocus();

    // A new description for row 2, typed over the old one.
    grid.setRow(2);
    grid.setCol(1);
    type(QStringLiteral("Zebra Zoo\r"));
    // A new site in row 12: description, then the address typed in capitals.
    grid.setRow(12);
    grid.setCol(1);
    type(QStringLiteral("Farm\rHTTP://FARM.EXAMPLE/\r"));
    QCOMPARE(grid.TextMatrix(12, 2), QStringLiteral("http://farm.example/"));
    // Its picture, from the picker.
    grid.setRow(12);
    TestSupport::whenShown<frmBrowseImage>(
        QStringLiteral("frmBrowseImage"), [](frmBrowseImage *picker) {
            const QList<QListWidgetItem *> items =
                picker->filList->findItems(QStringLiteral("menu5.gif"), Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            picker->filList->setCurrentItem(items.first());
            picker->cmdSelect->click();
        });
    QTest::keyClick(&grid, Qt::Key_F7);
    QCOMPARE(grid.TextMatrix(12, 3), folder.path() + QStringLiteral("/images/menu5.gif"));
    QTRY_VERIFY(screen->isActiveWindow());
    // Row 3 (Sesame Street) deleted; an empty row inserted before row 5.
    grid.setRow(3);
    MsgBox::setNextAnswers({MsgBox::Result::Yes});
    QTest::keyClick(&grid, Qt::Key_F8);
    QCOMPARE(grid.TextMatrix(3, 1), QStringLiteral("Nat Geo Kids"));
    grid.setRow(5);
    QTest::keyClick(&grid, Qt::Key_F3);

    QTest::keyClick(&grid, Qt::Key_F9);
    QTRY_VERIFY(!screen->isVisible());
    // What the Configure button does once the screen has closed.
    BrowserFixture::program().ReloadConfigFile();
    QVERIFY(BrowserFixture::waitForMenuPage(*window));

    const QStringList expected = {QStringLiteral("Home"),
                                  QStringLiteral("Zebra Zoo"),
                                  QStringLiteral("Nat Geo Kids"),
                                  QStringLiteral("NASA Kids' Club"),
                                  QStringLiteral("Starfall"),
                                  QStringLiteral("CBeebies"),
                                  QStringLiteral("Storyline Online"),
                                  QStringLiteral("Highlights Kids"),
                                  QStringLiteral("Seussville"),
                                  QStringLiteral("ABCya!"),
                                  QStringLiteral("Farm")};
    QStringList combo;
    for (int i = 0; i < window->cboURL->count(); ++i)
        combo << window->cboURL->itemText(i);
    QCOMPARE(combo, expected);
    const QStringList menu =
        WebTest::evaluateJavaScriptSync(
            window->brwMenu->page(),
            QStringLiteral("Array.from(document.links).map(a => a.textContent.trim())"))
            .toStringList();
    QCOMPARE(menu, expected);
    const QString farmPicture =
        WebTest::evaluateJavaScriptSync(
            window->brwMenu->page(),
            QStringLiteral("document.links[10].querySelector('img').getAttribute('src')"))
            .toString();
    QCOMPARE(farmPicture,
             QStringLiteral("file://") + folder.path() + QStringLiteral("/images/menu5.gif"));
    // The rows moved up by the deletion and down by the insertion: Farm is record 12 again.
    QCOMPARE(TestSupport::state().addresses[12], QStringLiteral("http://farm.example/"));
    QVERIFY(TestSupport::state().descriptions[5].isEmpty());
}

QTEST_MAIN(tst_ListReachesBrowser)
#include "tst_listreachesbrowser.moc"
