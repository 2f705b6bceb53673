#pragma once

#include <QString>

// The routines of the core module that drive windows.
namespace basBrowser {

// The program's entry: finds config.dat, reads its header, shows the windows of start-up.
void Main();

// Lifts the lockdown, gives the shortcuts back and unloads every window.
void EndProgram();

// Brings the settings, the site list, the lockdown, the shortcuts and the menu
// pane into line with config.dat.
void ReloadConfigFile();

// True when a loaded window has exactly this name (case-sensitive).
bool IsFormLoaded(const QString &name);

} // namespace basBrowser
