#pragma once

#include "core/SupervisorKey.h"
#include "rules/TimeLimits.h"

#include <QDialog>
#include <QString>

#include <array>

class ProgramControl;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// How long and when the child may browse, day by day: the time limits kept in
// record 1 of the list. OK writes them there, and only once they are written
// does the program's state hold them; settings that cannot be stored, or a
// list that cannot be written, are refused with a message and change nothing.
// Cancel, Esc and the window manager's close change nothing either.
// Show it with exec(); it unloads itself.
class frmTimeLimits : public QDialog
{
    Q_OBJECT

public:
    // key: the configuration screen's, for a list this account may not write.
    explicit frmTimeLimits(ProgramControl &program, QWidget *parent = nullptr,
                           const SupervisorKey &key = SupervisorKey::none());

    static constexpr int Days = 7;

    QLabel *lblIntro;
    QCheckBox *chkNoLimits;
    // The seven day rows, Monday to Sunday; disabled as one while there are no limits.
    QWidget *fraDays;
    QLabel *lblMinutesHeader;
    QLabel *lblHoursHeader;
    std::array<QLabel *, Days> lblDay{};
    // 0 to the most a day can hold, in steps of 5; 0 reads "No browsing".
    std::array<QSpinBox *, Days> spnMinutes{};
    // Ticked, the day's minutes are not limited and its spin box is off.
    std::array<QCheckBox *, Days> chkNoDailyLimit{};
    // The allowed hours: the first quarter hour (00:00 to 23:45) up to, not
    // including, the last (00:15 to 24:00). Each item holds its quarter number.
    std::array<QComboBox *, Days> cboFrom{};
    std::array<QLabel *, Days> lblTo{};
    std::array<QComboBox *, Days> cboTo{};
    QLabel *lblNote;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdHelp;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Esc is Cancel.
    void reject() override;

private:
    // The settings as the controls hold them, checked or not.
    TimeLimits::Settings chosenSettings() const;

    const SupervisorKey &m_key;
    ProgramControl &m_program;
    // What Form_Load found damaged in the list, told once the window is on show.
    QString m_damage;
    bool m_damageTold = false;
};
