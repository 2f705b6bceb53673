/*
 * Checks the time-limit rules on plain values: reading and writing the settings in a 40-byte run,
 * the messages for settings that cannot be stored or kept, and the decision on whether browsing is
 * allowed at a given moment. Tests write settings as a compact text of seven days, which week()
 * turns into Settings; summary() turns Settings back into that text, so read results compare as
 * strings. The byte rows show the run's layout as the tests use it: the mark 'L' in byte 0, seven
 * minute bytes, fourteen hour bytes, then bytes 22 to 39 that must come through untouched. Each
 * decide() row gives a week, a moment and a day's count, and checks the Decision's fields and the
 * end-page text.
 */
#include "core/AppError.h"
#include "rules/TimeLimits.h"

#include <QtTest>

using TimeLimits::Decision;
using TimeLimits::Run;
using TimeLimits::Settings;

// The time limits: the bytes the list keeps them in, the messages for
// settings that cannot be kept, and when the child may browse.
class tst_TimeLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readRun_data();
    void readRun();
    void writeRun_data();
    void writeRun();
    void writeRefusesWhatCannotBeStored();
    void whyInvalid_data();
    void whyInvalid();
    void decide_data();
    void decide();
    void decideNeedsTheTime();
};

namespace {

// 1 June 2026 is a Monday, far from any change of the clocks.
const QDate kMonday(2026, 6, 1);

// Moment at the given clock time, day days after kMonday: at(1, "09:00") is Tuesday at 09:00 and
// at(7, ...) is the next Monday. The time is read as ISO, so "16:59:30" keeps its seconds.
QDateTime at(int day, const char *time)
{
    return QDateTime(kMonday.addDays(day), QTime::fromString(QLatin1String(time), Qt::ISODate));
}

// Quarter hour of the day from "hh:mm", counting from 0 at midnight: "09:00" gives 9*4 + 0 = 36,
// "17:00" gives 68, "24:00" gives 96 and "24:15" gives 97. Minutes round down to the quarter, so
// "09:10" would also give 36.
int quarterOf(const QString &time)
{
    const QStringList parts = time.split(u':');
    return parts[0].toInt() * 4 + parts[1].toInt() / 15;
}

// Inverse of quarterOf for whole quarters, zero-padded: 68 gives "17:00" and 96 gives "24:00", so
// summary() writes days the way the rows do.
QString timeOf(int quarter)
{
    return QStringLiteral("%1:%2")
        .arg(quarter / 4, 2, 10, QLatin1Char('0'))
        .arg(quarter % 4 * 15, 2, 10, QLatin1Char('0'));
}

// A day as "minutes first-last", minutes "-" for no daily limit: "60 09:00-17:00".
TimeLimits::Day dayOf(const QString &written)
{
    const QStringList parts = written.split(u' ');
    const QStringList hours = parts[1].split(u'-');
    // Only a lone "-" means no daily limit (-1); "-5" parses as the number -5, which the
    // below-zero row in whyInvalid relies on.
    return {parts[0] == QLatin1String("-") ? -1 : parts[0].toInt(), quarterOf(hours[0]),
            quarterOf(hours[1])};
}

// Limits from one day as written for every day, or seven, Monday first, each
// after ", "; none from no text.
Settings week(const QString &text)
{
    // SkipEmptyParts makes an empty string give no days, and that is what turns the limits off.
    const QStringList days = text.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    Settings settings;
    settings.enabled = !days.isEmpty();
    for (int i = 0; i < 7 && settings.enabled; ++i)
        settings.days[std::size_t(i)] = dayOf(days.value(days.size() == 7 ? i : 0));
    return settings;
}

// Writes Settings back in week()'s text form, always seven days, or "off" when disabled. Each
// day's minutes and both hour bounds take part in the comparisons readRun and writeRun make.
QString summary(const Settings &settings)
{
    if (!settings.enabled)
        return QStringLiteral("off");
    QStringList days;
    for (const TimeLimits::Day &day : settings.days) {
        days << QStringLiteral("%1 %2-%3")
                    .arg(day.minutes == -1 ? QStringLiteral("-") : QString::number(day.minutes),
                         timeOf(day.firstQuarter), timeOf(day.lastQuarter));
    }
    return days.join(QStringLiteral(", "));
}

// Each int becomes one byte, so 255 lands as 0xFF; rows use this to spell out stored runs byte by
// byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result += char(value);
    return result;
}

// Bytes 22 to 39, none of them ours.
const QByteArray kTail =
    bytes({0, 255, 'L', 1, 2, 3, ' ', 'x', 0, 0, 96, 97, 'r', 'e', 's', 't', 9, 10});

// Copies text into a zeroed Run from its first byte; every row passes exactly 40 bytes, and
// readRun checks that first.
Run runOf(const QByteArray &text)
{
    Run run{};
    std::copy(text.cbegin(), text.cend(), run.begin());
    return run;
}

// All of the run's bytes, zeros included, so writeRun compares the whole run and not just a
// prefix.
QByteArray textOf(const Run &run)
{
    return QByteArray(run.data(), qsizetype(run.size()));
}

} // namespace

// Columns: a stored run, the settings expected from it in week() form or "off", and the damage
// message, empty when nothing is damaged.
void tst_TimeLimits::readRun_data()
{
    QTest::addColumn<QByteArray>("run");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("damage");

    const QByteArray spaces(40, ' ');
    // Without an exact 'L' in byte 0 the run holds no limits, whatever follows: spaces, zeros, or
    // a lower-case 'l' before valid bytes all read as off.
    QTest::newRow("a fresh list's spaces") << spaces << "off"
                                           << "";
    QTest::newRow("zero bytes") << QByteArray(40, '\0') << "off"
                                << "";
    // Minute bytes count fives, Monday first. As the limits row shows, 12 is 60, 0 is 0, 255 is no
    // daily limit, 254 is 1270, 1 is 5 and 6 is 30.
    const QByteArray minutes = bytes({12, 0, 255, 254, 1, 6, 6});
    // Hour bytes are each day's first and last quarter, in pairs: 36,68 is 09:00-17:00, 0,96 is
    // the whole day, 0,1 is 00:00-00:15 and 95,96 is 23:45-24:00.
    const QByteArray hours = bytes({36, 68, 0, 96, 32, 48, 0, 1, 95, 96, 36, 68, 36, 68});
    QTest::newRow("another mark is no limits") << QByteArray("l" + minutes + hours + kTail) << "off"
                                               << "";
    QTest::newRow("limits")
        << QByteArray("L" + minutes + hours + kTail)
        << "60 09:00-17:00, 0 00:00-24:00, - 08:00-12:00, 1270 00:00-00:15, 5 23:45-24:00, "
           "30 09:00-17:00, 30 09:00-17:00"
        << "";
    // Byte 2 of the hours is Tuesday's first quarter. 97 lies past 24:00, so the day reads as
    // 00:00-24:00, which is how it was stored here, and only the damage message shows the change.
    QByteArray past96 = hours;
    past96[2] = char(97);
    QTest::newRow("a quarter past 96: the whole day, its minutes kept")
        << QByteArray("L" + minutes + past96 + kTail)
        << "60 09:00-17:00, 0 00:00-24:00, - 08:00-12:00, 1270 00:00-00:15, 5 23:45-24:00, "
           "30 09:00-17:00, 30 09:00-17:00"
        << "The allowed hours of Tuesday kept in the list are damaged. Until they are set again, "
           "Tuesday's minutes may be used at any hour.";
    // Bytes 4-5 and 8-9 are Wednesday's and Friday's pairs. An end equal to or before the start is
    // damage too: each such day reads as the whole day with its minutes unchanged.
    QByteArray endNotAfterStart = hours;
    endNotAfterStart[4] = char(48); // Wednesday 12:00-08:00
    endNotAfterStart[5] = char(32);
    endNotAfterStart[8] = char(40); // Friday 10:00-10:00
    endNotAfterStart[9] = char(40);
    QTest::newRow("an end not after the start: the whole day")
        << QByteArray("L" + minutes + endNotAfterStart + kTail)
        << "60 09:00-17:00, 0 00:00-24:00, - 00:00-24:00, 1270 00:00-00:15, 5 00:00-24:00, "
           "30 09:00-17:00, 30 09:00-17:00"
        << "The allowed hours of Wednesday and Friday kept in the list are damaged. Until they "
           "are set again, those days' minutes may be used at any hour.";
    // A space is byte 32, so after the mark every minute byte reads as 32*5 = 160 and every day's
    // hours as quarter 32 to 32 (08:00-08:00), an end not after its start. All seven days become
    // 160 00:00-24:00, and the message names them all.
    QTest::newRow("the mark on a fresh list's spaces")
        << QByteArray("L" + QByteArray(39, ' ')) << "160 00:00-24:00"
        << "The allowed hours of Monday, Tuesday, Wednesday, Thursday, Friday, Saturday and "
           "Sunday kept in the list are damaged. Until they are set again, those days' minutes "
           "may be used at any hour.";
}

void tst_TimeLimits::readRun()
{
    QFETCH(QByteArray, run);
    QFETCH(QString, settings);
    QFETCH(QString, damage);
    QCOMPARE(run.size(), 40);
    const Settings read = TimeLimits::read(runOf(run));
    // The expected text goes through week() and summary(), so "160 00:00-24:00" compares as all
    // seven days; "off" is compared as it stands.
    QCOMPARE(summary(read), settings == QLatin1String("off") ? settings : summary(week(settings)));
    QCOMPARE(TimeLimits::whyDamaged(runOf(run)), damage);
}

void tst_TimeLimits::writeRun_data()
{
    QTest::addColumn<QString>("week");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // Sunday here is "- 00:00-24:00", stored as minute byte 255 and hours 0,96, unlike in the
    // readRun rows.
    const QString limits = QStringLiteral("60 09:00-17:00, 0 00:00-24:00, - 08:00-12:00, 1270 "
                                          "00:00-00:15, 5 23:45-24:00, 30 09:00-17:00, - "
                                          "00:00-24:00");
    // The 22 bytes write() owns: the mark, seven minute bytes and fourteen hour bytes.
    const QByteArray stored = "L" + bytes({12, 0, 255, 254, 1, 6, 255}) +
                              bytes({36, 68, 0, 96, 32, 48, 0, 1, 95, 96, 36, 68, 0, 96});
    // Written into 40 spaces, only those 22 bytes change; bytes 22 to 39 stay spaces.
    QTest::newRow("limits into a fresh list")
        << limits << QByteArray(40, ' ') << QByteArray(stored + QByteArray(18, ' '));
    QTest::newRow("limits over limits, the rest kept")
        << limits << QByteArray("L" + QByteArray(21, char(7)) + kTail)
        << QByteArray(stored + kTail);
    // Writing disabled settings over a marked run blanks all 22 owned bytes to spaces, the mark
    // included, and leaves the tail.
    QTest::newRow("no limits clear a run that held them")
        << QString() << QByteArray(stored + kTail) << QByteArray(QByteArray(22, ' ') + kTail);
    const QByteArray notOurs = "x" + QByteArray(21, char(200)) + kTail;
    // Without the mark, writing no limits leaves the run untouched, so bytes set by anything else
    // survive.
    QTest::newRow("no limits leave a run without the mark as it was")
        << QString() << notOurs << notOurs;
}

void tst_TimeLimits::writeRun()
{
    QFETCH(QString, week);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    Run run = runOf(before);
    TimeLimits::write(::week(week), run);
    QCOMPARE(textOf(run).toHex(' '), after.toHex(' '));
    // Whatever was written must read back as the same settings; for disabled settings both sides
    // are "off".
    QCOMPARE(summary(TimeLimits::read(run)), summary(::week(week)));
}

void tst_TimeLimits::writeRefusesWhatCannotBeStored()
{
    const QByteArray before = "L" + QByteArray(21, char(7)) + kTail;
    Run run = runOf(before);
    Settings settings = week(QStringLiteral("60 09:00-17:00"));
    // days[4] is Friday, since Monday is index 0; 1300 minutes is more than the 254 fives that can
    // be stored.
    settings.days[4].minutes = 1300;
    try {
        TimeLimits::write(settings, run);
        QFAIL("Settings that cannot be stored were written");
    } catch (const AppError &e) {
        QCOMPARE(e.number, ErrorNumber::InvalidProcedureCall);
        QCOMPARE(e.description, QStringLiteral("On Friday the minutes allowed (1300) must be "
                                               "between 0 and 1270. For more, choose no daily "
                                               "limit."));
    }
    // The refusal comes before any byte is changed: the run still equals its bytes from before the
    // call.
    QCOMPARE(textOf(run), before);
}

void tst_TimeLimits::whyInvalid_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("week");
    QTest::addColumn<QString>("message");

    // Builds a valid week of 60 09:00-17:00 on every day and replaces only Tuesday, so each
    // message names Tuesday.
    const auto withTuesday = [](const char *tuesday) {
        QStringList days(7, QStringLiteral("60 09:00-17:00"));
        days[1] = QLatin1String(tuesday);
        return days.join(QStringLiteral(", "));
    };
    // Every edge that must still pass: 0 and 1270 minutes, no daily limit, the shortest span of
    // one quarter, the last quarter ending at 24:00, and the whole day.
    QTest::newRow("every bound reached")
        << true
        << QStringLiteral("0 00:00-24:00, 1270 00:00-00:15, - 23:45-24:00, 5 09:00-17:00, 60 "
                          "09:00-17:00, 60 09:00-17:00, 60 09:00-17:00")
        << "";
    QTest::newRow("end before the start")
        << true << withTuesday("60 09:00-08:00")
        << "On Tuesday the end of the allowed hours (08:00) is before their start (09:00).";
    QTest::newRow("end at the start")
        << true << withTuesday("60 09:00-09:00")
        << "On Tuesday the allowed hours start and end at 09:00. To allow no browsing that day, "
           "set its minutes to 0.";
    // 24:15 is quarter 97, past the 96 of midnight.
    QTest::newRow("past midnight")
        << true << withTuesday("60 09:00-24:15")
        << "On Tuesday the allowed hours must lie between 00:00 and 24:00.";
    QTest::newRow("not a multiple of five")
        << true << withTuesday("62 09:00-17:00")
        << "On Tuesday the minutes allowed (62) must be a multiple of 5.";
    // 1275 is 255 fives, the byte that means no daily limit, so the range stops at 1270.
    QTest::newRow("the no-limit code's minutes")
        << true << withTuesday("1275 09:00-17:00")
        << "On Tuesday the minutes allowed (1275) must be between 0 and 1270. For more, choose "
           "no daily limit.";
    QTest::newRow("below zero")
        << true << withTuesday("-5 09:00-17:00")
        << "On Tuesday the minutes allowed (-5) must be between 0 and 1270. For more, choose no "
           "daily limit.";
    // Replaces Monday's leading "60" with "62", so Monday's minutes and Tuesday's hours are both
    // at fault; only Monday is reported.
    const QString twoFaults = withTuesday("60 09:00-08:00").replace(0, 2, QStringLiteral("62"));
    QTest::newRow("the first day at fault")
        << true << twoFaults << "On Monday the minutes allowed (62) must be a multiple of 5.";
    // Disabled settings give no message even when their days are faulty.
    QTest::newRow("no limits are never invalid") << false << twoFaults << "";
}

void tst_TimeLimits::whyInvalid()
{
    QFETCH(bool, enabled);
    QFETCH(QString, week);
    QFETCH(QString, message);
    Settings settings = ::week(week);
    // week() turns the limits on for any non-empty text; the row's flag then overrides that, so
    // faulty days can also be checked with the limits off.
    settings.enabled = enabled;
    QCOMPARE(TimeLimits::whyInvalid(settings), message);
}

void tst_TimeLimits::decide_data()
{
    // The input columns are the week, the moment, and the day's count: seconds used, seconds used
    // outside the hours, and extra seconds. The rest are the expected decision and end-page text.
    QTest::addColumn<QString>("week");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("countDay"); // the day the count is of, as in at()
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("outside");
    QTest::addColumn<int>("extra");
    // -1 means no bound and 0 means not allowed; minutesLeft is expected as secondsLeft / 60
    // rounded down, or -1 along with it.
    QTest::addColumn<int>("secondsLeft");
    QTest::addColumn<bool>("outsideHours");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QDateTime>("opening");
    QTest::addColumn<QString>("text");

    const QString hours = QStringLiteral("60 09:00-17:00");
    const QDateTime none;
    // Fills the input columns and derives countDay from now, so the count is today's. It returns
    // the row so the expected values chain after it; the midnight rows that need an older count
    // call newRow directly.
    const auto row = [](const char *name, const QString &week, const QDateTime &now, int used,
                        int outside, int extra) -> QTestData & {
        return QTest::newRow(name)
               << week << now << int(kMonday.daysTo(now.date())) << used << outside << extra;
    };
    const int open = Decision::Open;

    row("no limits", QString(), at(0, "03:00"), 50000, 0, 0) << -1 << false << open << none << "";
    row("whole days without a daily limit", QStringLiteral("- 00:00-24:00"), at(0, "12:00"), 50000,
        0, 0)
        << -1 << false << open << none << "";
    // 60 minutes less the 600 seconds used leaves 3000 seconds, well before the 17:00 end.
    row("the minutes bound", hours, at(0, "10:00"), 600, 0, 0)
        << 3000 << false << open << none << "";
    // Only 30 seconds remain before 17:00, fewer than the 3600 of minutes, so the smaller bound
    // wins.
    row("the last quarter hour: the hours bound", hours, at(0, "16:59:30"), 0, 0, 0)
        << 30 << false << open << none << "";
    // At exactly 17:00 the hours are over. The opening is the next day's start, and the text names
    // that day because it is not today.
    row("the end of the hours", hours, at(0, "17:00"), 0, 0, 0)
        << 0 << true << int(Decision::OutsideHours) << at(1, "09:00")
        << "Browsing opens again on Tuesday at 09:00";
    // When the opening is later today, the text gives only the time.
    row("before the start", hours, at(0, "07:30"), 0, 0, 0)
        << 0 << true << int(Decision::OutsideHours) << at(0, "09:00")
        << "Browsing opens again at 09:00";
    // Minutes used up inside the hours give NoMinutesLeft, with outsideHours false; the opening is
    // the next day's start.
    row("the minutes used up", hours, at(0, "12:00"), 3600, 0, 0)
        << 0 << false << int(Decision::NoMinutesLeft) << at(1, "09:00")
        << "Browsing opens again on Tuesday at 09:00";
    // Without a daily limit the 20000 seconds used do not matter; only the hour from 16:00 to
    // 17:00 counts.
    row("no daily limit: the hours bound", QStringLiteral("- 09:00-17:00"), at(0, "16:00"), 20000,
        0, 0)
        << 3600 << false << open << none << "";

    const QString noBrowsing = QStringLiteral("0 00:00-24:00, 0 08:00-12:00, 30 10:00-11:00, 0 "
                                              "00:00-24:00, 0 00:00-24:00, 0 00:00-24:00, 0 "
                                              "00:00-24:00");
    // Tuesday has hours but 0 minutes, so it is passed over, and Wednesday at 10:00 is the next
    // opening.
    row("no browsing today, a day without browsing skipped", noBrowsing, at(0, "10:00"), 0, 0, 0)
        << 0 << false << int(Decision::NoBrowsingToday) << at(2, "10:00")
        << "Browsing opens again on Wednesday at 10:00";
    const QString mondaysOnly = QStringLiteral("60 09:00-17:00, 0 00:00-24:00, 0 00:00-24:00, 0 "
                                               "00:00-24:00, 0 00:00-24:00, 0 00:00-24:00, 0 "
                                               "00:00-24:00");
    // The search reaches a full week ahead to the same weekday, which the text calls next Monday.
    row("Mondays only: a week on", mondaysOnly, at(0, "18:00"), 0, 0, 0)
        << 0 << true << int(Decision::OutsideHours) << at(7, "09:00")
        << "Browsing opens again next Monday at 09:00";
    // When no day has minutes there is no next opening: nextOpening is a null QDateTime and the
    // text says time is up.
    row("no day of the week opens", QStringLiteral("0 00:00-24:00"), at(0, "10:00"), 0, 0, 0)
        << 0 << false << int(Decision::NoBrowsingToday) << none << "Time is up for today";

    // Extra time: on top of the minutes, and outside the hours until used.
    row("more time on a used-up day", hours, at(0, "12:00"), 3600, 0, 900)
        << 900 << false << open << none << "";
    // used counts extra time too: 4500 is the 3600 of minutes plus all 900 extra.
    row("more time used up too", hours, at(0, "12:00"), 4500, 0, 900)
        << 0 << false << int(Decision::NoMinutesLeft) << at(1, "09:00")
        << "Browsing opens again on Tuesday at 09:00";
    // With the minutes used, the 1800 extra seconds run on past 17:00; 16:50 is still inside the
    // hours, so outsideHours is false.
    row("more time goes on past the end of the hours", hours, at(0, "16:50"), 3600, 0, 1800)
        << 1800 << false << open << none << "";
    // The 3600 of minutes is cut to the 600 seconds left before 17:00, and the 900 extra follow,
    // giving 1500.
    row("the minutes stop at the end of the hours, more time goes on", hours, at(0, "16:50"), 0, 0,
        900)
        << 600 + 900 << false << open << none << "";
    // After the hours only extra time is usable, so outsideHours is true while browsing is still
    // allowed.
    row("more time after the hours", hours, at(0, "20:00"), 3600, 0, 1800)
        << 1800 << true << open << none << "";
    // Of the 1800 extra, 1200 were used outside the hours, leaving 600; used is 4800 because it
    // holds the 3600 of minutes plus those 1200.
    row("more time after the hours, part of it used there", hours, at(0, "20:30"), 4800, 1200, 1800)
        << 600 << true << open << none << "";
    // The 3000 unused seconds of the day's minutes are not added after the hours; only the 1800
    // extra count.
    row("more time after the hours is not the day's unused minutes", hours, at(0, "20:00"), 600, 0,
        1800)
        << 1800 << true << open << none << "";
    // 28800 seconds is the whole eight-hour span used up; the extra still gives 1800 after the
    // hours.
    row("more time after the hours of a day without a daily limit", QStringLiteral("- 09:00-17:00"),
        at(0, "18:00"), 28800, 0, 1800)
        << 1800 << true << open << none << "";
    // When the extra is used up after the hours, the reason is OutsideHours, not NoMinutesLeft.
    row("the same, used up", QStringLiteral("- 09:00-17:00"), at(0, "20:00"), 30600, 1800, 1800)
        << 0 << true << int(Decision::OutsideHours) << at(1, "09:00")
        << "Browsing opens again on Tuesday at 09:00";
    // At 08:50 the extra covers the 600 seconds to 09:00, the hour of minutes follows, then the
    // remaining 600 of extra; outsideHours is true because the moment is before the start.
    row("more time before the start runs on into the hours", hours, at(0, "08:50"), 0, 0, 1200)
        << 600 + 3600 + 600 << true << open << none << "";
    // The 600 extra were all used before 09:00, so browsing is blocked until the start today.
    row("more time before the start used up", hours, at(0, "08:30"), 600, 600, 600)
        << 0 << true << int(Decision::OutsideHours) << at(0, "09:00")
        << "Browsing opens again at 09:00";
    // Extra time stops at midnight: only 600 seconds are left from 23:50, though 3600 of extra
    // remain.
    row("more time ends at midnight", hours, at(0, "23:50"), 3600, 0, 3600)
        << 600 << true << open << none << "";

    // Midnight while browsing: the count loaded before it is the old day's.
    const QString weekend = QStringLiteral("30 00:00-24:00, 60 09:00-17:00, 60 09:00-17:00, 60 "
                                           "09:00-17:00, 60 09:00-17:00, 60 09:00-17:00, 120 "
                                           "18:00-24:00");
    // Sunday's hours end at 24:00, so one second before that only that second is left.
    row("Sunday, a second before midnight", weekend, at(6, "23:59:59"), 600, 0, 0)
        << 1 << false << open << none << "";
    // At Monday 00:00 the count given is Sunday's (countDay 6). It is not applied, so Monday's 30
    // minutes are left in full.
    QTest::newRow("Monday at midnight, with Sunday's count")
        << weekend << at(7, "00:00") << 6 << 7200 << 0 << 0 << 1800 << false << open << none << "";
    // The same week, with Monday's hours moved to 07:00-20:00.
    const QString lateStart = QString(weekend).replace(QStringLiteral("30 00:00-24:00"),
                                                       QStringLiteral("30 07:00-20:00"));
    // Just after midnight on Monday, with Sunday's count and before Monday's start, the opening is
    // today at 07:00.
    QTest::newRow("Monday after midnight, before its hours")
        << lateStart << at(7, "00:00:01") << 6 << 600 << 0 << 0 << 0 << true
        << int(Decision::OutsideHours) << at(7, "07:00") << "Browsing opens again at 07:00";
}

void tst_TimeLimits::decide()
{
    QFETCH(QString, week);
    QFETCH(QDateTime, now);
    QFETCH(int, countDay);
    QFETCH(int, used);
    QFETCH(int, outside);
    QFETCH(int, extra);
    QFETCH(int, secondsLeft);
    QFETCH(bool, outsideHours);
    QFETCH(int, reason);
    QFETCH(QDateTime, opening);
    QFETCH(QString, text);

    // The count's fields go in positional order: the day it is of, then seconds used, extra, and
    // outside.
    const TimeUsage::Day count{kMonday.addDays(countDay), used, extra, outside};
    const Decision decision = TimeLimits::decide(::week(week), now, count);
    // Allowed exactly when some seconds remain or there is no bound (-1).
    QCOMPARE(decision.allowed, secondsLeft != 0);
    QCOMPARE(decision.secondsLeft, secondsLeft);
    QCOMPARE(decision.minutesLeft, secondsLeft < 0 ? -1 : secondsLeft / 60);
    QCOMPARE(decision.outsideHours, outsideHours);
    QCOMPARE(int(decision.reason), reason);
    QCOMPARE(decision.nextOpening, opening);
    // The end-page text is empty while browsing is open.
    QCOMPARE(TimeLimits::endPageText(decision, now), text);
}

void tst_TimeLimits::decideNeedsTheTime()
{
    try {
        // A null QDateTime must be refused with AppError rather than decided on.
        TimeLimits::decide(week(QStringLiteral("60 09:00-17:00")), QDateTime(), {});
        QFAIL("An invalid time was decided on");
    } catch (const AppError &e) {
        QCOMPARE(e.number, ErrorNumber::InvalidProcedureCall);
        QCOMPARE(e.description, QStringLiteral("Invalid procedure call: the time limits need the "
                                               "time of day, and were given none."));
    }
}

// Runs without a GUI application, because the rules use no widgets.
QTEST_GUILESS_MAIN(tst_TimeLimits)
#include "tst_timelimits.moc"
