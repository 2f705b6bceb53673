#include "rules/AddressRules.h"

#include "core/ConfigFile.h"
#include "core/basBrowser.h"

#include <QDir>
#include <QUrl>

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

} // namespace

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

bool IsAddressApproved(const QString &normalizedAddress, const SiteArray &sites)
{
    ApprovedSites approved;
    approved.update(sites);
    return approved.approves(normalizedAddress);
}

bool IsReportedAddressApproved(const QString &reportedAddress, const SiteArray &sites)
{
    ApprovedSites approved;
    approved.update(sites);
    return approved.approvesReported(reportedAddress);
}

void ApprovedSites::update(const SiteArray &sites)
{
    if (m_roots.isEmpty())
        m_roots.resize(ConfigFile::SiteRecordLimit + 1);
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
        changed = true;
    }
    if (!changed)
        return;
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

bool ApprovedSites::approves(const QString &normalizedAddress) const
{
    // The program folder is looked up for file: addresses only.
    if (isCancelledNavigationPage(normalizedAddress) ||
        (startsWithLower(normalizedAddress, QStringLiteral("file:")) &&
         isHelpPage(normalizedAddress, ProgramFolder())))
        return true;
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
