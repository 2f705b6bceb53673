#pragma once

#include <QString>

// The help launcher: each Help command shows its page of the html folder in
// the help viewer Help.exe, a separate program beside the executable.
namespace Help {

// The maker's home page, opened by "Brandivar on the Web".
inline QString makerHomePage()
{
    return QStringLiteral("http://www.brandivar.com/");
}

// "file://" + program folder + "/html/" + page, with the folder as it is on
// disk: nothing is quoted or escaped.
QString HelpPageAddress(const QString &page);

// Where the help viewer lives: the program folder + "/Help.exe".
QString HelpViewerPath();

// Starts the viewer with the page's address as its one argument, ending the viewer an earlier Help
// started if it still runs: the program never runs more than one viewer of its own. A viewer that
// is missing or cannot be started is reported with the command's routine tag, e.g.
// Help::ShowHelpPage(QStringLiteral("WendoraHelp11.htm"), "frmLogin.cmdHelp_Click").
// The calling dialog stays as it is. Returns whether the viewer was started.
bool ShowHelpPage(const QString &page, const char *routine);

// Opens the maker's home page in the user's own web browser, or, in the
// child's own session, shows its address instead; a failure is reported with
// the routine tag ("frmConfigure.mnuWeb_Click").
void ShowMakerHomePage(const char *routine);

} // namespace Help
