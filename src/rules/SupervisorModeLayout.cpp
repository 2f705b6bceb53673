/*
 * Places the Supervisor Mode controls at fixed offsets back from the inner width.
 */
#include "rules/SupervisorModeLayout.h"

namespace SupervisorModeLayout {

std::optional<Controls> controlsFor(int outerWidth, int innerWidth)
{
    if (outerWidth < MinimumWidth)
        return std::nullopt;
    return Controls{innerWidth - 3085, innerWidth - 2100, innerWidth - 1400, innerWidth - 700,
                    outerWidth};
}

int closeButtonLeft(int innerWidth, int closeButtonWidth)
{
    // Leaves 20 twips between the close button and the inner right edge.
    return innerWidth - closeButtonWidth - 20;
}

} // namespace SupervisorModeLayout
