// Start-up and memory of Wendora Explorer against bare engine programs, run
// alternately on one display: from process start until the home page's load
// event reaches a local server, and the peak resident memory summed over the
// whole process group (browser, GPU and renderer processes) over that span.
//
// Usage: bench_startup <WendoraExplorer> <one_view> <two_views> [runs]
// Needs an X display (the bench script starts Xvfb).
#include "LocalHttpServer.h"
#include "ProgramRuns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

// One start of one program, as seen by measure.
struct Sample
{
    // Seconds from just before the process starts until the /loaded request arrives; 0 means it
    // never came.
    double seconds = 0;
    // Highest summed resident memory of the session, taken by the 10 ms sampler and once more when
    // the page has loaded.
    double peakMiB = 0;
};

Sample measure(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment, LocalHttpServer &server)
{
    // Drops the requests kept from earlier starts before this one begins.
    server.clearRequests();
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Its own session, so that its engine processes can be found and ended with it.
    process.setChildProcessModifier([] { setsid(); });

    Sample sample;
    QEventLoop loop;
    QElapsedTimer clock;
    QTimer sampler;
    // Memory is sampled every 10 ms, so a rise and fall shorter than that can pass unseen.
    sampler.setInterval(10);
    QObject::connect(&sampler, &QTimer::timeout, &loop, [&] {
        sample.peakMiB =
            std::max(sample.peakMiB, ProgramRuns::sessionResidentMiB(process.processId()));
    });
    QObject::connect(&server, &LocalHttpServer::requestReceived, &loop, [&](const QString &path) {
        if (path.startsWith(QStringLiteral("/loaded"))) {
            sample.seconds = double(clock.nsecsElapsed()) / 1e9;
            sample.peakMiB =
                std::max(sample.peakMiB, ProgramRuns::sessionResidentMiB(process.processId()));
            loop.quit();
        }
    });
    // After 60 s the loop gives up; seconds then stays 0, and the check below stops the benchmark.
    QTimer::singleShot(60000, &loop, [&] { loop.quit(); });

    // The clock starts before the process is started, so launching the process counts toward
    // start-up. The sampler starts only once start has been called, when the pid is known.
    clock.start();
    process.start(program, arguments);
    sampler.start();
    loop.exec();
    sampler.stop();
    // Without a pid, kill on -0 would signal the benchmark's own process group.
    if (process.processId() > 0)
        ::kill(-pid_t(process.processId()), SIGKILL);
    // Reaps the killed process before the next start.
    process.waitForFinished(10000);
    if (sample.seconds == 0)
        qFatal("%s never loaded the home page", qPrintable(program));
    return sample;
}

// Takes a copy and sorts it. With an even count this takes the upper middle value: {1, 2, 3, 4}
// gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        QTextStream(stderr)
            << "usage: bench_startup <WendoraExplorer> <one_view> <two_views> [runs]\n";
        return 2;
    }
    // The number of rounds; each round starts all three programs once.
    const int runs = args.size() > 4 ? args[4].toInt() : 5;

    LocalHttpServer server;
    server.html(QStringLiteral("/home.htm"),
                QStringLiteral("<title>Home</title><body onload=\"new Image().src='/loaded?'+"
                               "Date.now()\"><h1>Hello</h1><p>A page for children.</p></body>"));
    // The load signal needs no body; 204 answers it with none.
    server.route(QStringLiteral("/loaded"), 204, "text/plain", QByteArray());
    const QString homePage = server.url(QStringLiteral("/home.htm")).toString();

    QTemporaryDir home;
    // One home and one config list serve every start of the program.
    const QProcessEnvironment wendora = ProgramRuns::wendoraEnvironment(home, homePage);
    const QString localPage = home.filePath(QStringLiteral("local.htm"));
    {
        QFile page(localPage);
        page.open(QIODevice::WriteOnly);
        page.write("<html><body bgcolor=#FFFFFF><p>Favourites</p></body></html>");
    }
    const QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();

    // Index 0 is the program, 1 is one bare view and 2 is two bare views.
    std::vector<double> time[3], memory[3];
    for (int run = 0; run < runs; ++run) {
        // The three programs are started in turn within each round, so a slow spell of the machine
        // falls on all three. Each measure ends its program before the next one starts.
        const Sample samples[3] = {
            measure(args[1], {}, wendora, server),
            measure(args[2], {homePage}, plain, server),
            measure(args[3], {homePage, localPage}, plain, server),
        };
        for (int p = 0; p < 3; ++p) {
            time[p].push_back(samples[p].seconds);
            memory[p].push_back(samples[p].peakMiB);
        }
    }

    QTextStream out(stdout);
    const char *names[3] = {"Wendora Explorer", "bare program, one view",
                            "bare program, two views"};
    out << "Start-up to the home page's load event and peak memory of the process group\n"
        << "(medians of " << runs << " alternating runs)\n";
    for (int p = 0; p < 3; ++p)
        out << QString::fromLatin1(names[p]).leftJustified(28)
            << QString::number(median(time[p]), 'f', 3).rightJustified(8) << " s"
            << QString::number(median(memory[p]), 'f', 0).rightJustified(8) << " MiB\n";
    // Ratios of medians: 1.10 s against 1.00 s prints 1.10.
    out << QStringLiteral("ratio to one view").leftJustified(28)
        << QString::number(median(time[0]) / median(time[1]), 'f', 2).rightJustified(8) << "  "
        << QString::number(median(memory[0]) / median(memory[1]), 'f', 2).rightJustified(8)
        << "      (start-up target <= 1.10)\n";
    // The memory target is set against two views, as the program also shows two panes.
    out << QStringLiteral("ratio to two views").leftJustified(28)
        << QString::number(median(time[0]) / median(time[2]), 'f', 2).rightJustified(8) << "  "
        << QString::number(median(memory[0]) / median(memory[2]), 'f', 2).rightJustified(8)
        << "      (memory target <= 1.05)\n";
    return 0;
}
