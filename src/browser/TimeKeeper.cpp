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
    ErrorReport::guarded("frmBrowser.TimeKeeper", [this] {
        const QDateTime now = m_state.clock.localNow();
        decide(TimeUsage::load(TimeUsage::path(), now.date()), now);
    });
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
        const bool counted = limits.enabled && seconds > 0 && !m_closed && m_inUse();
        const TimeUsage::Day today =
            counted ? TimeUsage::addBrowsing(TimeUsage::path(), now.date(), int(seconds),
                                             m_decision.outsideHours)
                    : TimeUsage::load(TimeUsage::path(), now.date());
        decide(today, now);
    });
}

void TimeKeeper::grant(int seconds)
{
    ErrorReport::guarded("frmBrowser.TimeKeeper", [&] {
        const QDateTime now = m_state.clock.localNow();
        decide(TimeUsage::addExtra(TimeUsage::path(), now.date(), seconds), now);
    });
}

void TimeKeeper::decide(const TimeUsage::Day &today, const QDateTime &now)
{
    const TimeLimits::Settings limits = TimeLimits::read(m_state.settings.reserved.abytReserved3);
    m_decision = limits.enabled ? TimeLimits::decide(limits, now, today) : TimeLimits::Decision{};
    if (!m_decision.allowed) {
        emit minutesLeftText(QString());
        if (!m_closed) {
            m_closed = true;
            emit timeUp(TimeLimits::endPageText(m_decision, now));
        }
        return;
    }
    if (m_closed) {
        m_closed = false;
        emit timeOpen();
    }
    const int left = m_decision.minutesLeft;
    emit minutesLeftText(left >= 0 && left <= ShowMinutesFrom
                             ? (left == 1 ? QStringLiteral("1 minute left")
                                          : QStringLiteral("%1 minutes left").arg(left))
                             : QString());
    if (m_decision.secondsLeft >= 0 && m_decision.secondsLeft <= WarnSeconds &&
        m_warned != now.date()) {
        m_warned = now.date();
        const int minutes = (m_decision.secondsLeft + 59) / 60;
        emit warning((minutes == 1 ? QStringLiteral("Only 1 minute")
                                   : QStringLiteral("Only %1 minutes").arg(minutes)) +
                     QStringLiteral(" of browsing left for today: "
                                    "time to finish what you are doing!"));
    }
}
