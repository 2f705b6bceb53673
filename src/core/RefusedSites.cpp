/*
 * Keeps the record of refused sites as a text file: a version line, then one tab-separated line
 * per entry holding the first and last times, a count, the address, the page and the root. Every
 * public call goes through update, which takes the file lock, reads and parses the file, moves a
 * damaged file aside, lets the call change the entries, and writes the file whole. add folds a
 * quick repeat of the newest entry for an address into that entry's count. format keeps only the
 * newest lines that fit within FileLimit.
 */
#include "core/RefusedSites.h"

#include "core/AppError.h"
#include "core/ErrorReport.h"
#include "core/RecordFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace RefusedSites {

namespace {

const QByteArray kFirstLine = QByteArrayLiteral("Wendora Explorer refused sites 1");

QByteArray escaped(const QString &field)
{
    // '%' is escaped first, so the '%' of the later escapes is not doubled: a tab becomes %09, not
    // %2509.
    QString text = field;
    text.replace(u'%', QStringLiteral("%25"))
        .replace(u'\t', QStringLiteral("%09"))
        .replace(u'\n', QStringLiteral("%0A"))
        .replace(u'\r', QStringLiteral("%0D"));
    return text.toUtf8();
}

// Every "%" of a stored field begins one of the escapes above.
QString unescaped(const QByteArray &field)
{
    // Because only these escapes ever appear, percent-decoding restores the field, and a literal
    // "%" comes back from %25.
    return QUrl::fromPercentEncoding(field);
}

QByteArray timeText(const QDateTime &when)
{
    // Times are stored in UTC, so they compare the same in any time zone.
    return when.toUTC().toString(Qt::ISODate).toLatin1();
}

std::optional<QDateTime> timeOf(const QByteArray &text)
{
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    if (!when.isValid())
        return std::nullopt;
    return when.toUTC();
}

QByteArray line(const Entry &entry)
{
    return timeText(entry.first) + '\t' + timeText(entry.last) + '\t' +
           QByteArray::number(entry.count) + '\t' + escaped(entry.address) + '\t' +
           escaped(entry.page) + '\t' + escaped(entry.root) + '\n';
}

// Cuts a field to FieldLimit UTF-16 units and drops one more unit when the cut would split a
// surrogate pair, so no half character is stored.
QString cutField(const QString &text)
{
    if (text.size() <= FieldLimit)
        return text;
    qsizetype keep = FieldLimit;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep);
}

QString putAside(const QString &path)
{
    return RecordFile::putAside(
        path, QStringLiteral("The record of refused sites %1 is damaged, and could not be "
                             "kept aside (%2). It has been left as it is, and no refused "
                             "site is recorded until the program starts again."));
}

// Reads the record under the lock, lets change() alter it and writes it back
// when change() says so. A damaged record is put aside and replaced first.
QList<Entry> update(const QString &path, const std::function<bool(QList<Entry> &)> &change)
{
    // A path that could not be put aside earlier is never read or written again.
    if (RecordFile::leftAlone(path))
        return {};
    // The folder is made before locking, because the lock file lives beside the record.
    QDir().mkpath(QFileInfo(path).path());
    const RecordFile::Lock lock(path, QStringLiteral("The record of refused sites %1 is in use by "
                                                     "another program; nothing was recorded.")
                                          .arg(path));
    QList<Entry> entries;
    bool damaged = false;
    const RecordFile::Contents contents = RecordFile::read(path, FileLimit);
    if (contents.exists) {
        // A file over FileLimit counts as damaged, just like one that does not parse.
        const std::optional<QList<Entry>> read =
            contents.tooLarge ? std::nullopt : parse(contents.bytes);
        if (read)
            entries = *read;
        else
            damaged = true;
    }
    QString aside;
    // The damaged bytes are moved aside before anything is written; if that fails, putAside throws
    // and nothing is written.
    if (damaged)
        aside = putAside(path);
    // A damaged record is always replaced, even when change() reports no change; change() then
    // works on an empty list.
    if (change(entries) || damaged)
        RecordFile::write(path, format(entries));
    // The throw comes after the write, so the new file already holds the change and the caller
    // still hears of the damage.
    if (damaged) {
        throw AppError(ErrorNumber::InvalidFileFormat,
                       QStringLiteral("The record of refused sites %1 was damaged. It has been "
                                      "replaced by a new one; the damaged file is kept as %2.")
                           .arg(path, aside));
    }
    return entries;
}

} // namespace

QString path()
{
    // The record sits in the same folder as the error log.
    return QFileInfo(ErrorReport::logPath()).path() + QStringLiteral("/refused-sites.txt");
}

QByteArray format(const QList<Entry> &entries)
{
    // The newest entries that fit below FileLimit.
    QList<QByteArray> lines;
    // The starting size counts the version line and its newline.
    qint64 size = kFirstLine.size() + 1;
    // Walks from the newest entry back and stops at the first line that does not fit, so every
    // older entry is dropped along with it.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        QByteArray next = line(entries[i]);
        if (size + next.size() > FileLimit)
            break;
        size += next.size();
        lines.prepend(std::move(next));
    }
    QByteArray bytes = kFirstLine + '\n';
    bytes.reserve(size);
    for (const QByteArray &text : lines)
        bytes += text;
    return bytes;
}

std::optional<QList<Entry>> parse(const QByteArray &bytes)
{
    // A file just made, before its first write.
    if (bytes.isEmpty())
        return QList<Entry>();
    // With the final newline required, split yields a trailing empty element, which removeLast
    // drops.
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    // More entries than Limit counts as damage, just like a wrong version line.
    if (lines.isEmpty() || lines.first() != kFirstLine || lines.size() - 1 > Limit)
        return std::nullopt;
    QList<Entry> entries;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 6)
            return std::nullopt;
        const std::optional<QDateTime> first = timeOf(fields[0]);
        const std::optional<QDateTime> last = timeOf(fields[1]);
        bool isNumber = false;
        const int count = fields[2].toInt(&isNumber);
        // Each entry needs two valid times, a count of at least 1 and a non-empty address.
        if (!first || !last || !isNumber || count < 1 || fields[3].isEmpty())
            return std::nullopt;
        entries.append({*first, *last, count, unescaped(fields[3]), unescaped(fields[4]),
                        unescaped(fields[5])});
    }
    return entries;
}

void add(QList<Entry> &entries, const QString &address, const QString &page, const QString &root,
         const QDateTime &when)
{
    const QString stored = cutField(address);
    // Only the newest entry for the address is considered; the break after the first match stops
    // the search there.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries[i].address != stored)
            continue;
        const qint64 since = entries[i].last.secsTo(when);
        // For example, a last refusal at 10:00:00 and a new one at 10:00:30 give since = 30, which
        // counts as a repeat when it is below RepeatSeconds; a negative since, from a clock that
        // went back, starts a new entry.
        if (since >= 0 && since < RepeatSeconds) {
            // The entry moves to the end, so the list stays ordered by last refusal and format
            // keeps it as the newest.
            Entry repeated = entries.takeAt(i);
            ++repeated.count;
            repeated.last = when.toUTC();
            entries.append(repeated);
            return;
        }
        break;
    }
    entries.append({when.toUTC(), when.toUTC(), 1, stored, cutField(page), cutField(root)});
    // The oldest entries beyond Limit are dropped from the front.
    if (entries.size() > Limit)
        entries.remove(0, entries.size() - Limit);
}

int record(const QString &path, const QList<Refusal> &refusals)
{
    QList<Refusal> web;
    for (const Refusal &refusal : refusals) {
        // Only refusals with a root are recorded; the rest are ignored.
        if (!refusal.root.isEmpty())
            web.append(refusal);
    }
    // Returns 0 without touching the file when nothing qualifies or the path is left alone.
    if (web.isEmpty() || RecordFile::leftAlone(path))
        return 0;
    // A password in an address is no business of the record.
    const auto withoutPassword = [](const QString &text) {
        const QUrl url(text, QUrl::TolerantMode);
        // RemovePassword keeps the user name; an address without a password is kept exactly as
        // given.
        return url.password().isEmpty() ? text
                                        : url.toString(QUrl::RemovePassword | QUrl::FullyEncoded);
    };
    update(path, [&](QList<Entry> &entries) {
        for (const Refusal &refusal : web)
            add(entries, withoutPassword(refusal.address), withoutPassword(refusal.page),
                refusal.root, refusal.when);
        return true;
    });
    return int(web.size());
}

QList<Entry> load(const QString &path)
{
    // A missing file returns no entries without making the folder, the lock or the file.
    if (!QFileInfo::exists(path))
        return {};
    return update(path, [](QList<Entry> &) { return false; });
}

void remove(const QString &path, const QList<Entry> &forget)
{
    update(path, [&](QList<Entry> &entries) {
        const qsizetype before = entries.size();
        entries.removeIf([&](const Entry &entry) {
            return std::any_of(forget.cbegin(), forget.cend(), [&](const Entry &gone) {
                // An entry is identified by its address together with its first time.
                return gone.address == entry.address && gone.first == entry.first;
            });
        });
        // The file is written only when something was actually removed.
        return entries.size() != before;
    });
}

void clear(const QString &path)
{
    update(path, [](QList<Entry> &entries) {
        entries.clear();
        return true;
    });
}

} // namespace RefusedSites
