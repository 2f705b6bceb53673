// Another program of the same account recording refusals.
//   append <path> <name> <count>: records count refusals of
//     http://<name>.example/<n>/, prints "done" at the end.
//   append-forever <path> <name>: records refusals until it is killed, printing
//     "ready" once 50 are recorded.
#include "TestSupport.h"
#include "core/RefusedSites.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cstdio>

namespace {

void recordNumber(const QString &path, const QString &name, int n)
{
    RefusedSites::record(
        path, {TestSupport::refusal(QStringLiteral("http://%1.example/%2/").arg(name).arg(n),
                                    QStringLiteral("http://start.example/"),
                                    QDateTime::currentDateTimeUtc())});
}

void say(const char *word)
{
    std::puts(word);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    const QString path = args.value(2);
    const QString name = args.value(3);
    if (mode == QLatin1String("append") && args.size() == 5) {
        const int count = args[4].toInt();
        for (int n = 1; n <= count; ++n)
            recordNumber(path, name, n);
        say("done");
        return 0;
    }
    if (mode == QLatin1String("append-forever") && args.size() == 4) {
        for (int n = 1;; ++n) {
            recordNumber(path, name, n);
            if (n == 50)
                say("ready");
        }
    }
    return 2;
}
