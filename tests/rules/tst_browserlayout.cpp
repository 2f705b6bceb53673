/*
 * Unit tests for the pure layout and status rules of a browser window, all in twips. Table-driven
 * slots each pair a `_data` method with a `QFETCH` body, checking rounding, toolbar spacing,
 * resize geometry, splitter dragging, the progress gauge and the page caption. The splitter tests
 * share `kWindow` and call `resize` before dragging, so each drag starts from the resized
 * positions. A `Controls` built by default holds design-time values, which the shrink test
 * compares against.
 */
#include "rules/BrowserLayout.h"
#include "rules/StatusRules.h"

#include <QtTest>

using namespace BrowserLayout;

// Lets `std::vector<double>` be used as a test column type and fetched with `QFETCH`.
Q_DECLARE_METATYPE(std::vector<double>)

class tst_BrowserLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void arrangeToolbar_data();
    void arrangeToolbar();
    void resizeLayout();
    void resizeSkipsNegativeSizes();
    void splitterDrop_data();
    void splitterDrop();
    void otherButtonEndsTheDrag();
    void splitterIdleIgnoresMovesAndReleases();
    void gaugeValue_data();
    void gaugeValue();
    void pageCaption();
};

// Icon widths in toolbar order. They sum to 6540, which the toolbar gap formula subtracts from the
// inner width.
static const std::vector<double> kIconWidths = {840, 870, 690, 840, 630, 690, 1200, 780};

void tst_BrowserLayout::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("250.5") << 250.5 << 250;
    QTest::newRow("251.5") << 251.5 << 252;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("32767.4") << 32767.4 << 32767;
}

void tst_BrowserLayout::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    // The two checks below do not depend on the row and run once per row. 32767.5 rounds to 32768,
    // which does not fit in 16 bits, so no value comes back. -40000 is also out of range.
    QCOMPARE(int(*toInt16(value)), rounded);
    QVERIFY(!toInt16(32767.5));
    QVERIFY(!toInt16(-40000));
}

void tst_BrowserLayout::arrangeToolbar_data()
{
    QTest::addColumn<double>("innerWidth");
    QTest::addColumn<std::vector<double>>("lefts");
    // Icons total 6540 twips; gap = (inner - 6540) / 8 within 200..400.
    QTest::newRow("narrow: gaps stay 200, row runs past the edge")
        << 6000.0 << std::vector<double>{100, 1140, 2210, 3100, 4140, 4970, 5860, 7260};
    // Gap (8540 - 6540) / 8 = 250. The first icon sits at half a gap, 125. The next is at 125 +
    // 840 + 250 = 1215.
    QTest::newRow("gaps of 250") << 8540.0 << std::vector<double>{125,  1215, 2335, 3275,
                                                                  4365, 5245, 6185, 7635};
    // (8544 - 6540) / 8 = 250.5, which rounds to the even 250, so these lefts match the 8540 row.
    QTest::newRow("half rounds down to even: 250")
        << 8544.0 << std::vector<double>{125, 1215, 2335, 3275, 4365, 5245, 6185, 7635};
    QTest::newRow("half rounds up to even: 252")
        << 8556.0 << std::vector<double>{126, 1218, 2340, 3282, 4374, 5256, 6198, 7650};
    QTest::newRow("exactly 400") << 9740.0 << std::vector<double>{200,  1440, 2710, 3800,
                                                                  5040, 6070, 7160, 8760};
    QTest::newRow("very wide: gaps stay 400, spare width at the right")
        << 30000.0 << std::vector<double>{200, 1440, 2710, 3800, 5040, 6070, 7160, 8760};
}

void tst_BrowserLayout::arrangeToolbar()
{
    QFETCH(double, innerWidth);
    QFETCH(std::vector<double>, lefts);
    QCOMPARE(BrowserLayout::arrangeToolbar(kIconWidths, innerWidth, {}), lefts);
}

// Window width 15000, height 11000 and an inner width of 14880, which is also the status bar
// width.
static const Window kWindow{15000, 11000, 14880};

void tst_BrowserLayout::resizeLayout()
{
    Controls c;
    c.picStatusBar.width = 14880;
    resize(c, kWindow);
    QCOMPARE(c.brwMenu.width, 1500.0);
    QCOMPARE(c.brwMenu.height, 11000.0 - 1320 - 300 - 450);
    QCOMPARE(c.cboURL.width, 1500.0);
    QCOMPARE(c.brwWebBrowser.left, 1620.0);
    // This works out to 13200: the window width minus the 1500 menu, two 60 margins and 180.
    QCOMPARE(c.brwWebBrowser.width, 15000.0 - 60 - 1500 - 60 - 180);
    QCOMPARE(c.brwWebBrowser.height, c.brwMenu.height + 315 + 60);
    QCOMPARE(c.picSplitter.left, 1560.0);
    QCOMPARE(c.picSplitter.height, c.brwMenu.height);
    QCOMPARE(c.lblStatusPanel2.width, 14880.0 - 2055 - 120);
    // Tops stay at their design values.
    QCOMPARE(c.cboURL.top, 960.0);
    QCOMPARE(c.brwMenu.top, 1320.0);
    QCOMPARE(c.brwWebBrowser.top, 960.0);
}

void tst_BrowserLayout::resizeSkipsNegativeSizes()
{
    Controls c;
    const Controls before = c;
    // Each computed height and width here would be negative, so `resize` leaves them at their
    // design values.
    resize(c, Window{1000, 1500, 900}); // smaller than the design
    QCOMPARE(c.brwMenu.height, before.brwMenu.height);
    QCOMPARE(c.brwWebBrowser.width, before.brwWebBrowser.width);
    QCOMPARE(c.brwMenu.width, 1500.0); // still placed from the splitter
}

void tst_BrowserLayout::splitterDrop_data()
{
    QTest::addColumn<double>("moveBy");
    QTest::addColumn<double>("menuWidth");
    QTest::addColumn<bool>("contentPushedOut");
    // The menu width is 1500 plus the drop x. -100 here, and 0 in the next row, are both raised to
    // the 60 minimum.
    QTest::newRow("past the left edge") << -1600.0 << 60.0 << false;
    QTest::newRow("exactly 60 from the left") << -1500.0 << 60.0 << false;
    // 1500 + 3440 = 4940 lies inside both limits, so it is kept.
    QTest::newRow("in the middle") << 3440.0 << 4940.0 << false;
    // 1500 + 13300 = 14800 would put the splitter at 60 + 14800 = 14860. That is within 60 of
    // 14880, so the width becomes 14880 - 60. The content pane then starts at the inner edge and
    // extends beyond it.
    QTest::newRow("within 60 of the right edge") << 13300.0 << 14880.0 - 60 << true;
    QTest::newRow("past the right edge") << 20000.0 << 14880.0 - 60 << true;
}

void tst_BrowserLayout::splitterDrop()
{
    QFETCH(double, moveBy);
    QFETCH(double, menuWidth);
    QFETCH(bool, contentPushedOut);
    Controls c;
    resize(c, kWindow);
    SplitterDrag drag;
    QCOMPARE(drag.mouseDown(SplitterDrag::LeftButton, 30, c, kWindow),
             SplitterDrag::Effect::Started);
    QCOMPARE(drag.lastX(), 30);
    QCOMPARE(drag.mouseMove(moveBy, c), SplitterDrag::Effect::Moved);
    QCOMPARE(c.brwMenu.width, 1500.0); // panes wait for the drop
    QCOMPARE(drag.mouseUp(moveBy, c, kWindow), SplitterDrag::Effect::Dropped);
    QVERIFY(!drag.dragging());
    QCOMPARE(c.brwMenu.width, menuWidth);
    // A second `resize` must keep the dropped width and place the splitter and content from it.
    resize(c, kWindow);
    QCOMPARE(c.brwMenu.width, menuWidth);
    QCOMPARE(c.picSplitter.left, c.brwMenu.left + menuWidth);
    QCOMPARE(c.brwWebBrowser.left, c.brwMenu.left + menuWidth + 60);
    QCOMPARE(c.brwWebBrowser.left + c.brwWebBrowser.width > kWindow.innerWidth, contentPushedOut);
}

void tst_BrowserLayout::otherButtonEndsTheDrag()
{
    Controls c;
    resize(c, kWindow);
    SplitterDrag drag;
    drag.mouseDown(SplitterDrag::LeftButton, 0, c, kWindow);
    drag.mouseMove(1000, c);
    // Pressing another button during a drag drops at that x: 1500 + 1000 = 2500.
    QCOMPARE(drag.mouseDown(2, 1000, c, kWindow), SplitterDrag::Effect::Dropped);
    QVERIFY(!drag.dragging());
    QCOMPARE(c.brwMenu.width, 2500.0);
    // Without a drag, another button does nothing.
    QCOMPARE(drag.mouseDown(2, 500, c, kWindow), SplitterDrag::Effect::None);
}

void tst_BrowserLayout::splitterIdleIgnoresMovesAndReleases()
{
    Controls c;
    const double left = c.picSplitter.left;
    SplitterDrag drag;
    QCOMPARE(drag.mouseMove(500, c), SplitterDrag::Effect::None);
    QCOMPARE(drag.mouseUp(500, c, kWindow), SplitterDrag::Effect::None);
    QCOMPARE(c.picSplitter.left, left);
    drag.mouseDown(SplitterDrag::LeftButton, 45, c, kWindow);
    // A move to the x the drag already holds reports no change.
    QCOMPARE(drag.mouseMove(45, c), SplitterDrag::Effect::None); // same position
}

void tst_BrowserLayout::gaugeValue_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value"); // -1: the gauge stays as it was
    QTest::newRow("half") << 50 << 100 << 50;
    QTest::newRow("a third") << 1 << 3 << 33;
    // 1/200 is 0.5 percent, which rounds to the even 0. 3/200 is 1.5 percent, which rounds to 2.
    QTest::newRow("half a percent rounds to even") << 1 << 200 << 0;
    QTest::newRow("one and a half percent") << 3 << 200 << 2;
    QTest::newRow("more than the maximum") << 300 << 100 << 100;
    QTest::newRow("no progress") << 0 << 100 << -1;
    QTest::newRow("negative progress") << -5 << 100 << -1;
    QTest::newRow("no maximum") << 5 << 0 << -1;
    QTest::newRow("negative maximum") << 5 << -1 << -1;
    // 100 × 2000000000 is beyond the int range, yet the expected result is still 95.238 rounded
    // down to 95.
    QTest::newRow("large values") << 2000000000 << 2100000000 << 95;
}

void tst_BrowserLayout::gaugeValue()
{
    QFETCH(int, progress);
    QFETCH(int, maximum);
    QFETCH(int, value);
    const auto result = StatusRules::gaugeValue(progress, maximum);
    // An empty result is mapped to -1, which matches the "unchanged" rows.
    QCOMPARE(result.value_or(-1), value);
}

void tst_BrowserLayout::pageCaption()
{
    // The caption is a fixed prefix, then the title, then a trailing space. A null title therefore
    // leaves two spaces after the dash.
    QCOMPARE(StatusRules::pageCaption(QStringLiteral("PBS KIDS")),
             QStringLiteral("Wendora Explorer - PBS KIDS "));
    QCOMPARE(StatusRules::pageCaption(QString()), QStringLiteral("Wendora Explorer -  "));
}

QTEST_GUILESS_MAIN(tst_BrowserLayout)
#include "tst_browserlayout.moc"
