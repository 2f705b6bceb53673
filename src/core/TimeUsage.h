#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <optional>

// The count of the child's browsing time today, kept in the account's data
// folder beside errors.log for every program of the account to add to.
//
// The file is one line of text, its fields separated by tabs: a tag naming
// it, the local date (yyyy-MM-dd), the seconds used, the extra seconds the
// supervisor granted and, of the seconds used, those outside the day's
// allowed hours. The last is what lets extra time be used outside the hours
// once and no more: the count alone cannot tell an hour used at noon from one
// used at night.
namespace TimeUsage {

// The most any count holds: a week of seconds. A larger number is no count
// this program wrote; adding stops there.
constexpr int SecondsLimit = 7 * 24 * 60 * 60;
// The most of the file that is read: a larger file is damaged.
constexpr qint64 FileLimit = 256;

struct Day
{
    QDate date;
    int secondsUsed = 0;
    int extraSeconds = 0;
    // Of secondsUsed, the seconds browsed outside the day's allowed hours.
    int secondsOutsideHours = 0;
};

// time-used.txt in the per-user data folder.
QString path();

QByteArray format(const Day &day);
// The day the line holds; nothing when the text is not such a line.
std::optional<Day> parse(const QByteArray &bytes);

// Every call below works on the file at `path` under a lock that other
// programs of the account wait for (five seconds at most, then AppError 70);
// the adding ones replace the file whole through a temporary file, readable
// by the account only, and load writes nothing.
//
// The day returned is always today's:
// - no file, or a file of an earlier day: a new day, nothing used;
// - a file dated today or tomorrow: its counts. Tomorrow is a clock put back
//   across midnight (or a move west across the date line); starting a new day
//   there would hand out a day's time for turning the clock back. The file
//   keeps the later date, so setting the clock right again gains nothing
//   either.
// - a file that does not parse, is larger than FileLimit or is dated more
//   than a day ahead (no clock slip, a wrong clock or damage): it is kept
//   aside as "<path>.damaged-<UTC time>" and today's count starts again from
//   zero; the call does its work on that new day and then throws AppError
//   321, which says so. Zero rather than a day used up: the child may remove
//   the file of their own account anyway, which also counts from zero, so a
//   harsher rule would protect nothing and only punish a damaged disk; the
//   report is what tells the supervisor. Where the file cannot be put aside,
//   it is left as it is, nothing is written, AppError 321 says that, and
//   later calls on that path in this program return a new day and count
//   nothing.

Day load(const QString &path, const QDate &today);
// Counts seconds of browsing; outsideHours when they were outside the day's
// allowed hours (TimeLimits::Decision::outsideHours). Returns the new totals.
Day addBrowsing(const QString &path, const QDate &today, int seconds, bool outsideHours);
// The supervisor's "More time" for today. Returns the new totals.
Day addExtra(const QString &path, const QDate &today, int extraSeconds);

} // namespace TimeUsage
