#pragma once

#include <QString>

struct ProgramState;

// What the windows of the subsystems may ask of the running program: the
// routines that act on the main window and on every loaded window. The
// program object (app/Program.h) implements them and hands itself to the
// windows it opens, so no window looks another up.
class ProgramControl
{
public:
    // What the program holds of its list and its mode; the program owns it.
    virtual ProgramState &state() = 0;

    // Context menus and Ctrl+N / Ctrl+O off (Disable) or on (Enable) in both
    // panes of the main window; each records the setting in the state.
    virtual void DisableShortcuts() = 0;
    virtual void EnableShortcuts() = 0;

    // Brings the settings, the site list, the lockdown, the shortcuts and the
    // menu pane into line with config.dat.
    virtual void ReloadConfigFile() = 0;

    // Ends the program once the user has confirmed leaving: unloads every
    // window and lifts the lockdown and the shortcut suppression, never before
    // the question is answered nor while a window stays.
    virtual void EndProgram() = 0;

    // True when a loaded window has exactly this name (case-sensitive).
    virtual bool IsFormLoaded(const QString &name) const = 0;

protected:
    ~ProgramControl() = default;
};
