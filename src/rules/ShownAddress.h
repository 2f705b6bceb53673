#pragma once

#include <QString>

// An address as the supervisor is shown it: what it really is, not what the
// page that asked for it chose to show.
namespace ShownAddress {

// The most characters of an address shown in a list, a tool tip or a label.
constexpr int MaxShown = 500;

// Readable (encoded characters decoded, the host in its own letters), but
// without the user part, with bidirectional control characters left encoded,
// and with a host whose name mixes scripts ("аpple.com" with a Cyrillic "а")
// in its ASCII form, as browsers show them. Cut to MaxShown.
QString of(const QString &address);

// The text cut to `max` characters, an ellipsis marking the cut.
QString cut(const QString &text, int max = MaxShown);

} // namespace ShownAddress
