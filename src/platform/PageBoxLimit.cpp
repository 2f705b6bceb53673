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

struct PageBoxLimit::State
{
    Clock clock;
    quint64 page = 0;
    bool open = false;
    bool used = false;     // the page has had a box closed
    qint64 lastClosed = 0; // when, if used
    bool spent = false;    // the page may show no more boxes
};

PageBoxLimit::PageBoxLimit(Clock clock) : m_state(std::make_shared<State>())
{
    m_state->clock = clock ? std::move(clock) : Clock(steadyMilliseconds);
}

PageBoxLimit::~PageBoxLimit() = default;

PageBoxLimit::Box PageBoxLimit::open(quint64 page)
{
    State &s = *m_state;
    if (s.open)
        return {};
    if (page != s.page) {
        s.page = page;
        s.used = false;
        s.spent = false;
    }
    if (s.spent)
        return {};
    // This box is the second of two close together: the last this page shows.
    if (s.used && s.clock() - s.lastClosed <= kWindowMs)
        s.spent = true;
    s.open = true;
    return Box(m_state);
}

PageBoxLimit::Box &PageBoxLimit::Box::operator=(Box &&other) noexcept
{
    if (this != &other) {
        close();
        m_state = std::move(other.m_state);
        other.m_state.reset();
    }
    return *this;
}

PageBoxLimit::Box::~Box()
{
    close();
}

void PageBoxLimit::Box::close()
{
    const std::shared_ptr<State> s = m_state.lock();
    m_state.reset();
    if (!s)
        return;
    s->open = false;
    s->used = true;
    s->lastClosed = s->clock();
}
