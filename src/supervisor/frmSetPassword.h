#pragma once

#include "supervisor/NewPasswordDialog.h"

// "Change Supervisor Password": opens with the current password in both boxes.
class frmSetPassword : public NewPasswordDialog
{
    Q_OBJECT

public:
    explicit frmSetPassword(QWidget *parent = nullptr);
};
