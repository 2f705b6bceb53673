// Set-up tool: writes a fresh config.dat at the given path.
// With --if-missing it leaves an existing file (a supervisor's list) alone.
#include "core/AppError.h"
#include "core/basBrowser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool ifMissing = args.removeAll(QStringLiteral("--if-missing")) > 0;
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: wendora-create-config [--if-missing] <path of config.dat>\n";
        return 2;
    }
    const QString path = args.first();
    if (ifMissing && QFileInfo::exists(path))
        return 0;
    try {
        basBrowser::CreateDefaultConfigFile(path);
    } catch (const AppError &e) {
        err << "Cannot write " << path << ": " << e.number << " - " << e.description << "\n";
        return 1;
    }
    return 0;
}
