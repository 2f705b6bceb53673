#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// How many modal boxes a page may bring up, so that none can keep the child from
// the toolbar: one at a time, and once two have come within ten seconds of each
// other (from the closing of one to the opening of the next), no more until the
// pane shows another page. A child who leaves a box open a long time does not
// earn the page more boxes.
class PageBoxLimit
{
    struct State;

public:
    static constexpr qint64 kWindowMs = 10000;

    // Milliseconds from any fixed start; never going back.
    using Clock = std::function<qint64()>;
    explicit PageBoxLimit(Clock clock = {});
    ~PageBoxLimit();
    PageBoxLimit(const PageBoxLimit &) = delete;
    PageBoxLimit &operator=(const PageBoxLimit &) = delete;

    // One box of a page, counted as open for as long as the guard lives. A box
    // shown from an event loop of its own may outlive the window that owns the
    // limit: its guard then closes nothing.
    class Box
    {
    public:
        Box() = default; // no box
        Box(Box &&other) noexcept = default;
        Box &operator=(Box &&other) noexcept;
        ~Box();
        // Whether the box may be shown.
        explicit operator bool() const { return !m_state.expired(); }

    private:
        friend class PageBoxLimit;
        explicit Box(std::weak_ptr<State> state) : m_state(std::move(state)) {}
        void close();
        std::weak_ptr<State> m_state;
    };

    // A box of this page, if one may open now; otherwise an empty guard. page
    // tells the pages apart (the pane's documentsShown): another value starts
    // afresh.
    [[nodiscard]] Box open(quint64 page);

private:
    std::shared_ptr<State> m_state;
};
