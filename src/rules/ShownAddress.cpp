/*
 * Builds the text a supervisor is shown for an address. of() parses it tolerantly and replaces the
 * host part of Qt's display string with a host chosen by shownHost(). It then percent-encodes
 * bidirectional controls through withBidiEncoded() and shortens the result with cut(). An address
 * QUrl rejects skips the host step but is still encoded and cut. mixesScripts() and scriptGroup()
 * decide whether the readable host or its encoded form is shown.
 */
#include "rules/ShownAddress.h"

#include <QSet>
#include <QUrl>

#include <algorithm>

namespace ShownAddress {

namespace {

bool isBidiControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// The scripts of Japanese, Chinese and Korean names mix with each other and
// with Latin by nature; any other mix is a look-alike.
int scriptGroup(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
        // Folding these scripts into one value lets a Japanese label that mixes Han and Kana count
        // as a single script.
        return QChar::Script_Han;
    default:
        return script;
    }
}

bool mixesScripts(const QString &label)
{
    QSet<int> groups;
    for (const char32_t c : label.toUcs4()) {
        const QChar::Script script = QChar::script(c);
        if (script != QChar::Script_Common && script != QChar::Script_Inherited)
            groups.insert(scriptGroup(script));
    }
    // Latin is dropped only when a CJK group is present, so a label of Han plus Latin counts as
    // one group and stays readable.
    if (groups.contains(QChar::Script_Han))
        groups.remove(QChar::Script_Latin);
    return groups.size() > 1;
}

// The host's readable form unless one of its names mixes scripts.
QString shownHost(const QString &aceHost)
{
    const QString readable = QUrl::fromAce(aceHost.toLatin1(), QUrl::IgnoreIDNWhitelist);
    // An empty readable form falls back to the encoded host.
    if (readable.isEmpty())
        return aceHost;
    for (const QString &label : readable.split(u'.')) {
        if (mixesScripts(label))
            return aceHost;
    }
    return readable;
}

QString withBidiEncoded(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        result +=
            isBidiControl(c) ? QString::fromLatin1(QUrl::toPercentEncoding(character)) : character;
    }
    return result;
}

} // namespace

QString of(const QString &address)
{
    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid())
        return cut(withBidiEncoded(address));
    QString shown = url.toDisplayString(QUrl::RemoveUserInfo);
    const QString authority = url.scheme() + QStringLiteral("://");
    const QString host = url.host(QUrl::FullyEncoded);
    // The host is replaced only when the display string starts with the scheme and "://". Its span
    // then runs from that prefix to the first "/", "?" or "#".
    if (!host.isEmpty() && !url.scheme().isEmpty() && shown.startsWith(authority)) {
        const qsizetype start = authority.size();
        qsizetype end = shown.size();
        for (const QChar stop : {u'/', u'?', u'#'}) {
            const qsizetype at = shown.indexOf(stop, start);
            if (at >= 0)
                end = std::min(end, at);
        }
        const QString port = url.port() >= 0 ? u':' + QString::number(url.port()) : QString();
        // A host containing ':' is an IPv6 literal and gets its brackets back; any other host goes
        // through the script check.
        const QString name = host.contains(u':') ? u'[' + host + u']' : shownHost(host);
        shown.replace(start, end - start, name + port);
    }
    return cut(withBidiEncoded(shown));
}

QString cut(const QString &text, int max)
{
    if (text.size() <= max)
        return text;
    qsizetype keep = max - 1;
    // Stepping back past a high surrogate keeps a pair whole. With max 5 and a pair at indexes 3
    // and 4, keep drops from 4 to 3 before the ellipsis.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

} // namespace ShownAddress
