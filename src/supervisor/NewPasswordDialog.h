#pragma once

#include "supervisor/PasswordDialog.h"

#include <array>

class PasswordBox;
class QLabel;
class QPushButton;

// What the two dialogs that choose a new password share: the password and
// confirmation boxes, filled with the current password when they open, and
// OK, which stores a new password in record 1 and unloads the dialog. Cancel
// unloads it without writing anything.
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
    virtual void cmdOK_Click() = 0;
    void cmdCancel_Click();
    virtual void cmdHelp_Click() = 0;

protected:
    // Where the dialog's design puts its controls, in twips.
    struct Design
    {
        QString passwordLabel;
        QRect labels[2];
        QRect boxes[2];
        QRect buttons[3]; // OK, Cancel, Help
    };
    NewPasswordDialog(const char *name, const QString &caption, const Design &design,
                      QWidget *parent);

    // The two checks of a new password, then the write; a failure is reported
    // with the routine's tag and the dialog stays open.
    void chooseNewPassword(const char *routine);
};
