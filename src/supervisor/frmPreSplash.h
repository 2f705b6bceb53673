#pragma once

#include "supervisor/NewPasswordDialog.h"

class QLabel;

// "Set Supervisor Password": the first password, asked for at start-up while
// none is stored. Cancel starts the program without one.
class frmPreSplash : public NewPasswordDialog
{
    Q_OBJECT

public:
    explicit frmPreSplash(ProgramState &state, QWidget *parent = nullptr);

    QLabel *imgLogo;
    QLabel *lblWelcome;
    QLabel *lblInstructions;
    // That anyone could still open Setup while no password is set.
    QLabel *lblNoPasswordYet;
};
