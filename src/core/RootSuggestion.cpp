#include "core/RootSuggestion.h"

#include "core/AppError.h"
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
    const qsizetype colon = rest.indexOf(u':');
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

    const QString aceHost = url.host(QUrl::FullyEncoded).toLower();
    const QString port = url.port() >= 0 ? u':' + QString::number(url.port()) : QString();
    // The readable form is what a supervisor would type and what the filter also
    // compares; the encoded one is the fallback for what the list cannot store.
    const QString readableHost = QUrl::fromAce(aceHost.toLatin1(), QUrl::IgnoreIDNWhitelist);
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

} // namespace RootSuggestion
