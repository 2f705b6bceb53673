#pragma once

#include "core/TimeUsage.h"

#include <QDateTime>
#include <QString>

#include <array>

// The time limits of the child's browsing: the settings the supervisor keeps
// in the list's reserved run 3, and the rule that says from the wall clock and
// today's count whether the child may browse now, and for how long.
//
// The run, 40 bytes:
//   0       'L' when limits are set; anything else is no limits (every list
//           made before them, a fresh list's spaces).
//   1..7    Monday to Sunday: the minutes allowed, in units of 5; 0 is no
//           browsing that day, 255 no daily limit.
//   8..21   Monday to Sunday in turn: the first and the last allowed quarter
//           hour of the day, 0 to 96; browsing is allowed from first*15
//           minutes up to, not including, last*15 minutes.
//   22..39  not ours: kept as they were.
namespace TimeLimits {

constexpr char Mark = 'L';
constexpr int NoLimitCode = 255;
constexpr int MinutesStep = 5;
// 255 is the no-limit code, so 254 steps is the most a day can be given.
constexpr int MaxMinutes = (NoLimitCode - 1) * MinutesStep;
constexpr int QuartersPerDay = 96;

struct Day
{
    // 0 to MaxMinutes in steps of MinutesStep; -1 is no daily limit.
    int minutes = -1;
    // The allowed hours in quarter hours from midnight; 0 and 96 is the whole day.
    int firstQuarter = 0;
    int lastQuarter = QuartersPerDay;
};

struct Settings
{
    bool enabled = false;
    std::array<Day, 7> days{}; // Monday to Sunday
};

using Run = std::array<char, 40>;

// The settings the run holds; no limits without the mark. A day whose hours
// cannot be (a quarter past 96, an end not after the start) reads as the whole
// day, its minutes kept: a damaged byte must not lock the child out of a day,
// and the minutes, which any byte can hold, still bound it. whyDamaged() says
// which days, for the supervisor to see.
Settings read(const Run &run);
// What read() had to make of damaged hours; empty when nothing.
QString whyDamaged(const Run &run);
// Writes bytes 0 to 21 and keeps 22 to 39. Settings without limits clear a
// run that held them back to a fresh list's spaces, and leave a run that did
// not as it was. Throws AppError 5 with whyInvalid()'s message, the run
// untouched, for settings that cannot be stored.
void write(const Settings &settings, Run &run);

// The message a window shows for settings that cannot be stored, naming the
// first day at fault; empty when they can. Settings without limits always can.
QString whyInvalid(const Settings &settings);

struct Decision
{
    enum Reason
    {
        Open,
        NoMinutesLeft,
        OutsideHours,
        NoBrowsingToday
    };

    bool allowed = true;
    // How long the child can keep browsing from now, today; -1 is no limit
    // today. The decision goes by the seconds; the minutes, rounded down, are
    // for showing.
    int secondsLeft = -1;
    int minutesLeft = -1;
    // Where browsing is not allowed: the next local moment it opens again;
    // invalid when allowed, or when no day of the next seven opens.
    QDateTime nextOpening;
    Reason reason = Open;
    // Now is outside today's allowed hours: browsing now is on extra time,
    // and is counted so (TimeUsage::addBrowsing).
    bool outsideHours = false;
};

// localNow is local time, the only clock the rule sees; today is the count
// of localNow's date (a count of another day, say the one loaded before
// midnight, counts as nothing used).
//
// Within the allowed hours the child browses on the day's minutes, then on
// extra time. Extra time is the supervisor's, granted for today while they
// are there agreeing: it adds to the minutes and may also be used outside
// the allowed hours, until it is used up; the day's own minutes are never
// used outside the hours. The seconds left follow that through the rest of
// the day: before the start on extra time into the hours, through the hours,
// past their end on what is left of the extra time, up to midnight. Throws
// AppError 5 for an invalid localNow.
Decision decide(const Settings &settings, const QDateTime &localNow, const TimeUsage::Day &today);

// The end page's line: "Browsing opens again at 15:00" when that is today,
// "Browsing opens again on Tuesday at 08:00" on another day ("next Monday"
// a week on), "Time is up for today" when no day opens. Empty when allowed.
QString endPageText(const Decision &decision, const QDateTime &localNow);

} // namespace TimeLimits
