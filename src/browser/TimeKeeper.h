#pragma once

#include "core/ProgramState.h"
#include "rules/TimeLimits.h"

#include <QDate>
#include <QObject>
#include <QTimer>

#include <functional>

// Counts the child's browsing against the time limits kept with the list and
// says when the child's time comes and goes. The count lives in the
// account's file (TimeUsage), so a restart does not reset it; what counts is
// the time the child's side of the main window is in use (inUse), measured on
// the state's monotonic clock, which stands still while the computer sleeps.
class TimeKeeper : public QObject
{
    Q_OBJECT

public:
    // How often the time in use is counted.
    static constexpr int TickMs = 5000;
    // The status bar shows the minutes left from this many on.
    static constexpr int ShowMinutesFrom = 10;
    // The friendly warning comes this many seconds before the end.
    static constexpr int WarnSeconds = 5 * 60;

    TimeKeeper(ProgramState &state, std::function<bool()> inUse, QObject *parent = nullptr);

    // Decides at once and counts from now on.
    void start();
    // Counts the time in use since the last tick and decides again.
    void tick();
    // The supervisor's "More time" for today; decides again at once.
    void grant(int seconds);

    bool timeIsUp() const { return m_closed; }
    const TimeLimits::Decision &decision() const { return m_decision; }

signals:
    // The status bar's text: the minutes left, or empty when none are shown.
    void minutesLeftText(const QString &text);
    // Five minutes to go: once a day.
    void warning(const QString &message);
    // The child's time is over; the end page says what the text says. Said
    // again at every tick while it is over.
    void timeUp(const QString &endText);
    // Browsing is allowed again (more time, a new day, the allowed hours).
    void timeOpen();

private:
    // The count of today, read or added to; no file is touched without limits.
    TimeUsage::Day countToday(const TimeLimits::Settings &limits, const QDateTime &now, int seconds,
                              int extraSeconds);
    void decide(const TimeLimits::Settings &limits, const TimeUsage::Day &today,
                const QDateTime &now);

    ProgramState &m_state;
    std::function<bool()> m_inUse;
    QTimer m_ticks;
    qint64 m_lastTickMs = 0;
    TimeLimits::Decision m_decision;
    bool m_closed = false;
    QDate m_warned;
};
