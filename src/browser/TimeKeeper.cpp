/*
 * Counts browsing seconds on a repeating timer, adds them to the day's usage file through
 * TimeUsage and turns TimeLimits' decision into signals. tick and grant both read the limits from
 * the state's reserved bytes, update or load today's count, then call decide. decide keeps
 * m_closed so that timeOpen fires only on the change from closed to open. start must run first
 * because it sets the baseline that ticks count from.
 */
#include "browser/TimeKeeper.h"

#include "core/ErrorReport.h"

TimeKeeper::TimeKeeper(ProgramState &state, std::function<bool()> inUse, QObject *parent)
    : QObject(parent), m_state(state), m_inUse(std::move(inUse))
{
    m_ticks.setInterval(TickMs);
    connect(&m_ticks, &QTimer::timeout, this, &TimeKeeper::tick);
}

void TimeKeeper::start()
{
    m_lastTickMs = m_state.clock.monotonicMs();
    m_ticks.start();
    // The baseline was just set, so this first tick counts no seconds and only decides.
    tick();
}

void TimeKeeper::tick()
{
    ErrorReport::guarded("frmBrowser.TimeKeeper", [this] {
        const qint64 nowMs = m_state.clock.monotonicMs();
        // Whole seconds are counted; the rest waits for the next tick.
        const qint64 seconds = std::max<qint64>(0, nowMs - m_lastTickMs) / 1000;
        m_lastTickMs += seconds * 1000;
        const QDateTime now = m_state.clock.localNow();
        const TimeLimits::Settings limits =
            TimeLimits::read(m_state.settings.reserved.abytReserved3);
        // Seconds spent closed or out of use are dropped, though the baseline still moves past
        // them.
        const bool counted = !m_closed && m_inUse();
        decide(limits, countToday(limits, now, counted ? int(seconds) : 0, 0), now);
    });
}

void TimeKeeper::grant(int seconds)
{
    ErrorReport::guarded("frmBrowser.TimeKeeper", [&] {
        const QDateTime now = m_state.clock.localNow();
        const TimeLimits::Settings limits =
            TimeLimits::read(m_state.settings.reserved.abytReserved3);
        decide(limits, countToday(limits, now, 0, seconds), now);
    });
}

TimeUsage::Day TimeKeeper::countToday(const TimeLimits::Settings &limits, const QDateTime &now,
                                      int seconds, int extraSeconds)
{
    // With limits off, no file is read and only the date is filled in.
    if (!limits.enabled)
        return {now.date()};
    const QString path = TimeUsage::path();
    // Extra time takes precedence; grant always passes zero browsing seconds.
    if (extraSeconds > 0)
        return TimeUsage::addExtra(path, now.date(), extraSeconds);
    // Whether these seconds fell outside the allowed hours comes from the previous decision.
    if (seconds > 0)
        return TimeUsage::addBrowsing(path, now.date(), seconds, m_decision.outsideHours);
    return TimeUsage::load(path, now.date());
}

void TimeKeeper::decide(const TimeLimits::Settings &limits, const TimeUsage::Day &today,
                        const QDateTime &now)
{
    m_decision = limits.enabled ? TimeLimits::decide(limits, now, today) : TimeLimits::Decision{};
    if (!m_decision.allowed) {
        emit minutesLeftText(QString());
        // Said at every decision while it lasts: a page Supervisor Mode left
        // in the page area gives way to the end page once it is over.
        m_closed = true;
        emit timeUp(TimeLimits::endPageText(m_decision, now));
        return;
    }
    if (m_closed) {
        m_closed = false;
        emit timeOpen();
    }
    const int left = m_decision.minutesLeft;
    // Minutes are shown only from 0 to 10, with "1 minute" in the singular.
    emit minutesLeftText(left >= 0 && left <= ShowMinutesFrom
                             ? (left == 1 ? QStringLiteral("1 minute left")
                                          : QStringLiteral("%1 minutes left").arg(left))
                             : QString());
    // m_warned holds a date, so the warning comes at most once per date for this object.
    if (m_decision.secondsLeft >= 0 && m_decision.secondsLeft <= WarnSeconds &&
        m_warned != now.date()) {
        m_warned = now.date();
        // Rounded up: 241 s left gives (241+59)/60 = 5 minutes, and 60 s gives 1.
        const int minutes = (m_decision.secondsLeft + 59) / 60;
        emit warning((minutes == 1 ? QStringLiteral("Only 1 minute")
                                   : QStringLiteral("Only %1 minutes").arg(minutes)) +
                     QStringLiteral(" of browsing left for today: "
                                    "time to finish what you are doing!"));
    }
}
