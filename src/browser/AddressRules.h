#pragma once

#include <QString>

// The rules that decide which addresses the content pane may show.
namespace basBrowser {

// Repairs the doubled prefixes the menu page's links carry and maps the
// introduction page's name to its local file. Rewrites the text it is given
// and returns it.
QString NormalizeAddress(QString &address);

// The part of a favourite's address that a requested address must contain:
// the scheme dropped, a last part with a dot (a page name) cut back to its folder.
// May shorten the text it is given.
QString GetSiteRoot(QString &address);

// Whether the address (normalised) may be shown: it names a help page or the
// engine's cancelled-navigation page, or contains the site root of a non-blank
// entry of garrSiteAddress(1 to 199).
bool IsAddressApproved(const QString &normalizedAddress);

} // namespace basBrowser
