/*
 * Turns download progress into a gauge percentage and builds the window caption.
 */
#include "rules/StatusRules.h"

#include "core/ProgramInfo.h"
#include "rules/BrowserLayout.h"

namespace StatusRules {

std::optional<int> gaugeValue(qint32 progress, qint32 progressMax)
{
    if (progress <= 0 || progressMax <= 0)
        return std::nullopt;
    const auto percent = BrowserLayout::toInt32(double(progress) / double(progressMax) * 100.0);
    // An empty conversion also gives no gauge value; progress past its maximum is held at 100.
    if (!percent)
        return std::nullopt;
    return std::min(*percent, 100);
}

QString pageCaption(const QString &locationName)
{
    return ProgramInfo::title() + QStringLiteral(" - ") + locationName + u' ';
}

} // namespace StatusRules
