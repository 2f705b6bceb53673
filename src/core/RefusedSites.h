#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The record of the addresses the filter refused to the child, kept for the
// supervisor in the account's data folder beside errors.log. Only the
// account reads it; it holds the last Limit entries.
//
// The file is text, UTF-8: a first line naming it, then one line per entry,
// oldest first, its fields separated by tabs: the first and the last refusal
// (UTC, ISO 8601), the count, the address, the page on show and the suggested
// root. A tab, a line break or "%" inside a field is written as "%09", "%0A",
// "%0D" or "%25".
namespace RefusedSites {

constexpr int Limit = 500;
// A page chooses its addresses: each stored address, page and root is cut to
// this many characters (the root is found before the address is cut, and a
// root this long is never one Add to list adds).
constexpr int FieldLimit = 2000;
// The most of the file that is read: a larger file is no record this program
// wrote, and is treated as damaged. Writes drop the oldest entries to stay below.
constexpr qint64 FileLimit = 4 * 1024 * 1024;
// The same address refused again within this time counts on its entry.
constexpr qint64 RepeatSeconds = 60;

struct Entry
{
    QDateTime first;
    QDateTime last;
    int count = 1;
    QString address; // as the browser handed it on, without a password
    QString page;    // the page on show when it was first refused
    QString root;    // what an approval would add (RootSuggestion)
};

// refused-sites.txt in the per-user data folder.
QString path();

QByteArray format(const QList<Entry> &entries);
// The entries, oldest first; nothing when the text is not such a record or
// holds more than Limit entries.
std::optional<QList<Entry>> parse(const QByteArray &bytes);

// Adds a refusal at `when`: counted on the address's entry when that address
// was last refused less than RepeatSeconds before, which then becomes the
// newest entry; otherwise a new entry. The oldest entries go past Limit. The
// address, page and root are stored cut to FieldLimit.
void add(QList<Entry> &entries, const QString &address, const QString &page, const QString &root,
         const QDateTime &when);

// Every call below works on the file at `path` under a lock that other
// programs of the account wait for (five seconds at most, then AppError 70),
// and replaces the file whole through a temporary file, so that a crash
// leaves the old record or the new one. A damaged record (one that does not
// parse, or is larger than FileLimit) is kept aside as
// "<path>.damaged-<UTC time>" and replaced by a new one; the call does its
// work on the new record and then throws AppError 321, which says so. Where it
// cannot be put aside, it is left as it is, nothing is written, and AppError
// 321 says that; later calls on that path in this program do nothing.

struct Refusal
{
    QString address;
    QString page;
    QDateTime when;
    // What an approval would add, found before the address is cut
    // (RootSuggestion); empty for an address with no web site to approve.
    QString root;
};
// Records the refusals that have a root, in one update of the file; anything
// else is no site a supervisor could approve and is not recorded. Returns how
// many were.
int record(const QString &path, const QList<Refusal> &refusals);
// The entries, oldest first.
QList<Entry> load(const QString &path);
// Forgets the entries refused first at the same time for the same address as these.
void remove(const QString &path, const QList<Entry> &entries);
void clear(const QString &path);

} // namespace RefusedSites
