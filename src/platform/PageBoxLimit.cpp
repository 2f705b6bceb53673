#include "platform/PageBoxLimit.h"

#include <QElapsedTimer>

namespace {

qint64 steadyMilliseconds()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

PageBoxLimit::PageBoxLimit(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(steadyMilliseconds))
{
}

bool PageBoxLimit::tryOpen(quint64 page)
{
    if (m_open)
        return false;
    if (page != m_page) {
        m_page = page;
        m_used = false;
        m_spent = false;
    }
    if (m_spent)
        return false;
    // This box is the second of two close together: the last this page shows.
    if (m_used && m_clock() - m_lastClosed <= kWindowMs)
        m_spent = true;
    m_open = true;
    return true;
}

void PageBoxLimit::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_used = true;
    m_lastClosed = m_clock();
}
