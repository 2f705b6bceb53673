#pragma once

#include "configure/FilePicker.h"

// The picker of the configuration file: drives, folders and the .dat files of
// the open folder. OK (or a double-click on a file) stores the chosen path at
// once, in the path it is given and in the settings store, without testing it: each
// caller tests it after the picker has closed. Cancel stores nothing. Show it
// with exec(); it unloads itself.
class frmBrowseConfigFile : public FilePickerDialog
{
    Q_OBJECT

public:
    explicit frmBrowseConfigFile(QString &configPath, QWidget *parent = nullptr);

    void Form_Load();
    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    // No cancel button: Esc does nothing.
    void reject() override {}

private:
    QString &m_configPath;
};
