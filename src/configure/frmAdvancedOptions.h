#pragma once

#include "core/SupervisorKey.h"

#include <QDialog>

class ProgramControl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The on/off settings and the location of config.dat. OK writes the
// settings into record 1 of the list at that location, and only once they are
// written stores the location and applies them (the lockdown and the shortcut
// suppression with them); a location where no file is found, or a list that
// cannot be written, is refused with a message and changes nothing. Browse...
// picks another location, which is in force as soon as it is picked.
// Show it with exec(); it unloads itself.
class frmAdvancedOptions : public QDialog
{
    Q_OBJECT

public:
    // key: the configuration screen's, for a list this account may not write.
    explicit frmAdvancedOptions(ProgramControl &program, QWidget *parent = nullptr,
                                const SupervisorKey &key = SupervisorKey::none());

    QCheckBox *chkEnableSubdomainRestriction;
    QCheckBox *chkWholeSiteNames;
    QCheckBox *chkDisableDesktop;
    QCheckBox *chkDisableContextMenuAndAcceleratorKeys;
    QCheckBox *chkPasswordToExit;
    QLabel *lblFileLocation;
    QLineEdit *txtConfigFilePath;
    // What the desktop lockdown can do in this session, where it is not what its
    // caption says; hidden otherwise.
    QLabel *lblLockdownNote;
    QPushButton *cmdSave;
    QPushButton *cmdClose;
    QPushButton *cmdHelp;
    QPushButton *cmdBrowse;

    void Form_Load();
    void cmdSave_Click();
    void cmdClose_Click();
    void cmdHelp_Click();
    void cmdBrowse_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    // No cancel button: Esc does nothing.
    void reject() override {}

private:
    const SupervisorKey &m_key;
    ProgramControl &m_program;
};
