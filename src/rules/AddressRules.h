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

// How a listed entry approves an address.
//
// Contains: the address, encoded or readable, contains the entry's site root
// anywhere, ASCII letter case ignored. The rule the list has always had.
//
// WholeSiteName: the address is a page of the entry's site: an http or https
// address (either, whichever the entry names) whose host is the entry's host or
// one of its subdomains, on the port the entry names, under the entry's folder
// at a "/" boundary; or, for an entry that is a local file: folder, a file:
// address under that folder. User name, password, query and fragment never
// count. An entry without a scheme reads as http. The details (ports, letter
// case, host names outside ASCII, addresses that escape their folder) are
// given at approvesWholeSite. It only narrows Contains: an address it approves
// is always one Contains approves too.
//
// The program's help pages and the engine's cancelled-navigation page pass
// under both rules.
enum class SiteMatch
{
    Contains,
    WholeSiteName
};

// The filter's decision: whether the (normalised) address may be shown. It
// may when it is a help page of the program's own folder or the engine's
// cancelled-navigation page, or when a non-blank entry of sites(1 to 199)
// approves it under the rule given: by default when its encoded or readable
// form contains the entry's site root, ASCII letter case ignored.
bool IsAddressApproved(const QString &normalizedAddress, const SiteArray &sites,
                       SiteMatch match = SiteMatch::Contains);

// The content pane's decision on an address as the engine reports it (the
// address the engine will fetch): the help-page rule looks at that address
// itself, so only a real file: address is a help page, and the address must
// be approved both as it is and in its repaired form (NormalizeAddress). The
// repair may make an address refused, never approved.
bool IsReportedAddressApproved(const QString &reportedAddress, const SiteArray &sites,
                               SiteMatch match = SiteMatch::Contains);

// The whole-site decision for a list of this one entry, as IsAddressApproved
// with SiteMatch::WholeSiteName decides it, worked out without the prepared
// list's index. Besides the own pages, the entry (trimmed) approves the
// (normalised) address when all of these hold:
// - the entry is http or https (written so, or without a scheme) and so is
//   the address, either scheme for either entry (but see the last point); or
//   the entry is a file: address without a host (a local folder) and the
//   address is a file: address without a host. An entry of any other form,
//   or an http entry without a host, approves nothing.
// - host: the address's host in its ASCII form (IDN as punycode, QUrl's
//   EncodeUnicode), lower case, without one trailing dot, is the entry's host
//   so read or ends with "." and it. A literal IP address has no subdomains.
// - port: the scheme's default port counts as no port (":80" for http, ":443"
//   for https), and the entry's port, named or not, must be the address's:
//   an entry without a port approves the default port only, since another
//   port is another server.
// - folder: the entry's folder is its path cut back as siteRootOf cuts it (a
//   last part with a dot is a page name) and without a closing "/"; the
//   address's path, "." and ".." segments removed as the engine removes them,
//   must be that folder or lie under it at a "/" boundary ("/games" approves
//   "/games", "/games/" and "/games/x", never "/gamesevil"). Paths are
//   compared in their encoded form with ASCII letter case ignored, as the
//   Contains rule compares them: the list is typed by hand. A path holding an
//   encoded "/" or "\" ("%2F", "%5C") lies under no folder but the root,
//   since a server may read it as a separator and climb out.
// - and, so that the rule only ever narrows Contains by construction, the
//   address also contains this entry's site root as the Contains rule asks.
//   Where the two rules read an address differently, this decides: an entry
//   in punycode approves only addresses written so (not the readable name),
//   an entry in capitals outside ASCII ("BÜCHER") none, an entry written
//   "https://" only https addresses of its own host (its root keeps the
//   scheme), and an entry with a closing "/" not its host written with a
//   trailing dot.
bool approvesWholeSite(const QString &normalizedAddress, const QString &entry);

// The same decisions against a list prepared once. For Contains: the site
// roots in upper case (asciiUpper), indexed by their first characters, so that
// a refused address costs one pass over the address rather than one search
// per site. For WholeSiteName besides: each entry's host, port and folder,
// indexed by host, so that a decision reads the address once and looks up its
// host and each of its parent domains. update() prepares it again only for the
// entries that changed since the last call, and the whole-site part only while
// that rule is in use.
class ApprovedSites
{
public:
    // approves() and approvesReported() decide by match until the next update.
    void update(const SiteArray &sites, SiteMatch match = SiteMatch::Contains);
    bool approves(const QString &normalizedAddress) const;
    // As IsReportedAddressApproved.
    bool approvesReported(const QString &reportedAddress) const;

private:
    friend bool approvesWholeSite(const QString &normalizedAddress, const QString &entry);

    // An entry as the whole-site rule reads it (see approvesWholeSite).
    struct Site
    {
        bool prepared = false;  // read from the entry since it last changed
        bool web = false;       // an http or https site
        bool file = false;      // a local file: folder
        bool exactHost = false; // a literal IP address: no subdomains
        int port = -1;          // -1: the scheme's default port
        QString host;           // ASCII form, lower case, no trailing dot
        QString folder;         // encoded, ASCII upper case, no closing "/"; empty: all
    };
    // An address as the whole-site rule reads it; defined with the rules.
    class Address;

    static Site siteOf(const QString &trimmedEntry);
    static bool hostHolds(const Site &site, const Address &address);
    // Scheme, port and folder; the host is the caller's.
    static bool holds(const Site &site, const Address &address);
    bool containsRoot(const QString &upperAddress) const;
    bool approvesWholeSiteName(const QString &normalizedAddress) const;
    void prepareSites();

    SiteMatch m_match = SiteMatch::Contains;
    SiteArray m_sites;      // the entries the roots were made from
    QList<QString> m_roots; // asciiUpper site root of each entry, empty for none
    // Roots by their first four characters; shorter roots are searched whole.
    QHash<quint64, QList<int>> m_byPrefix;
    QList<int> m_short;
    // For WholeSiteName: each entry read, the http and https sites by host and
    // the local folders; the indexes follow m_sites while m_sitesIndexed.
    QList<Site> m_wholeSites;
    QHash<QString, QList<int>> m_byHost;
    QList<int> m_files;
    qsizetype m_longestHost = 0;
    bool m_sitesIndexed = false;
};

} // namespace basBrowser
