#include "core/TimeUsage.h"

#include "core/AppError.h"
#include "core/ErrorReport.h"
#include "core/RecordFile.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include <algorithm>
#include <functional>

namespace TimeUsage {

namespace {

const QByteArray kTag = QByteArrayLiteral("Wendora Explorer time used 1");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Digits only: no sign, no blanks, nothing that toInt would also take.
std::optional<int> count(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > 7)
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    const int value = text.toInt();
    if (value > SecondsLimit)
        return std::nullopt;
    return value;
}

int sum(int a, int b)
{
    return int(std::min<qint64>(qint64(a) + b, SecondsLimit));
}

QString putAside(const QString &path)
{
    return RecordFile::putAside(
        path, QStringLiteral("The count of browsing time %1 is damaged, and could not be "
                             "kept aside (%2). It has been left as it is, and browsing time "
                             "is not counted until the program starts again."));
}

// Reads today's count under the lock; with a change, alters it and writes it
// back. A damaged count is put aside first and today's starts from zero.
Day update(const QString &path, const QDate &today, const std::function<void(Day &)> &change)
{
    Day day;
    day.date = today;
    if (RecordFile::leftAlone(path))
        return day;
    if (change)
        QDir().mkpath(QFileInfo(path).path());
    const RecordFile::Lock lock(path, QStringLiteral("The count of browsing time %1 is in use by "
                                                     "another program; nothing was counted.")
                                          .arg(path));
    // The date written back: a later one stays.
    QDate stamp = today;
    QString damage;
    const RecordFile::Contents contents = RecordFile::read(path, FileLimit);
    if (contents.exists) {
        const std::optional<Day> read = contents.tooLarge ? std::nullopt : parse(contents.bytes);
        if (!read) {
            damage = QStringLiteral("was damaged");
        } else if (read->date > today.addDays(1)) {
            damage = QStringLiteral("was dated %1, more than a day after today (%2): the clock "
                                    "may be wrong")
                         .arg(read->date.toString(kDateFormat), today.toString(kDateFormat));
        } else if (read->date >= today) {
            day = *read;
            day.date = today;
            stamp = read->date;
        }
    }
    QString aside;
    if (!damage.isEmpty())
        aside = putAside(path);
    if (change) {
        change(day);
        Day stored = day;
        stored.date = stamp;
        RecordFile::write(path, format(stored));
    }
    if (!damage.isEmpty()) {
        throw AppError(ErrorNumber::InvalidFileFormat,
                       QStringLiteral("The count of browsing time %1 %2. Today's count starts "
                                      "again from zero; the file is kept as %3.")
                           .arg(path, damage, aside));
    }
    return day;
}

void checkAmount(int seconds, const char *what)
{
    if (seconds < 0) {
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("Invalid procedure call: %1 seconds of %2 cannot be counted.")
                           .arg(seconds)
                           .arg(QLatin1String(what)));
    }
}

} // namespace

QString path()
{
    return QFileInfo(ErrorReport::logPath()).path() + QStringLiteral("/time-used.txt");
}

QByteArray format(const Day &day)
{
    return kTag + '\t' + day.date.toString(kDateFormat).toLatin1() + '\t' +
           QByteArray::number(day.secondsUsed) + '\t' + QByteArray::number(day.extraSeconds) +
           '\t' + QByteArray::number(day.secondsOutsideHours) + '\n';
}

std::optional<Day> parse(const QByteArray &bytes)
{
    if (!bytes.endsWith('\n') || bytes.count('\n') != 1)
        return std::nullopt;
    const QList<QByteArray> fields = bytes.chopped(1).split('\t');
    if (fields.size() != 5 || fields[0] != kTag)
        return std::nullopt;
    const QString dateText = QString::fromLatin1(fields[1]);
    const QDate date = QDate::fromString(dateText, kDateFormat);
    const std::optional<int> used = count(fields[2]);
    const std::optional<int> extra = count(fields[3]);
    const std::optional<int> outside = count(fields[4]);
    // Every second outside the hours is a second used.
    if (!date.isValid() || date.toString(kDateFormat) != dateText || !used || !extra || !outside ||
        *outside > *used)
        return std::nullopt;
    return Day{date, *used, *extra, *outside};
}

Day load(const QString &path, const QDate &today)
{
    if (!QFileInfo::exists(path)) {
        Day day;
        day.date = today;
        return day;
    }
    return update(path, today, nullptr);
}

Day addBrowsing(const QString &path, const QDate &today, int seconds, bool outsideHours)
{
    checkAmount(seconds, "browsing");
    return update(path, today, [&](Day &day) {
        day.secondsUsed = sum(day.secondsUsed, seconds);
        if (outsideHours)
            day.secondsOutsideHours = sum(day.secondsOutsideHours, seconds);
    });
}

Day addExtra(const QString &path, const QDate &today, int extraSeconds)
{
    checkAmount(extraSeconds, "extra time");
    return update(path, today,
                  [&](Day &day) { day.extraSeconds = sum(day.extraSeconds, extraSeconds); });
}

} // namespace TimeUsage
