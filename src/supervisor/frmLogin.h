#pragma once

#include "supervisor/AskPasswordDialog.h"

class QPushButton;

// "Enter Supervisor Password": asks for the password behind the Setup button and
// lets the supervisor choose the configuration screen, Supervisor Mode or,
// where the list sets time limits, more time for the child. Its buttons end
// it; the caller reads passwordOK() and the choice (Configure, SupervisorMode,
// MoreTime, Cancel, also for a close from the window manager, or None
// when closed otherwise).
class frmLogin : public AskPasswordDialog
{
    Q_OBJECT

public:
    explicit frmLogin(ProgramState &state, QWidget *parent = nullptr);

    QPushButton *cmdConfigure;
    QPushButton *cmdSupervisorMode;
    // Only where the list sets time limits.
    QPushButton *cmdMoreTime;
    QPushButton *cmdCancel;
    QPushButton *cmdHelp;

    void Form_Load();
    void cmdConfigure_Click();
    void cmdSupervisorMode_Click();
    void cmdMoreTime_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
};
