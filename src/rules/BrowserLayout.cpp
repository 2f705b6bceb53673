/*
 * Turns window and pointer measures, in twips, into control places: resize and fitStatusPanel
 * refit the panes, arrangeToolbar spreads the icons, and SplitterDrag follows a drag of the bar
 * through mouseDown, mouseMove and mouseUp, keeping the last pointer x in m_x until the drop. A
 * value that must become an integer goes through toInt, which rounds and range-checks it, and
 * setSize drops a negative size so the earlier one stays.
 */
#include "rules/BrowserLayout.h"

#include <cmath>
#include <limits>

namespace BrowserLayout {

namespace {

double roundHalfEven(double value)
{
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return std::nearbyint(value);
}

template <class Int> std::optional<Int> toInt(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundHalfEven(value);
    // The check is on the rounded value: 32767.4 gives 32767, while 32767.5 rounds to 32768 and is
    // refused as a qint16.
    if (rounded < double(std::numeric_limits<Int>::min()) ||
        rounded > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(rounded);
}

// A size property refuses negative values.
void setSize(double &field, double value)
{
    if (value >= 0)
        field = value;
}

} // namespace

std::optional<qint16> toInt16(double value)
{
    return toInt<qint16>(value);
}
std::optional<qint32> toInt32(double value)
{
    return toInt<qint32>(value);
}

std::vector<double> arrangeToolbar(const std::vector<double> &iconWidths, double innerWidth,
                                   std::vector<double> lefts)
{
    lefts.resize(iconWidths.size());
    if (iconWidths.empty())
        return lefts;
    // An icon that would push the sum past the qint16 range ends the sum; the widths before it
    // still count.
    qint16 total = 0;
    for (const double width : iconWidths) {
        const auto sum = toInt16(double(total) + width);
        if (!sum)
            break;
        total = *sum;
    }
    qint16 gap = 0;
    if (const auto g = toInt16((innerWidth - total) / double(iconWidths.size())))
        gap = *g;
    // A gap that fails to convert stays 0 and is raised to 200 here. Example: widths 300 and 300
    // in 1600 give (1600 - 600) / 2 = 500, cut to 400, so the lefts are 200 and 200 + 300 + 400 =
    // 900.
    if (gap < 200)
        gap = 200;
    if (gap > 400)
        gap = 400;
    lefts[0] = gap / 2.0;
    for (std::size_t i = 1; i < iconWidths.size(); ++i)
        lefts[i] = lefts[i - 1] + iconWidths[i - 1] + gap;
    return lefts;
}

void resize(Controls &c, const Window &w)
{
    // The menu's width comes from the splitter's old left, before the splitter moves to the menu's
    // edge below; at the design places 1560 - 60 gives 1500.
    setSize(c.brwMenu.width, c.picSplitter.left - c.brwMenu.left);
    setSize(c.brwMenu.height, w.outerHeight - c.brwMenu.top - c.picStatusBar.height - 450);
    setSize(c.cboURL.width, c.brwMenu.width);
    c.brwWebBrowser.left = c.brwMenu.left + c.brwMenu.width + 60;
    setSize(c.brwWebBrowser.width, w.outerWidth - c.brwMenu.left - c.brwMenu.width - 60 - 180);
    setSize(c.brwWebBrowser.height, c.brwMenu.height + c.cboURL.height + 60);
    c.picSplitter.left = c.brwMenu.left + c.brwMenu.width;
    setSize(c.picSplitter.height, c.brwMenu.height);
    fitStatusPanel(c);
}

void fitStatusPanel(Controls &c)
{
    setSize(c.lblStatusPanel2.width, c.picStatusBar.width - c.lblStatusPanel1.width - 120);
}

SplitterDrag::Effect SplitterDrag::mouseDown(int button, double x, Controls &c, const Window &w)
{
    if (button == LeftButton) {
        if (const auto xi = toInt32(x))
            m_x = *xi;
        return Effect::Started;
    }
    // Another button ends a drag in progress exactly as a release would.
    Effect effect = Effect::None;
    if (dragging())
        effect = mouseUp(x, c, w);
    m_x = NotDragging;
    return effect;
}

SplitterDrag::Effect SplitterDrag::mouseMove(double x, Controls &c)
{
    const auto xi = toInt32(x);
    // A pointer x that does not convert, or one equal to the last, moves nothing.
    if (!dragging() || !xi || *xi == m_x)
        return Effect::None;
    moveTo(x, c);
    m_x = *xi;
    return Effect::Moved;
}

SplitterDrag::Effect SplitterDrag::mouseUp(double x, Controls &c, const Window &w)
{
    if (!dragging())
        return Effect::None;
    const auto xi = toInt32(x);
    if (xi && *xi != m_x)
        moveTo(x, c);
    m_x = NotDragging;
    const double l = c.picSplitter.left;
    const double innerWidth = w.innerWidth;
    // The menu keeps a 60-twip margin at either side: with innerWidth 10000 and the bar at 9980
    // the menu becomes 9940 wide.
    if (l <= 60)
        c.brwMenu.width = 60;
    else if (l >= innerWidth - 60)
        setSize(c.brwMenu.width, innerWidth - 60);
    else
        setSize(c.brwMenu.width, l - c.brwMenu.left);
    // The bar sits at the menu's new edge, so the layout keeps the width just chosen.
    c.picSplitter.left = c.brwMenu.left + c.brwMenu.width;
    return Effect::Dropped;
}

void SplitterDrag::moveTo(double x, Controls &c)
{
    // x is relative to the bar, so it is added: left 1560 with x 90 gives 1650.
    c.picSplitter.left += x;
    c.picSplitter.top = c.brwMenu.top;
    c.picSplitter.width = 60;
    setSize(c.picSplitter.height, c.brwMenu.height);
}

} // namespace BrowserLayout
