#pragma once

#include "core/SiteArray.h"

#include <QHash>
#include <QList>
#include <QString>

// The rules that decide which addresses the content pane may show. Each rule
// has a value-returning form for pure code; NormalizeAddress and GetSiteRoot
// also keep the in/out form in which the windows call them.
namespace basBrowser {

// Repairs the doubled prefixes the menu page's links carry and maps the
// introduction page's name to its local file in the program folder.
QString normalizedAddress(const QString &address, const QString &programFolder);
// The same for the program's own folder, rewriting the text it is given.
QString NormalizeAddress(QString &address);

// The part of a favourite's address that a requested address must contain:
// the scheme dropped, a last part with a dot (a page name) cut back to its folder.
QString siteRootOf(const QString &entry);
// The same, shortening the text it is given.
QString GetSiteRoot(QString &address);

// The address in the form a supervisor types it: path, query and fragment
// percent-decoded, the host in Unicode. The engine hands addresses on encoded
// ("%20", "%C3%BC", "xn--"), while the list holds them as typed.
QString readableAddress(const QString &address);

// The text with its ASCII letters in upper case and every other character as it
// is: no character ever folds onto another one (dotless "ı" onto "I", "ß" onto
// "SS"), so a look-alike name never matches a listed one.
QString asciiUpper(const QString &text);

// Whether the address is the engine's own page for a cancelled navigation,
// exactly as the engine reports it.
bool isCancelledNavigationPage(const QString &address);

// Whether the address is one of the program's own help pages: a file: address,
// encoded or readable, of a page in programFolder's html folder whose name
// begins with "WendoraHelp". Nothing else that merely contains the word.
bool isHelpPage(const QString &address, const QString &programFolder);

// The filter's decision: whether the (normalised) address may be shown. It
// may when it is a help page of the program's own folder or the engine's
// cancelled-navigation page, or when its encoded or readable form contains
// the site root of a non-blank entry of sites(1 to 199), ASCII letter case
// ignored.
bool IsAddressApproved(const QString &normalizedAddress, const SiteArray &sites);

// The content pane's decision on an address as the engine reports it (the
// address the engine will fetch): the help-page rule looks at that address
// itself, so only a real file: address is a help page, and a site root must
// be contained both in it and in its repaired form (NormalizeAddress). The
// repair may make an address refused, never approved.
bool IsReportedAddressApproved(const QString &reportedAddress, const SiteArray &sites);

// The same decision against a list prepared once: the site roots in upper case
// (asciiUpper), indexed by their first characters, so that a refused address
// costs one pass over the address rather than one search per site. update()
// prepares it again only for the entries that changed since the last call.
class ApprovedSites
{
public:
    void update(const SiteArray &sites);
    bool approves(const QString &normalizedAddress) const;
    // As IsReportedAddressApproved.
    bool approvesReported(const QString &reportedAddress) const;

private:
    bool containsRoot(const QString &upperAddress) const;

    SiteArray m_sites;      // the entries the roots were made from
    QList<QString> m_roots; // asciiUpper site root of each entry, empty for none
    // Roots by their first four characters; shorter roots are searched whole.
    QHash<quint64, QList<int>> m_byPrefix;
    QList<int> m_short;
};

} // namespace basBrowser
