/*
 * Cleans up requested addresses and decides whether the content pane may show them.
 * normalizedAddress repairs doubled scheme prefixes and maps the introduction page's name to its
 * file under the program folder. NormalizeAddress and GetSiteRoot write their result back into the
 * caller's string as well as returning it. IsAddressApproved compares two upper-cased forms of the
 * address, as given and with percent-encoding and punycode undone, against each favourite's site
 * root.
 */
#include "browser/AddressRules.h"

#include "core/ConfigFile.h"

#include <QUrl>

namespace basBrowser {

namespace {

const QString kIntroPage = QStringLiteral("WendoraHelpIntro.htm");

bool startsWithLower(const QString &text, const QString &prefix)
{
    // Only the text is lowered, so prefix must be given in lower case; a text shorter than prefix
    // yields a shorter left part and never matches.
    return text.left(prefix.size()).toLower() == prefix;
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
    const QString introInHelp = programFolder + QStringLiteral("/html/") + kIntroPage;
    const QString lower = result.toLower();
    if (lower == QStringLiteral("http://") + kIntroPage.toLower() + u'/')
        result = introInHelp;
    else if (lower == kIntroPage.toLower())
        result = QStringLiteral("file://") + introInHelp;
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
    // An address that fails strict parsing or has no scheme is only percent-decoded; otherwise it
    // is rebuilt from decoded parts, with the host turned from ACE form to Unicode.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return QUrl::fromPercentEncoding(address.toUtf8());
    QString readable = url.scheme() + u':';
    // The "//" authority part is added only when the original has it after the scheme, so
    // "about:blank" stays without one; port() is -1 when absent.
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

bool IsAddressApproved(const QString &normalizedAddress, const SiteArray &sites)
{
    const QString encoded = normalizedAddress.toUpper();
    if (encoded.contains(QStringLiteral("ABOUT:NAVIGATIONCANCELED")) ||
        encoded.contains(QStringLiteral("WENDORAHELP")))
        return true;
    const QString readable = readableAddress(normalizedAddress).toUpper();
    // Entries 1 through SiteRecordLimit are read; index 0 is never looked at.
    for (int i = 1; i <= ConfigFile::SiteRecordLimit; ++i) {
        const QString entry = sites[std::size_t(i)].trimmed();
        if (entry.isEmpty())
            continue;
        const QString root = siteRootOf(entry).toUpper();
        // A bare scheme leaves an empty root, which every address would contain.
        if (!root.isEmpty() && (encoded.contains(root) || readable.contains(root)))
            return true;
    }
    // With every entry blank, only the help and cancelled-navigation pages are approved.
    return false;
}

} // namespace basBrowser
