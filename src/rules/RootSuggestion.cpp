#include "rules/RootSuggestion.h"

#include "core/AppError.h"
#include "core/ConfigRecord.h"
#include "core/TextCodec.h"

#include <QRegularExpression>
#include <QUrl>

namespace RootSuggestion {

namespace {

const QString kWww = QStringLiteral("www.");

bool storable(const QString &text)
{
    try {
        TextCodec::encode(text);
        return true;
    } catch (const AppError &) {
        return false;
    }
}

// The host and first folder of a path ("/games/puzzles/p.htm" gives "/games/").
// A path of one part has no folder: a page name (with a dot) leaves the top
// folder, and a name without one stays as it is, without a closing "/", so that
// the address asked for ("/games", which the server may send on to "/games/")
// is approved too.
QString firstFolder(const QString &path)
{
    if (path.isEmpty() || path == u"/")
        return QStringLiteral("/");
    const qsizetype second = path.indexOf(u'/', 1);
    if (second >= 0)
        return path.left(second + 1);
    return path.contains(u'.') ? QStringLiteral("/") : path;
}

// A listed entry's host in the encoded, lower-case form without "www.".
QString hostKey(QString host)
{
    host = host.toLower();
    const QString ace = QString::fromLatin1(QUrl::toAce(host));
    if (!ace.isEmpty())
        host = ace;
    if (host.startsWith(kWww))
        host.remove(0, kWww.size());
    return host;
}

QString entryHost(const QString &entry)
{
    static const QRegularExpression scheme(QStringLiteral("^[a-z][a-z0-9+.-]*://"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString rest = entry.trimmed();
    rest.remove(scheme);
    const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    if (end >= 0)
        rest.truncate(end);
    const qsizetype at = rest.lastIndexOf(u'@');
    if (at >= 0)
        rest.remove(0, at + 1);
    // A literal IPv6 address keeps its brackets, which hold its colons.
    const qsizetype close = rest.startsWith(u'[') ? rest.indexOf(u']') : -1;
    const qsizetype colon = rest.indexOf(u':', close + 1);
    if (colon >= 0)
        rest.truncate(colon);
    return rest;
}

} // namespace

Suggestion suggest(const QString &address, const QStringList &listedEntries)
{
    const QUrl url(address, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return {};

    QString aceHost = url.host(QUrl::FullyEncoded).toLower();
    const QString port = url.port() >= 0 ? u':' + QString::number(url.port()) : QString();
    // The readable form is what a supervisor would type and what the filter also
    // compares; the encoded one is the fallback for what the list cannot store.
    // A literal IPv6 address has no readable form, and is written in brackets.
    const bool ipv6 = aceHost.contains(u':');
    if (ipv6)
        aceHost = u'[' + aceHost + u']';
    const QString readableHost =
        ipv6 ? aceHost : QUrl::fromAce(aceHost.toLatin1(), QUrl::IgnoreIDNWhitelist);
    const QString readableRoot = readableHost + port + firstFolder(url.path(QUrl::FullyDecoded));
    const bool readable = storable(readableRoot) && storable(readableHost);
    const QString host = readable ? readableHost : aceHost;

    Suggestion suggestion;
    suggestion.root =
        readable ? readableRoot : aceHost + port + firstFolder(url.path(QUrl::FullyEncoded));
    suggestion.description = host.startsWith(kWww) ? host.mid(kWww.size()) : host;

    const QString key = hostKey(aceHost);
    for (const QString &entry : listedEntries) {
        const QString listedHost = entryHost(entry);
        if (!listedHost.isEmpty() && hostKey(listedHost) == key) {
            const QString hostRoot = host + port + u'/';
            if (hostRoot != suggestion.root)
                suggestion.hostRoot = hostRoot;
            break;
        }
    }
    return suggestion;
}

QString whyNotAddable(const QString &root, const QStringList &listedEntries)
{
    const QString host = entryHost(root);
    if (host.isEmpty() || host == u"[]") {
        return QStringLiteral("Add to list cannot add \"%1\": it names no host, and every web "
                              "address would contain it.")
            .arg(root);
    }
    if (root.size() > ConfigRecord::SiteAddressWidth) {
        return QStringLiteral("Add to list cannot add this root: it is %1 characters long, and the "
                              "list's address field holds %2. Cut short, it would approve more "
                              "than this address; type a shorter root on the configuration "
                              "screen if that is what you mean.")
            .arg(root.size())
            .arg(ConfigRecord::SiteAddressWidth);
    }
    // An IPv4 address has its dots; an IPv6 one its brackets.
    if (host.contains(u'.') || host.startsWith(u'[') ||
        host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return QString();
    const QString key = hostKey(host);
    for (const QString &entry : listedEntries) {
        const QString listedHost = entryHost(entry);
        if (!listedHost.isEmpty() && hostKey(listedHost) == key)
            return QString();
    }
    return QStringLiteral("Add to list cannot add \"%1\": the host name \"%2\" has no dot, so "
                          "every address that contains \"%1\" would be approved, on any site. "
                          "Type the site's full name on the configuration screen.")
        .arg(root, host);
}

} // namespace RootSuggestion
