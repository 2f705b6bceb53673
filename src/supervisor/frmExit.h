#pragma once

#include "supervisor/PasswordDialog.h"

#include <array>

class PasswordBox;
class QLabel;
class QPushButton;

// "Exit Wendora Explorer": the supervisor password before the program closes.
// Its buttons hide it; the caller reads mstrButtonClicked ("Exit" lets the
// program end; a close from the window manager is "Cancel"). It stays loaded
// between uses, and every showing starts empty.
class frmExit : public PasswordDialog
{
    Q_OBJECT

public:
    explicit frmExit(QWidget *parent = nullptr);

    QString mstrButtonClicked;

    std::array<QLabel *, 2> lblLabels{}; // only lblLabels(1) exists
    PasswordBox *txtPassword;
    QPushButton *cmdExit;
    QPushButton *cmdCancel;

    void Form_Load();
    void Form_Activate();
    void cmdExit_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool CheckPassword();
};
