#pragma once

#include "supervisor/PasswordDialog.h"

#include <array>

class PasswordBox;
class QLabel;
class QPushButton;

// "Enter Supervisor Password": asks for the password behind the Setup button and
// lets the supervisor choose the configuration screen or Supervisor Mode. Its
// buttons hide it; the caller reads gblnPasswordOK and mstrButtonClicked
// ("Configure", "SupervisorMode", "Cancel", also for a close from the window
// manager, or "" when closed otherwise) and then unloads it.
class frmLogin : public PasswordDialog
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget *parent = nullptr);

    QString mstrButtonClicked;

    std::array<QLabel *, 2> lblLabels{}; // only lblLabels(1) exists
    PasswordBox *txtPassword;
    QPushButton *cmdConfigure;
    QPushButton *cmdSupervisorMode;
    QPushButton *cmdCancel;
    QPushButton *cmdHelp;

    void Form_Load();
    void cmdConfigure_Click();
    void cmdSupervisorMode_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    bool CheckPassword();
};
