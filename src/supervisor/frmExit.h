#pragma once

#include "supervisor/AskPasswordDialog.h"

class QPushButton;

// "Exit Wendora Explorer": the supervisor password before the program closes.
// Its buttons end it; the caller reads the choice (Exit lets the program end;
// a close from the window manager is Cancel). Every showing starts empty.
class frmExit : public AskPasswordDialog
{
    Q_OBJECT

public:
    explicit frmExit(ProgramState &state, QWidget *parent = nullptr);

    QPushButton *cmdExit;
    QPushButton *cmdCancel;

    void Form_Load();
    void Form_Activate();
    void cmdExit_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
};
