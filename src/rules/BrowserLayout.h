#pragma once

#include <QtGlobal>

#include <optional>
#include <vector>

// The main window's layout arithmetic, in twips. A step whose result is not a
// valid size (negative) or does not fit its integer type is skipped and the
// next step runs, as the window's controls refuse such values.
namespace BrowserLayout {

// Conversions with round-half-to-even and the range of 16- and 32-bit integers;
// empty when out of range.
std::optional<qint16> toInt16(double value);
std::optional<qint32> toInt32(double value);

// Lefts of the toolbar icons spread across innerWidth: gaps of 200 to 400,
// half a gap before the first icon. Lefts that cannot be computed stay as given.
std::vector<double> arrangeToolbar(const std::vector<double> &iconWidths, double innerWidth,
                                   std::vector<double> lefts);

struct Box
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The controls the Resize layout places, at their design places.
struct Controls
{
    Box cboURL{60, 960, 1275, 315};
    Box brwMenu{60, 1320, 1575, 5295};
    Box picSplitter{1560, 960, 60, 4935};
    Box brwWebBrowser{1680, 960, 9735, 5655};
    Box picStatusBar{0, 0, 10140, 300};
    Box lblStatusPanel1{30, 45, 2055, 255};
    Box lblStatusPanel2{2130, 45, 7935, 255};
};

// Outer sizes include borders and caption; inner width is the client width.
struct Window
{
    double outerWidth = 0;
    double outerHeight = 0;
    double innerWidth = 0;
};

// Fits the panes, the combo, the splitter and the right status panel to the
// window and to the menu pane's width; the toolbar is arranged separately
// (arrangeToolbar). Each placement that fails is skipped.
void resize(Controls &c, const Window &w);
// The Activate event's single step: the right status panel fills the bar.
void fitStatusPanel(Controls &c);

// The splitter bar between the left column and the content pane.
class SplitterDrag
{
public:
    static constexpr qint32 NotDragging = 0x7FFFFFFF;
    static constexpr int LeftButton = 1;

    enum class Effect
    {
        None,
        Started,
        Moved,
        Dropped
    };

    // x: the pointer's position in twips relative to the splitter.
    Effect mouseDown(int button, double x, Controls &c, const Window &w);
    Effect mouseMove(double x, Controls &c);
    // On Dropped the menu width is set; the window colours the bar white and
    // runs the Resize layout.
    Effect mouseUp(double x, Controls &c, const Window &w);

    bool dragging() const { return m_x != NotDragging; }
    qint32 lastX() const { return m_x; }

private:
    void moveTo(double x, Controls &c);
    qint32 m_x = NotDragging;
};

} // namespace BrowserLayout
