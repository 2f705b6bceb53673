#pragma once

#include "core/ProgramControl.h"
#include "core/ProgramState.h"

#include <QPointer>

class frmBrowser;

// The running program. Main starts it; the program then owns the program's
// state and the main window for the rest of its life, and hands itself to the
// windows that need the state, the main window or every loaded window
// (ProgramControl).
class Program final : public ProgramControl
{
public:
    Program() = default;
    // Deletes the main window, unloaded or not.
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // The program's entry: finds config.dat, reads its header, shows the
    // windows of start-up. Runs once.
    void Main();

    // Creates the main window, whose load applies the settings and opens the
    // first pages, and shows it filling the screen.
    frmBrowser *ShowMainWindow();
    frmBrowser *mainWindow() const;

    ProgramState &state() override { return m_state; }
    void DisableShortcuts() override;
    void EnableShortcuts() override;
    void ReloadConfigFile() override;
    // While the main window stands, its closing asks first ("Do you want to
    // exit ?" or the exit password); a cancelled question changes nothing.
    // Once confirmed, every other window is unloaded, then the lockdown and
    // the shortcut suppression are lifted and the main window goes last.
    void EndProgram() override;
    bool IsFormLoaded(const QString &name) const override;

private:
    bool mainWindowLoaded() const;

    ProgramState m_state;

    // Owned: deleted with the program. Guarded, since a test that starts
    // several main windows deletes them itself.
    QPointer<frmBrowser> m_main;
};
