#pragma once

#include "core/SupervisorKey.h"
#include "supervisor/PasswordDialog.h"

#include <array>

class PasswordBox;
class QLabel;
class QPushButton;
struct ProgramState;

// What the two dialogs that choose a new password share: the password and
// confirmation boxes, filled with the current password when they open, and
// OK, which stores a new password in record 1 and unloads the dialog. Cancel,
// and a close from the window manager, unload it without writing anything.
class NewPasswordDialog : public PasswordDialog
{
    Q_OBJECT

public:
    std::array<QLabel *, 2> lblLabels{};
    PasswordBox *txtPassword;
    PasswordBox *txtConfirmPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdHelp;

    void Form_Load();
    // The two checks of a new password, then the write; a failure is reported
    // and the dialog stays open.
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    // The dialog's design: where it puts its controls, in twips, its help page
    // and the routine tags of its failures.
    struct Design
    {
        QString passwordLabel;
        QRect labels[2];
        QRect boxes[2];
        QRect buttons[3]; // OK, Cancel, Help
        QString helpPage;
        const char *okRoutine;
        const char *helpRoutine;
    };
    // key: the key of the window that opened the dialog, which a new password
    // replaces; none for the first password.
    NewPasswordDialog(ProgramState &state, const char *name, const QString &caption,
                      const Design &design, QWidget *parent, SupervisorKey *key = nullptr);

private:
    ProgramState &m_state;
    SupervisorKey m_firstKey;
    SupervisorKey &m_key;
    QString m_helpPage;
    const char *m_okRoutine;
    const char *m_helpRoutine;
};
