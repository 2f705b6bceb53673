#pragma once

#include <QString>

#include <optional>

namespace StatusRules {

// The gauge's percentage for progress p of maximum m; empty when either is 0 or less.
std::optional<int> gaugeValue(qint32 progress, qint32 progressMax);

// "Wendora Explorer - " + the title of the page on show + " ".
QString pageCaption(const QString &locationName);

inline QString exploringCaption()
{
    return QStringLiteral("Exploring..");
}

} // namespace StatusRules
