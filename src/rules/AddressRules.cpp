#include "rules/AddressRules.h"

#include "core/ConfigFile.h"
#include "core/basBrowser.h"

#include <QDir>
#include <QUrl>

#include <algorithm>

namespace basBrowser {

namespace {

const QString kIntroPage = QStringLiteral("WendoraHelpIntro.htm");
// The engine reports the scheme in lower case.
const QString kCancelledNavigationPage = QStringLiteral("about:NavigationCanceled");
const QString kHelpPagePrefix = QStringLiteral("WendoraHelp");

bool startsWithLower(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

constexpr qsizetype kPrefix = 4;

quint64 prefixKey(const QChar *at)
{
    quint64 key = 0;
    for (qsizetype i = 0; i < kPrefix; ++i)
        key = (key << 16) | at[i].unicode();
    return key;
}

// The program's own pages, which pass under every rule. The program folder is
// looked up for file: addresses only.
bool isOwnPage(const QString &address)
{
    return isCancelledNavigationPage(address) ||
           (startsWithLower(address, QStringLiteral("file:")) &&
            isHelpPage(address, ProgramFolder()));
}

int defaultPort(const QString &scheme)
{
    if (scheme == u"http")
        return 80;
    if (scheme == u"https")
        return 443;
    return -1;
}

// The port as the whole-site rule compares it: the scheme's default is none.
int namedPort(const QUrl &url)
{
    const int port = url.port();
    return port == defaultPort(url.scheme()) ? -1 : port;
}

// The host in its ASCII form (a name outside ASCII in punycode), lower case,
// without a trailing dot.
QString asciiHost(const QUrl &url)
{
    QString host = url.host(QUrl::EncodeUnicode).toLower();
    if (host.endsWith(u'.'))
        host.chop(1);
    return host;
}

// A literal IPv4 or IPv6 address, which has no subdomains.
bool isLiteralAddress(const QString &host)
{
    if (host.contains(u':'))
        return true;
    for (const QChar c : host) {
        if (c != u'.' && (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

// The path with its "." and ".." segments removed as the engine removes them
// (RFC 3986, 5.2.4: empty segments stay, ".." at the top stays at the top, a
// last "." or ".." leaves a closing "/"). QUrl has already decoded "%2E" and
// written every other escape in upper case. Not QUrl's NormalizePathSegments:
// Qt 6.4's makes "/a//./../games" into "/games" where the engine reads
// "/a/games", and "//a" into "/a".
QString withoutDotSegments(const QString &path)
{
    const bool absolute = path.startsWith(u'/');
    if (!path.contains(QStringLiteral("/.")) && !path.startsWith(u'.'))
        return path;
    const QList<QStringView> parts = QStringView(path).split(u'/');
    QList<QStringView> kept;
    for (qsizetype i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const QStringView part = parts[i];
        const bool last = i == parts.size() - 1;
        if (part == u"." || part == u"..") {
            if (part == u".." && !kept.isEmpty())
                kept.removeLast();
            if (last)
                kept.append(QStringView());
            continue;
        }
        kept.append(part);
    }
    QString result = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (i > 0)
            result += u'/';
        result += kept[i];
    }
    return result;
}

} // namespace

// The parts of an address the whole-site rule compares, read once, and its
// texts for the Contains check, made only when asked for.
class ApprovedSites::Address
{
public:
    enum class Kind
    {
        Other,
        Web,
        File
    };

    explicit Address(const QString &text) : m_text(text)
    {
        // Tolerant: the readable form holds blanks and other characters as typed.
        const QUrl url(text, QUrl::TolerantMode);
        if (!url.isValid())
            return;
        const QString scheme = url.scheme();
        if (scheme == u"http" || scheme == u"https") {
            host = asciiHost(url);
            if (host.isEmpty())
                return;
            kind = Kind::Web;
            port = namedPort(url);
        } else if (scheme == u"file") {
            if (!url.host().isEmpty() || url.port() >= 0)
                return;
            kind = Kind::File;
        } else {
            return;
        }
        QString encoded = url.path(QUrl::FullyEncoded);
        if (encoded.isEmpty())
            encoded = QStringLiteral("/");
        path = asciiUpper(withoutDotSegments(encoded));
        // A literal backslash is encoded as "%5C" too.
        encodedSeparator =
            path.contains(QStringLiteral("%2F")) || path.contains(QStringLiteral("%5C"));
    }

    // Whether the address, encoded or readable, contains the (upper-case,
    // non-empty) root, as the Contains rule asks.
    bool containsRoot(const QString &upperRoot) const
    {
        if (upperRoot.isEmpty())
            return false;
        if (m_upper.isNull())
            m_upper = asciiUpper(m_text);
        if (m_upper.contains(upperRoot))
            return true;
        if (!m_readableMade) {
            const QString readable = readableAddress(m_text);
            if (readable != m_text)
                m_readableUpper = asciiUpper(readable);
            m_readableMade = true;
        }
        return !m_readableUpper.isEmpty() && m_readableUpper.contains(upperRoot);
    }

    Kind kind = Kind::Other;
    QString host;                  // Web: ASCII form, lower case, no trailing dot
    int port = -1;                 // Web: -1 for the scheme's default
    QString path;                  // dot segments removed, ASCII upper case
    bool encodedSeparator = false; // "%2F" or "%5C" in the path

private:
    const QString &m_text;
    mutable QString m_upper;
    mutable QString m_readableUpper; // empty when the readable form is the address
    mutable bool m_readableMade = false;
};

QString normalizedAddress(const QString &address, const QString &programFolder)
{
    QString result = address;
    // The engine hands on "http://http://host/" as "http://http//host/" (a host
    // named "http" with an empty port): both are the doubled prefix.
    if (startsWithLower(result, QStringLiteral("http://http//")))
        result.replace(0, 13, QStringLiteral("http://"));
    else if (startsWithLower(result, QStringLiteral("http://https//")))
        result.replace(0, 14, QStringLiteral("https://"));
    else if (startsWithLower(result, QStringLiteral("http://file//")))
        result.replace(0, 13, QStringLiteral("file://"));
    if (startsWithLower(result, QStringLiteral("http://http://")) ||
        startsWithLower(result, QStringLiteral("http://https://")))
        result.remove(0, 7);
    if (startsWithLower(result, QStringLiteral("http://file://")))
        result.remove(0, 7);
    // File names are case-sensitive here: the folder and page keep their real case.
    static const QString menuLinkToIntro = QStringLiteral("http://") + kIntroPage + u'/';
    if (result.compare(menuLinkToIntro, Qt::CaseInsensitive) == 0)
        result = programFolder + QStringLiteral("/html/") + kIntroPage;
    else if (result.compare(kIntroPage, Qt::CaseInsensitive) == 0)
        result = QStringLiteral("file://") + programFolder + QStringLiteral("/html/") + kIntroPage;
    return result;
}

QString NormalizeAddress(QString &address)
{
    address = normalizedAddress(address, ProgramFolder());
    return address;
}

QString siteRootOf(const QString &entry)
{
    QString root = entry;
    if (startsWithLower(root, QStringLiteral("http://")) ||
        startsWithLower(root, QStringLiteral("file://")))
        root.remove(0, 7);
    const qsizetype slash = root.lastIndexOf(u'/');
    if (slash >= 0 && root.indexOf(u'.', slash + 1) >= 0)
        root.truncate(slash);
    return root;
}

QString GetSiteRoot(QString &address)
{
    address = siteRootOf(address);
    return address;
}

QString readableAddress(const QString &address)
{
    // Most addresses hold nothing encoded: they read as they are.
    const bool percent = address.contains(u'%');
    const bool aceHost = address.contains(QStringLiteral("xn--"), Qt::CaseInsensitive);
    if (!percent && !aceHost)
        return address;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return QUrl::fromPercentEncoding(address.toUtf8());
    QString readable = url.scheme() + u':';
    if (address.mid(readable.size(), 2) == u"//") {
        readable += QStringLiteral("//");
        if (!url.userName().isEmpty()) {
            readable += url.userName(QUrl::FullyDecoded);
            if (!url.password().isEmpty())
                readable += u':' + url.password(QUrl::FullyDecoded);
            readable += u'@';
        }
        readable +=
            QUrl::fromAce(url.host(QUrl::FullyEncoded).toLatin1(), QUrl::IgnoreIDNWhitelist);
        if (url.port() >= 0)
            readable += u':' + QString::number(url.port());
    }
    readable += url.path(QUrl::FullyDecoded);
    if (url.hasQuery())
        readable += u'?' + url.query(QUrl::FullyDecoded);
    if (url.hasFragment())
        readable += u'#' + url.fragment(QUrl::FullyDecoded);
    return readable;
}

QString asciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

bool isCancelledNavigationPage(const QString &address)
{
    return address == kCancelledNavigationPage;
}

bool isHelpPage(const QString &address, const QString &programFolder)
{
    if (!startsWithLower(address, QStringLiteral("file:")))
        return false;
    // Tolerant: the readable form holds blanks and other characters as typed.
    const QUrl url(address, QUrl::TolerantMode);
    // A fragment is a place in the page (Back returns to one); a query or a
    // host would be another address.
    if (!url.isValid() || url.scheme() != u"file" || !url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.port() >= 0 || url.hasQuery())
        return false;
    // An encoded separator is one folder more to the engine than to the text.
    const QString encodedPath = url.path(QUrl::FullyEncoded);
    if (encodedPath.contains(QStringLiteral("%2F"), Qt::CaseInsensitive) ||
        encodedPath.contains(QStringLiteral("%5C"), Qt::CaseInsensitive))
        return false;
    const QString folder = QDir::cleanPath(programFolder + QStringLiteral("/html")) + u'/';
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(folder))
        return false;
    // The page itself, not a folder beneath ("..", a backslash the engine
    // reads as a separator).
    const QStringView page = QStringView(path).mid(folder.size());
    return page.startsWith(kHelpPagePrefix) && !page.contains(u'/') && !page.contains(u'\\');
}

bool IsAddressApproved(const QString &normalizedAddress, const SiteArray &sites, SiteMatch match)
{
    ApprovedSites approved;
    approved.update(sites, match);
    return approved.approves(normalizedAddress);
}

bool IsReportedAddressApproved(const QString &reportedAddress, const SiteArray &sites,
                               SiteMatch match)
{
    ApprovedSites approved;
    approved.update(sites, match);
    return approved.approvesReported(reportedAddress);
}

bool approvesWholeSite(const QString &normalizedAddress, const QString &entry)
{
    if (isOwnPage(normalizedAddress))
        return true;
    const QString trimmed = entry.trimmed();
    const ApprovedSites::Site site = ApprovedSites::siteOf(trimmed);
    if (!site.web && !site.file)
        return false;
    const ApprovedSites::Address address(normalizedAddress);
    return ApprovedSites::hostHolds(site, address) && ApprovedSites::holds(site, address) &&
           address.containsRoot(asciiUpper(siteRootOf(trimmed)));
}

ApprovedSites::Site ApprovedSites::siteOf(const QString &trimmedEntry)
{
    Site site;
    site.prepared = true;
    QUrl url;
    if (startsWithLower(trimmedEntry, QStringLiteral("http://")) ||
        startsWithLower(trimmedEntry, QStringLiteral("https://")) ||
        startsWithLower(trimmedEntry, QStringLiteral("file:")))
        url = QUrl(trimmedEntry, QUrl::TolerantMode);
    else if (!trimmedEntry.isEmpty() && !trimmedEntry.contains(QStringLiteral("://")))
        url = QUrl(QStringLiteral("http://") + trimmedEntry, QUrl::TolerantMode);
    if (!url.isValid())
        return site;
    if (url.scheme() == u"file") {
        // A file: address with a host is another computer's, not a local folder.
        if (!url.host().isEmpty() || url.port() >= 0)
            return site;
        site.file = true;
    } else {
        site.host = asciiHost(url);
        if (site.host.isEmpty())
            return site;
        site.web = true;
        site.exactHost = isLiteralAddress(site.host);
        site.port = namedPort(url);
    }
    // Cut back as siteRootOf cuts (so "/games/.." is "/games", as its root
    // is), then read as the engine reads the address.
    QString folder = url.path(QUrl::FullyEncoded);
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash >= 0 && folder.indexOf(u'.', slash + 1) >= 0)
        folder.truncate(slash);
    folder = withoutDotSegments(folder);
    while (folder.endsWith(u'/'))
        folder.chop(1);
    site.folder = asciiUpper(folder);
    return site;
}

bool ApprovedSites::hostHolds(const Site &site, const Address &address)
{
    const QString &host = address.host;
    if (host == site.host)
        return true;
    const qsizetype at = host.size() - site.host.size() - 1;
    return !site.exactHost && at > 0 && host.at(at) == u'.' && host.endsWith(site.host);
}

bool ApprovedSites::holds(const Site &site, const Address &address)
{
    if (site.web) {
        if (address.kind != Address::Kind::Web || address.port != site.port)
            return false;
    } else if (!site.file || address.kind != Address::Kind::File) {
        return false;
    }
    if (site.folder.isEmpty())
        return true;
    const QString &path = address.path;
    return !address.encodedSeparator && path.startsWith(site.folder) &&
           (path.size() == site.folder.size() || path.at(site.folder.size()) == u'/');
}

void ApprovedSites::update(const SiteArray &sites, SiteMatch match)
{
    if (m_roots.isEmpty()) {
        m_roots.resize(ConfigFile::SiteRecordLimit + 1);
        m_wholeSites.resize(ConfigFile::SiteRecordLimit + 1);
    }
    m_match = match;
    bool changed = false;
    for (int i = 1; i <= ConfigFile::SiteRecordLimit; ++i) {
        const QString &entry = sites[std::size_t(i)];
        QString &known = m_sites[std::size_t(i)];
        // An entry that has not been assigned since still shares its text.
        if (known.isSharedWith(entry))
            continue;
        const bool same = known == entry;
        known = entry;
        if (same)
            continue;
        // A bare scheme leaves an empty root, which every address would contain.
        m_roots[i] = asciiUpper(siteRootOf(entry.trimmed()));
        m_wholeSites[i].prepared = false;
        changed = true;
    }
    if (changed) {
        m_sitesIndexed = false;
        m_byPrefix.clear();
        m_short.clear();
        for (int i = 1; i <= ConfigFile::SiteRecordLimit; ++i) {
            const QString &root = m_roots[i];
            if (root.size() >= kPrefix)
                m_byPrefix[prefixKey(root.constData())].append(i);
            else if (!root.isEmpty())
                m_short.append(i);
        }
    }
    if (match == SiteMatch::WholeSiteName && !m_sitesIndexed)
        prepareSites();
}

void ApprovedSites::prepareSites()
{
    m_byHost.clear();
    m_files.clear();
    m_longestHost = 0;
    for (int i = 1; i <= ConfigFile::SiteRecordLimit; ++i) {
        Site &site = m_wholeSites[i];
        if (!site.prepared)
            site = siteOf(m_sites[std::size_t(i)].trimmed());
        // An entry whose root is empty approves nothing under Contains either.
        if (m_roots[i].isEmpty())
            continue;
        if (site.web) {
            m_byHost[site.host].append(i);
            m_longestHost = std::max(m_longestHost, site.host.size());
        } else if (site.file) {
            m_files.append(i);
        }
    }
    m_sitesIndexed = true;
}

bool ApprovedSites::approves(const QString &normalizedAddress) const
{
    if (isOwnPage(normalizedAddress))
        return true;
    if (m_match == SiteMatch::WholeSiteName)
        return approvesWholeSiteName(normalizedAddress);
    if (containsRoot(asciiUpper(normalizedAddress)))
        return true;
    const QString readable = readableAddress(normalizedAddress);
    return readable != normalizedAddress && containsRoot(asciiUpper(readable));
}

bool ApprovedSites::approvesReported(const QString &reportedAddress) const
{
    if (!approves(reportedAddress))
        return false;
    const QString repaired = normalizedAddress(reportedAddress, ProgramFolder());
    return repaired == reportedAddress || approves(repaired);
}

bool ApprovedSites::approvesWholeSiteName(const QString &normalizedAddress) const
{
    const Address address(normalizedAddress);
    if (address.kind == Address::Kind::File) {
        for (const int i : m_files) {
            if (holds(m_wholeSites[i], address) && address.containsRoot(m_roots[i]))
                return true;
        }
        return false;
    }
    if (address.kind != Address::Kind::Web || m_byHost.isEmpty())
        return false;
    // The host itself, then each of its parent domains: "a.b.example",
    // "b.example", "example"; only those no longer than the longest listed
    // host, so that a host of many labels costs no more lookups than a short one.
    const QString &host = address.host;
    qsizetype from = 0;
    for (;;) {
        const bool wholeHost = from == 0;
        const auto sites = host.size() - from > m_longestHost ? m_byHost.constEnd()
                           : wholeHost                        ? m_byHost.constFind(host)
                                                              : m_byHost.constFind(host.mid(from));
        if (sites != m_byHost.constEnd()) {
            for (const int i : *sites) {
                const Site &site = m_wholeSites[i];
                if ((wholeHost || !site.exactHost) && holds(site, address) &&
                    address.containsRoot(m_roots[i]))
                    return true;
            }
        }
        const qsizetype dot = host.indexOf(u'.', from);
        if (dot < 0)
            return false;
        from = dot + 1;
    }
}

bool ApprovedSites::containsRoot(const QString &upperAddress) const
{
    for (const int i : m_short) {
        if (upperAddress.contains(m_roots[i]))
            return true;
    }
    if (m_byPrefix.isEmpty())
        return false;
    const QChar *chars = upperAddress.constData();
    for (qsizetype at = 0; at + kPrefix <= upperAddress.size(); ++at) {
        const auto candidates = m_byPrefix.constFind(prefixKey(chars + at));
        if (candidates == m_byPrefix.constEnd())
            continue;
        const QStringView rest = QStringView(upperAddress).mid(at);
        for (const int i : *candidates) {
            if (rest.startsWith(m_roots[i]))
                return true;
        }
    }
    return false;
}

} // namespace basBrowser
