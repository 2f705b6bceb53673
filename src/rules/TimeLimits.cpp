/*
 * Converts the time-limit settings to and from the 40-byte run and applies them to the clock.
 * read(), whyDamaged() and write() share the byte offsets kMinutesAt and kHoursAt, and
 * hoursPossible() judges which stored hours are usable. whyInvalid() runs first in write(), so
 * only storable settings reach the bytes. decide() turns settings, local time and today's usage
 * into a Decision, and endPageText() words that decision's next opening.
 */
#include "rules/TimeLimits.h"

#include "core/AppError.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace TimeLimits {

namespace {

constexpr int kMinutesAt = 1;
constexpr int kHoursAt = 8;
constexpr int kOursEnd = 22;
constexpr qint64 kQuarterSeconds = 15 * 60;
constexpr qint64 kDaySeconds = 24 * 60 * 60;
// A quarter of the qint64 range stands for unlimited minutes, so sums and differences with it,
// such as allowance - inside, stay in range.
constexpr qint64 kForever = std::numeric_limits<qint64>::max() / 4;

const std::array<const char *, 7> kDayNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                               "Friday", "Saturday", "Sunday"};

QString dayName(int index)
{
    // index runs 0 to 6, Monday first; operator[] does no bounds check.
    return QString::fromLatin1(kDayNames[std::size_t(index)]);
}

QString quarterText(int quarter)
{
    // Quarter 37 gives 09:15, and 96 gives 24:00.
    return QStringLiteral("%1:%2")
        .arg(quarter / 4, 2, 10, QLatin1Char('0'))
        .arg(quarter % 4 * 15, 2, 10, QLatin1Char('0'));
}

bool hoursPossible(int first, int last)
{
    // The last quarter may be 96, but the first must come strictly before it, so 0 and 96 is the
    // whole day and 40 and 40 is refused.
    return first >= 0 && last <= QuartersPerDay && first < last;
}

// The day as the rule uses it: hours that cannot be are the whole day, as
// read() makes of damaged bytes, and minutes below zero other than the
// no-limit code are none.
Day usable(Day day)
{
    if (!hoursPossible(day.firstQuarter, day.lastQuarter)) {
        day.firstQuarter = 0;
        day.lastQuarter = QuartersPerDay;
    }
    if (day.minutes < -1)
        day.minutes = 0;
    return day;
}

QString whyInvalid(const Day &day, const QString &name)
{
    // Only -1 is exempt. A value such as -5 would divide in write() to -1 and land on the no-limit
    // byte, so it is refused here.
    if (day.minutes != -1 && (day.minutes < 0 || day.minutes > MaxMinutes)) {
        return QStringLiteral("On %1 the minutes allowed (%2) must be between 0 and %3. For "
                              "more, choose no daily limit.")
            .arg(name)
            .arg(day.minutes)
            .arg(MaxMinutes);
    }
    // write() divides by the step, so 12 minutes would be stored as 2 steps and read back as 10.
    if (day.minutes % MinutesStep != 0 && day.minutes != -1) {
        return QStringLiteral("On %1 the minutes allowed (%2) must be a multiple of %3.")
            .arg(name)
            .arg(day.minutes)
            .arg(MinutesStep);
    }
    const int first = day.firstQuarter;
    const int last = day.lastQuarter;
    // Range is checked before order, so an hour past 24:00 gets this message rather than an
    // ordering one.
    if (first < 0 || first > QuartersPerDay || last < 0 || last > QuartersPerDay) {
        return QStringLiteral("On %1 the allowed hours must lie between 00:00 and 24:00.")
            .arg(name);
    }
    if (last < first) {
        return QStringLiteral("On %1 the end of the allowed hours (%2) is before their start (%3).")
            .arg(name, quarterText(last), quarterText(first));
    }
    if (last == first) {
        return QStringLiteral("On %1 the allowed hours start and end at %2. To allow no browsing "
                              "that day, set its minutes to 0.")
            .arg(name, quarterText(first));
    }
    return QString();
}

QDateTime at(const QDateTime &localNow, const QDate &date, int quarter)
{
    // The copy keeps localNow's time zone while the date and time of day are replaced; quarter 34
    // gives 08:30 on the given date.
    QDateTime moment = localNow;
    moment.setDate(date);
    moment.setTime(QTime(0, 0).addSecs(int(quarter * kQuarterSeconds)));
    return moment;
}

} // namespace

Settings read(const Run &run)
{
    Settings settings;
    // Without the mark, the defaults are returned: disabled, with every day unlimited and whole.
    if (run[0] != Mark)
        return settings;
    settings.enabled = true;
    for (int i = 0; i < 7; ++i) {
        Day &day = settings.days[std::size_t(i)];
        // Each minutes byte counts 5-minute steps unless it is the no-limit code; byte 24 reads as
        // 120 minutes.
        const int minutes = quint8(run[std::size_t(kMinutesAt + i)]);
        day.minutes = minutes == NoLimitCode ? -1 : minutes * MinutesStep;
        const int first = quint8(run[std::size_t(kHoursAt + 2 * i)]);
        const int last = quint8(run[std::size_t(kHoursAt + 2 * i + 1)]);
        // Unusable hours leave the defaults 0 and 96 in place, which is how a damaged day becomes
        // the whole day.
        if (hoursPossible(first, last)) {
            day.firstQuarter = first;
            day.lastQuarter = last;
        }
    }
    return settings;
}

QString whyDamaged(const Run &run)
{
    // A run without the mark is read as no limits, so none of its hours count as damaged.
    if (run[0] != Mark)
        return QString();
    QStringList days;
    for (int i = 0; i < 7; ++i) {
        if (!hoursPossible(quint8(run[std::size_t(kHoursAt + 2 * i)]),
                           quint8(run[std::size_t(kHoursAt + 2 * i + 1)])))
            days << dayName(i);
    }
    if (days.isEmpty())
        return QString();
    if (days.size() == 1) {
        return QStringLiteral("The allowed hours of %1 kept in the list are damaged. Until they "
                              "are set again, %1's minutes may be used at any hour.")
            .arg(days.first());
    }
    // The last name is taken off so the list reads "Monday, Tuesday and Sunday".
    const QString last = days.takeLast();
    return QStringLiteral("The allowed hours of %1 and %2 kept in the list are damaged. Until "
                          "they are set again, those days' minutes may be used at any hour.")
        .arg(days.join(QStringLiteral(", ")), last);
}

void write(const Settings &settings, Run &run)
{
    // Validation comes first, so refused settings throw before any byte of the run changes.
    const QString invalid = whyInvalid(settings);
    if (!invalid.isEmpty())
        throw AppError(ErrorNumber::InvalidProcedureCall, invalid);
    if (!settings.enabled) {
        // Only bytes 0 to 21 of a marked run are set to spaces; bytes 22 and up are never touched.
        if (run[0] == Mark)
            std::fill(run.begin(), run.begin() + kOursEnd, ' ');
        return;
    }
    run[0] = Mark;
    for (int i = 0; i < 7; ++i) {
        const Day &day = settings.days[std::size_t(i)];
        // 90 minutes is written as 18, and -1 as the no-limit code.
        run[std::size_t(kMinutesAt + i)] =
            char(day.minutes == -1 ? NoLimitCode : day.minutes / MinutesStep);
        run[std::size_t(kHoursAt + 2 * i)] = char(day.firstQuarter);
        run[std::size_t(kHoursAt + 2 * i + 1)] = char(day.lastQuarter);
    }
}

QString whyInvalid(const Settings &settings)
{
    if (!settings.enabled)
        return QString();
    for (int i = 0; i < 7; ++i) {
        const QString why = whyInvalid(settings.days[std::size_t(i)], dayName(i));
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

Decision decide(const Settings &settings, const QDateTime &localNow, const TimeUsage::Day &today)
{
    Decision decision;
    if (!settings.enabled)
        return decision;
    const QDate date = localNow.date();
    if (!localNow.isValid()) {
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("Invalid procedure call: the time limits need the time of "
                                      "day, and were given none."));
    }
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, matching days[0] to days[6]. usable()
    // repairs the day the same way read() does.
    const Day day = usable(settings.days[std::size_t(date.dayOfWeek() - 1)]);
    // now is whole seconds since local midnight; milliseconds are dropped.
    const qint64 now = localNow.time().msecsSinceStartOfDay() / 1000;
    const qint64 start = day.firstQuarter * kQuarterSeconds;
    const qint64 end = day.lastQuarter * kQuarterSeconds;
    decision.outsideHours = now < start || now >= end;
    const bool noDailyLimit = day.minutes == -1;
    // An unlimited whole day returns the default Decision: allowed, with secondsLeft -1.
    if (noDailyLimit && start == 0 && end == kDaySeconds)
        return decision;

    // A count for another date is ignored entirely, so usage and extra time from before midnight
    // do not carry over.
    const bool counted = today.date == date;
    const qint64 used = counted ? std::max(0, today.secondsUsed) : 0;
    // Outside seconds are clamped to the total used, so inside never goes below zero.
    const qint64 outside = counted ? std::clamp<qint64>(today.secondsOutsideHours, 0, used) : 0;
    const qint64 extra = counted ? std::max(0, today.extraSeconds) : 0;
    const qint64 inside = used - outside;
    const qint64 allowance = noDailyLimit ? kForever : day.minutes * qint64(60);
    // Example: 60 minutes allowed, and 3000 s used, of which 600 were outside the hours, with 1200
    // s extra. Then inside is 2400, allowanceLeft is 1200, and extraLeft is 1200 - 600 - 0 = 600.
    const qint64 allowanceLeft = std::max<qint64>(0, allowance - inside);
    // Extra time went on every second outside the hours, and on those inside
    // past the day's minutes.
    qint64 extraLeft =
        std::max<qint64>(0, extra - outside - std::max<qint64>(0, inside - allowance));

    // Browsing on from now: how far the time goes before it stops.
    qint64 reached = now;
    // Spends extra time towards until, advancing reached and draining extraLeft, and reports
    // whether until was reached before the extra time ran out.
    const auto onExtraTime = [&](qint64 until) {
        const qint64 use = std::min(until - reached, extraLeft);
        extraLeft -= use;
        reached += use;
        return reached == until;
    };
    // Before the start, only extra time can carry reached into the hours; if it runs out first,
    // going is false.
    bool going = reached >= start || onExtraTime(start);
    if (going && reached < end) {
        // Inside the hours, the day's own minutes are spent first, and extra time then carries on
        // towards the end.
        reached += std::min(end - reached, allowanceLeft);
        going = onExtraTime(end);
    }
    // Past the end, any remaining extra time runs on to midnight and never beyond it.
    if (going)
        onExtraTime(kDaySeconds);

    // Continuing the example with hours 08:00 to 20:00 at 19:50: 600 s of minutes reach 20:00, and
    // 600 s of extra time run past it. secondsLeft is then 1200 and minutesLeft 20.
    decision.secondsLeft = int(reached - now);
    decision.minutesLeft = decision.secondsLeft / 60;
    decision.allowed = decision.secondsLeft > 0;
    if (decision.allowed)
        return decision;

    // The reason is chosen in order: a day with 0 minutes, then spent minutes, otherwise the
    // hours.
    if (day.minutes == 0)
        decision.reason = Decision::NoBrowsingToday;
    else if (allowanceLeft == 0)
        decision.reason = Decision::NoMinutesLeft;
    else
        decision.reason = Decision::OutsideHours;

    // Before today's start, with minutes still left, browsing opens at today's first quarter.
    if (now < start && allowanceLeft > 0) {
        decision.nextOpening = at(localNow, date, day.firstQuarter);
        return decision;
    }
    // Otherwise the next seven days are scanned for the first whose minutes are not 0. If none
    // qualifies, nextOpening stays invalid; ahead 7 is the same weekday a week on.
    for (int ahead = 1; ahead <= 7; ++ahead) {
        const QDate next = date.addDays(ahead);
        const Day nextDay = usable(settings.days[std::size_t(next.dayOfWeek() - 1)]);
        if (nextDay.minutes != 0) {
            decision.nextOpening = at(localNow, next, nextDay.firstQuarter);
            break;
        }
    }
    return decision;
}

QString endPageText(const Decision &decision, const QDateTime &localNow)
{
    if (decision.allowed)
        return QString();
    if (!decision.nextOpening.isValid())
        return QStringLiteral("Time is up for today");
    const QString time = decision.nextOpening.toString(QStringLiteral("HH:mm"));
    // daysTo counts calendar days, so 0 is later today and 7 is the same weekday a week on, worded
    // as "next".
    const qint64 ahead = localNow.date().daysTo(decision.nextOpening.date());
    if (ahead == 0)
        return QStringLiteral("Browsing opens again at %1").arg(time);
    const QString name = dayName(decision.nextOpening.date().dayOfWeek() - 1);
    if (ahead == 7)
        return QStringLiteral("Browsing opens again next %1 at %2").arg(name, time);
    return QStringLiteral("Browsing opens again on %1 at %2").arg(name, time);
}

} // namespace TimeLimits
