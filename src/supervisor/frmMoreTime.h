#pragma once

#include <QDialog>

#include <optional>

class QPushButton;

// "More time": the supervisor, having typed the password at Setup, gives the
// child more browsing today. Show it with exec(); the choice is read after.
class frmMoreTime : public QDialog
{
    Q_OBJECT

public:
    // The rest of today: a day's worth, which the rule ends at midnight.
    static constexpr int RestOfToday = 24 * 60;

    explicit frmMoreTime(QWidget *parent = nullptr);

    // The minutes chosen; nothing for Cancel or a close.
    std::optional<int> chosenMinutes() const { return m_minutes; }

private:
    std::optional<int> m_minutes;
};
