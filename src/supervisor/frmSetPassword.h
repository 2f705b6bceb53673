#pragma once

#include "supervisor/NewPasswordDialog.h"

// "Change Supervisor Password": opens with the current password in both boxes;
// OK makes the new one the key of the configuration screen that opened it.
class frmSetPassword : public NewPasswordDialog
{
    Q_OBJECT

public:
    explicit frmSetPassword(ProgramState &state, QWidget *parent = nullptr,
                            SupervisorKey *key = nullptr);
};
