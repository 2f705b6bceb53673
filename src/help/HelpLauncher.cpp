#include "help/HelpLauncher.h"

#include "core/AppError.h"
#include "core/ErrorReport.h"
#include "core/basBrowser.h"
#include "platform/DisplaySession.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <QUrl>

namespace Help {

QString HelpPageAddress(const QString &page)
{
    return QStringLiteral("file://") + basBrowser::ProgramFolder() + QStringLiteral("/html/") +
           page;
}

QString HelpViewerPath()
{
    return basBrowser::ProgramFolder() + QStringLiteral("/Help.exe");
}

bool ShowHelpPage(const QString &page, const char *routine)
{
    return ErrorReport::guarded(routine, [&] {
        const QString address = HelpPageAddress(page);
        const QString viewer = HelpViewerPath();
        // The address goes over as one argument, not as part of a command line
        // to split, so blanks in the program folder cannot change what runs.
        // One viewer of the program's own at most: a second Help replaces the first.
        static Launcher::SingleProgram viewerCopy;
        if (viewerCopy.start(viewer, {address}))
            return;
        if (!QFileInfo(viewer).isFile())
            throw AppError(ErrorNumber::FileNotFound, QStringLiteral("File not found: ") + viewer);
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("Path/File access error: ") + viewer);
    });
}

void ShowMakerHomePage(const char *routine)
{
    ErrorReport::guarded(routine, [] {
        // The child's own session starts no other program: a browser started
        // there would stay in it after Setup is closed.
        if (DisplaySession::current() == DisplaySession::Kind::Kiosk) {
            MsgBox::show(QStringLiteral("Brandivar's web site is at %1. A grown-up can visit it "
                                        "in their own web browser; this session opens no other "
                                        "program.")
                             .arg(makerHomePage()),
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::Information);
            return;
        }
        // Whether the browser could show the page is not looked at.
        Launcher::openWebAddress(QUrl(makerHomePage()));
    });
}

} // namespace Help
