#pragma once

#include <optional>

// The arithmetic of the Supervisor Mode window's resizing, in twips. The window
// keeps one height and a least width; the address box takes the spare width,
// and the three buttons and the close button keep to the right edge.
namespace SupervisorModeLayout {

constexpr int Height = 800;
constexpr int MinimumWidth = 4700;

struct Controls
{
    int addressWidth;
    int goToLeft;
    int addLeft;
    int helpLeft;
    int titleWidth;
};

// The controls' places for a window of this outer width and inner (client)
// width; none when the window is narrower than MinimumWidth, which is then
// given that width (and laid out at it, so no control is left where a wider
// window had put it).
std::optional<Controls> controlsFor(int outerWidth, int innerWidth);

// The close button's left edge, laid out at every resize.
int closeButtonLeft(int innerWidth, int closeButtonWidth);

} // namespace SupervisorModeLayout
