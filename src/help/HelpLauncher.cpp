#include "help/HelpLauncher.h"

#include "core/AppError.h"
#include "core/ErrorReport.h"
#include "core/basBrowser.h"
#include "platform/Launcher.h"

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
        basBrowser::gstrHelpCommand = HelpPageAddress(page);
        const QString viewer = HelpViewerPath();
        // The address goes over as one argument, not as part of a command line
        // to split, so blanks in the program folder cannot change what runs.
        // One viewer of the program's own at most: a second Help replaces the first.
        static Launcher::SingleProgram viewerCopy;
        if (viewerCopy.start(viewer, {basBrowser::gstrHelpCommand}))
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
        // Whether the browser could show the page is not looked at.
        Launcher::openWebAddress(QUrl(makerHomePage()));
    });
}

} // namespace Help
