/*
 * Checks how the configuration screen's grid counts and measures. Rows and Cols include the fixed
 * first row and column, so Rows 200 gives 199 table rows. TextMatrix(r, c) is item(r-1, c-1),
 * while row 0 writes the column headers. ColWidth and RowHeight are in twips at 15 per pixel and
 * leave out the one-pixel grid line. init builds a fresh 4-by-200 grid of three 3000-twip columns
 * in a 600-by-300 widget, with cell (1, 1) current, and every test starts from that layout. Keys
 * are judged by the character code the KeyPress signal hands on.
 */
#include "WindowTests.h"

#include "platform/FlexGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

// The grid of the configuration screen: rows and columns counted with the
// fixed ones, widths in twips without the grid line, keys handed on as the
// characters they type.
class tst_FlexGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fixedRowAndColumn();
    void measuresAreTheCellsInside();
    void settingTheCurrentCellDoesNotScroll();
    void addAndRemoveKeepTheCurrentCell();
    void keysTypeCharacters_data();
    void keysTypeCharacters();
    void arrowsMoveTheCurrentCell();
    void doubleClickOnACell();

private:
    // Recreated in init and destroyed in cleanup, so no state carries between tests.
    std::unique_ptr<FlexGrid> m_grid;
};

void tst_FlexGrid::initTestCase()
{
    TestSupport::isolate();
}

void tst_FlexGrid::init()
{
    m_grid = std::make_unique<FlexGrid>();
    m_grid->setCols(4);
    m_grid->setRows(200);
    m_grid->setGeometry(10, 10, 600, 300);
    m_grid->setColWidth(1, 3000);
    m_grid->setColWidth(2, 3000);
    m_grid->setColWidth(3, 3000);
    m_grid->setRow(1);
    m_grid->setCol(1);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
}

void tst_FlexGrid::cleanup()
{
    m_grid.reset();
    TestSupport::resetSeams();
}

void tst_FlexGrid::fixedRowAndColumn()
{
    QCOMPARE(m_grid->Rows(), 200);
    QCOMPARE(m_grid->Cols(), 4);
    QCOMPARE(m_grid->rowCount(), 199);
    m_grid->setTextMatrix(0, 1, QStringLiteral("Description"));
    m_grid->setTextMatrix(5, 2, QStringLiteral("http://five/"));
    QCOMPARE(m_grid->horizontalHeaderItem(0)->text(), QStringLiteral("Description"));
    QCOMPARE(m_grid->item(4, 1)->text(), QStringLiteral("http://five/"));
    QCOMPARE(m_grid->TextMatrix(5, 2), QStringLiteral("http://five/"));
    // The fixed column shows no row numbers.
    QCOMPARE(m_grid->model()->headerData(4, Qt::Vertical).toString(), QString());
    // The fixed column is 300 twips, that is 20 pixels, which with the grid line gives the
    // 21-pixel vertical header checked below.
    QCOMPARE(m_grid->ColWidth(0), 300);
}

void tst_FlexGrid::measuresAreTheCellsInside()
{
    // 3000 twips are 200 pixels; the grid line makes the column 201.
    QCOMPARE(m_grid->columnWidth(0), 201);
    QCOMPARE(m_grid->ColWidth(1), 3000);
    QCOMPARE(m_grid->verticalHeader()->width(), 21);
    // RowHeight converts back from pixels minus the grid line, times 15. Row 0 is measured on the
    // header and row 7 on table row 6.
    QCOMPARE(m_grid->RowHeight(0), (m_grid->horizontalHeader()->height() - 1) * 15);
    QCOMPARE(m_grid->RowHeight(7), (m_grid->rowHeight(6) - 1) * 15);
    QCOMPARE(m_grid->RowHeight(0), m_grid->RowHeight(1));
    QCOMPARE(m_grid->BorderStyle(), 1);
    QCOMPARE(m_grid->frameWidth(), 1);
    QVERIFY(m_grid->GridLines());
    // The viewport begins right after the border and the fixed column and row.
    QCOMPARE(m_grid->viewport()->geometry().topLeft(),
             QPoint(1 + 21, 1 + m_grid->horizontalHeader()->height()));
}

void tst_FlexGrid::settingTheCurrentCellDoesNotScroll()
{
    m_grid->setRow(150);
    m_grid->setCol(3);
    QCOMPARE(m_grid->Row(), 150);
    QCOMPARE(m_grid->Col(), 3);
    // setRow and setCol only move the current cell; TopRow stays 1 until ShowCell scrolls.
    QCOMPARE(m_grid->TopRow(), 1);
    QCOMPARE(m_grid->LeftCol(), 1);
    m_grid->ShowCell(150, 3);
    QVERIFY(m_grid->TopRow() > 100);
    QCOMPARE(m_grid->TopRowHidden(), 0);
    // The columns are 603 pixels wide in a view of 563: the last page ends at
    // the right edge, 40 pixels into the first column.
    QCOMPARE(m_grid->viewport()->width(), 563);
    QCOMPARE(m_grid->LeftCol(), 1);
    // 40 pixels hidden are reported as 40 × 15 = 600 twips.
    QCOMPARE(m_grid->LeftColHidden(), 40 * 15);
    // The second table column, grid column 3, would start at 2 × 201 = 402 pixels, and the
    // 40-pixel scroll moves it to 362.
    QCOMPARE(m_grid->columnViewportPosition(2), 402 - 40);
}

void tst_FlexGrid::addAndRemoveKeepTheCurrentCell()
{
    for (int r = 1; r <= 199; ++r)
        m_grid->setTextMatrix(r, 1, QStringLiteral("row %1").arg(r));
    m_grid->setRow(5);
    m_grid->setCol(2);

    // An empty text at index 5 inserts a blank row there: old row 5 moves to 6 and old row 199 to
    // 200. The current cell stays at (5, 2), now on the blank row.
    m_grid->AddItem(QString(), 5);
    QCOMPARE(m_grid->Rows(), 201);
    QCOMPARE(m_grid->Row(), 5);
    QCOMPARE(m_grid->Col(), 2);
    QCOMPARE(m_grid->TextMatrix(5, 1), QString());
    QCOMPARE(m_grid->TextMatrix(6, 1), QStringLiteral("row 5"));
    QCOMPARE(m_grid->TextMatrix(200, 1), QStringLiteral("row 199"));
    // An inserted row gets no number in the fixed column either.
    QCOMPARE(m_grid->model()->headerData(4, Qt::Vertical).toString(), QString());

    m_grid->RemoveItem(5);
    QCOMPARE(m_grid->Rows(), 200);
    QCOMPARE(m_grid->TextMatrix(5, 1), QStringLiteral("row 5"));
    QCOMPARE(m_grid->Row(), 5);

    // Index equal to the number of rows appends, with the texts given.
    m_grid->AddItem(QStringLiteral("\tlast\thttp://last/"), m_grid->Rows());
    // The tab-separated text fills cells from the fixed column 0 onward, so the leading tab leaves
    // column 0 empty and "last" lands in column 1.
    QCOMPARE(m_grid->Rows(), 201);
    QCOMPARE(m_grid->TextMatrix(200, 1), QStringLiteral("last"));
    QCOMPARE(m_grid->TextMatrix(200, 2), QStringLiteral("http://last/"));
    QCOMPARE(m_grid->TextMatrix(199, 1), QStringLiteral("row 199"));
}

void tst_FlexGrid::keysTypeCharacters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("keyAscii"); // 0: none handed on
    // Enter, Backspace, Esc and Tab are handed on as their control characters.
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << 13;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "\x1b" << 27;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << "\t" << 9;
    QTest::newRow("W") << int(Qt::Key_W) << int(Qt::ShiftModifier) << "W" << 87;
    QTest::newRow("e acute") << int(Qt::Key_Eacute) << 0 << "\u00E9" << 0xE9;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << 22;
    // Delete is handed on as nothing even though its text is 0x7f, and F2 has no text at all.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "\x7f" << 0;
    QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "" << 0;
    // A menu's letter typed nothing into the Home row's description.
    QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << "o" << 0;
    // Ctrl+V alone hands on its control character; with Alt added nothing is handed on, as with
    // Alt+O.
    QTest::newRow("Ctrl+Alt+V") << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::AltModifier)
                                << "\x16" << 0;
}

void tst_FlexGrid::keysTypeCharacters()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, keyAscii);
    m_grid->setFocus();
    QSignalSpy typed(m_grid.get(), &FlexGrid::KeyPress);
    // The event is sent directly with a chosen text, so the row, not the keyboard layout, decides
    // the character.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QApplication::sendEvent(m_grid.get(), &press);
    if (keyAscii == 0) {
        QCOMPARE(typed.size(), 0);
        return;
    }
    QCOMPARE(typed.size(), 1);
    QCOMPARE(typed[0][0].toInt(), keyAscii);
    // The grid keeps the focus after handing on a key. Where the window never became active, focus
    // cannot be checked and the test lets it pass.
    QVERIFY(m_grid->hasFocus() || !m_grid->isActiveWindow());
}

void tst_FlexGrid::arrowsMoveTheCurrentCell()
{
    m_grid->setRow(3);
    m_grid->setCol(2);
    // Each arrow moves the current cell by one, from (3, 2) to (4, 3).
    QTest::keyClick(m_grid.get(), Qt::Key_Down);
    QTest::keyClick(m_grid.get(), Qt::Key_Right);
    QCOMPARE(m_grid->Row(), 4);
    QCOMPARE(m_grid->Col(), 3);
}

void tst_FlexGrid::doubleClickOnACell()
{
    QSignalSpy clicked(m_grid.get(), &FlexGrid::DblClick);
    // Model index (2, 1) is grid cell (3, 2), behind the fixed row and column.
    const QRect cell = m_grid->visualRect(m_grid->model()->index(2, 1));
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(clicked.size(), 1);
    // Below the last row there is no cell.
    m_grid->setRows(3);
    QTest::mouseDClick(m_grid->viewport(), Qt::LeftButton, {}, QPoint(50, 250));
    QCOMPARE(clicked.size(), 1);
}

QTEST_MAIN(tst_FlexGrid)
#include "tst_flexgrid.moc"
