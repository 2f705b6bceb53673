// Another program of the same account counting browsing time.
//   add <path> <yyyy-MM-dd> <count>: counts a second of browsing count times,
//     every other one outside the hours, prints "done" at the end.
#include "core/AppError.h"
#include "core/TimeUsage.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 || args[1] != QLatin1String("add"))
        return 2;
    const QDate today = QDate::fromString(args[3], Qt::ISODate);
    const int count = args[4].toInt();
    try {
        for (int n = 1; n <= count; ++n)
            TimeUsage::addBrowsing(args[2], today, 1, n % 2 == 0);
    } catch (const AppError &e) {
        std::fprintf(stderr, "%d %s\n", e.number, qPrintable(e.description));
        return 1;
    }
    std::puts("done");
    std::fflush(stdout);
    return 0;
}
