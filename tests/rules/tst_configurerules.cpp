#include "rules/ConfigureRules.h"

#include <QtTest>

using namespace ConfigureRules;

Q_DECLARE_METATYPE(ConfigureRules::Cell)

class tst_ConfigureRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextCell_data();
    void nextCell();
    void editorPlacement_data();
    void editorPlacement();
    void resizeScreen_data();
    void resizeScreen();
    void chosenPaths_data();
    void chosenPaths();
};

void tst_ConfigureRules::nextCell_data()
{
    QTest::addColumn<Cell>("from");
    QTest::addColumn<Cell>("to");
    QTest::newRow("description to address") << Cell{5, 1} << Cell{5, 2};
    QTest::newRow("address to picture") << Cell{5, 2} << Cell{5, 3};
    QTest::newRow("picture to the next row") << Cell{5, 3} << Cell{6, 1};
    QTest::newRow("row 199 keeps its row") << Cell{199, 3} << Cell{199, 1};
    QTest::newRow("row 199 moves sideways") << Cell{199, 2} << Cell{199, 3};
}

void tst_ConfigureRules::nextCell()
{
    QFETCH(Cell, from);
    QFETCH(Cell, to);
    const Cell next = NextCell(from);
    QCOMPARE(next.row, to.row);
    QCOMPARE(next.col, to.col);
}

void tst_ConfigureRules::editorPlacement_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<bool>("gridLines");
    QTest::addColumn<int>("leftCol");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("hidden");
    QTest::addColumn<Cell>("current");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QSize>("size");
    // Grid at 120, 600; column 0 300 wide, columns 1 to 3 2000, 3000 and 4000;
    // the header row 270 high, every other row 240; a pixel is 15 twips.
    QTest::newRow("first cell") << true << true << 1 << 1 << 0 << Cell{1, 1}
                                << QPoint(120 + 15 + 315 + 15, 600 + 15 + 285 + 15)
                                << QSize(2000 - 30, 240 - 30);
    QTest::newRow("third row, address")
        << true << true << 1 << 1 << 0 << Cell{3, 2} << QPoint(465 + 2015, 915 + 2 * 255)
        << QSize(3000 - 30, 210);
    QTest::newRow("scrolled down and sideways")
        << true << true << 2 << 50 << 0 << Cell{52, 3} << QPoint(465 + 3015, 915 + 2 * 255)
        << QSize(4000 - 30, 210);
    QTest::newRow("last page, first cells in view partly hidden")
        << true << true << 2 << 50 << 600 << Cell{52, 3}
        << QPoint(465 + 3015 - 600, 915 + 2 * 255 - 600) << QSize(4000 - 30, 210);
    QTest::newRow("no border, no grid lines")
        << false << false << 1 << 1 << 0 << Cell{2, 2}
        << QPoint(120 + 300 + 2000 + 15, 600 + 270 + 240 + 15) << QSize(2970, 210);
}

void tst_ConfigureRules::editorPlacement()
{
    QFETCH(bool, border);
    QFETCH(bool, gridLines);
    QFETCH(int, leftCol);
    QFETCH(int, topRow);
    QFETCH(int, hidden);
    QFETCH(Cell, current);
    QFETCH(QPoint, topLeft);
    QFETCH(QSize, size);
    GridMeasures grid;
    grid.left = 120;
    grid.top = 600;
    grid.fixedSingleBorder = border;
    grid.gridLines = gridLines;
    grid.colWidths = {300, 2000, 3000, 4000};
    grid.rowHeights = QList<int>(200, 240);
    grid.rowHeights[0] = 270;
    grid.leftCol = leftCol;
    grid.topRow = topRow;
    grid.leftColHidden = hidden;
    grid.topRowHidden = hidden;
    grid.current = current;
    QCOMPARE(EditorTopLeft(grid), topLeft);
    QCOMPARE(EditorSize(grid), size);
}

void tst_ConfigureRules::resizeScreen_data()
{
    QTest::addColumn<int>("outerWidth");
    QTest::addColumn<int>("outerHeight");
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<int>("gridHeight");
    QTest::addColumn<int>("column");
    // -1: the size stays as it was.
    QTest::newRow("1280 x 1024 pixels") << 19200 << 15360 << 18700 << 13510 << 6233;
    QTest::newRow("an even third") << 9500 << 9000 << 9000 << 7150 << 3000;
    QTest::newRow("a third rounds to the nearest twip") << 9001 << 9000 << 8501 << 7150 << 2834;
    QTest::newRow("too low for the grid") << 2000 << 1000 << 1500 << -1 << 500;
    QTest::newRow("too narrow: columns follow the old width") << 400 << 3000 << -1 << 1150 << 3000;
}

void tst_ConfigureRules::resizeScreen()
{
    QFETCH(int, outerWidth);
    QFETCH(int, outerHeight);
    QFETCH(int, gridWidth);
    QFETCH(int, gridHeight);
    QFETCH(int, column);
    const ScreenLayout layout = ResizeScreen(outerWidth, outerHeight, 9000);
    QCOMPARE(layout.gridWidth.value_or(-1), gridWidth);
    QCOMPARE(layout.gridHeight.value_or(-1), gridHeight);
    QCOMPARE(layout.colWidths[0], 300);
    QCOMPARE(layout.colWidths[1], column);
    QCOMPARE(layout.colWidths[2], column);
    QCOMPARE(layout.colWidths[3], column);
}

void tst_ConfigureRules::chosenPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("config");
    QTest::newRow("a folder") << "/srv/share"
                              << "config.dat"
                              << "/srv/share/config.dat"
                              << "/srv/share/config.dat";
    QTest::newRow("nothing highlighted") << "/srv/share"
                                         << ""
                                         << "/srv/share/"
                                         << "/srv/share/";
    QTest::newRow("root of the file system") << "/"
                                             << "config.dat"
                                             << "/config.dat"
                                             << "/config.dat";
    QTest::newRow("a root given with its separator") << "/media/stick/"
                                                     << "cat.gif"
                                                     << "/media/stick//cat.gif"
                                                     << "/media/stick/cat.gif";
}

void tst_ConfigureRules::chosenPaths()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(QString, image);
    QFETCH(QString, config);
    QCOMPARE(ChosenImagePath(folder, file), image);
    QCOMPARE(ChosenConfigPath(folder, file), config);
}

QTEST_APPLESS_MAIN(tst_ConfigureRules)
#include "tst_configurerules.moc"
