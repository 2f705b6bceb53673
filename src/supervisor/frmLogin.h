#pragma once

#include "supervisor/AskPasswordDialog.h"

class QPushButton;

// "Enter Supervisor Password": asks for the password behind the Setup button and
// lets the supervisor choose the configuration screen or Supervisor Mode. Its
// buttons end it; the caller reads passwordOK() and the choice (Configure,
// SupervisorMode, Cancel, also for a close from the window manager, or None
// when closed otherwise).
class frmLogin : public AskPasswordDialog
{
    Q_OBJECT

public:
    explicit frmLogin(ProgramState &state, QWidget *parent = nullptr);

    QPushButton *cmdConfigure;
    QPushButton *cmdSupervisorMode;
    QPushButton *cmdCancel;
    QPushButton *cmdHelp;

    void Form_Load();
    void cmdConfigure_Click();
    void cmdSupervisorMode_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
};
