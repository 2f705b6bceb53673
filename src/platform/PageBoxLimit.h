#pragma once

#include <QtGlobal>

#include <functional>

// How many modal boxes a page may bring up, so that none can keep the child from
// the toolbar: one at a time, and once two have come within ten seconds of each
// other (from the closing of one to the opening of the next), no more until the
// pane shows another page. A child who leaves a box open a long time does not
// earn the page more boxes.
class PageBoxLimit
{
public:
    static constexpr qint64 kWindowMs = 10000;

    // Milliseconds from any fixed start; never going back.
    using Clock = std::function<qint64()>;
    explicit PageBoxLimit(Clock clock = {});

    // Whether a box of this page may open now; if so it counts as open until
    // close(). page tells the pages apart (the pane's documentsShown): another
    // value starts afresh.
    bool tryOpen(quint64 page);
    void close();

private:
    Clock m_clock;
    quint64 m_page = 0;
    bool m_open = false;
    bool m_used = false;     // the page has had a box closed
    qint64 m_lastClosed = 0; // when, if m_used
    bool m_spent = false;    // the page may show no more boxes
};
