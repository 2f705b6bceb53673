// A long session of Wendora Explorer beside a bare two-view engine program,
// both at the same time, each on an Xvfb of its own, each loading pages from
// one local server that go on to the next page 250 ms after their load event.
// Two runs: one where every 7th page also asks for a frame outside the list
// (the program refuses it and shows its message, which a stand-in for the
// child closes a second later; the bare program loads it), one without.
// Prints the pages each program loaded and the resident memory of all its
// processes (browser, GPU, renderers) at a mark and at the end.
//
// Usage: bench_session <WendoraExplorer> <two_views> [minutes per run, default 1]
// The mark is at minute 1, or at a third of a run shorter than three minutes.
#include "LocalHttpServer.h"
#include "ProgramRuns.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {

constexpr int kRefusalEvery = 7;

// One page for every step: its number comes in the query, the next one follows
// 250 ms after the load event. refusals: every 7th page also asks for a frame
// outside the approved folder.
QString sessionPage(bool refusals)
{
    return QStringLiteral(
               "<!doctype html><html><head><meta charset=utf-8><title>Page</title>"
               "<style>body{font-family:sans-serif;margin:2em}h1{color:#369}"
               "div.box{display:inline-block;width:80px;height:80px;margin:4px;"
               "background:linear-gradient(#fc6,#f90);border-radius:12px}</style></head><body>"
               "<h1 id=title>Page</h1><p>A page for children, with a few words and pictures, "
               "and <a href='?n=0'>a link back to the start</a>.</p><div id=boxes></div>"
               "<script>"
               "var n=+(new URLSearchParams(location.search).get('n')||0);"
               "document.title='Page '+n;document.getElementById('title').textContent='Page '+n;"
               "for(var i=0;i<12;++i){var d=document.createElement('div');d.className='box';"
               "d.textContent=n+i;document.getElementById('boxes').appendChild(d);}"
               "if(%1&&n%%2==%3){var f=document.createElement('iframe');"
               "f.src='/outside/frame.htm?n='+n;document.body.appendChild(f);}"
               "addEventListener('load',function(){setTimeout(function(){"
               "location.href='?n='+(n+1);},250);});"
               "</script></body></html>")
        .arg(refusals ? QStringLiteral("true") : QStringLiteral("false"),
             QString::number(kRefusalEvery), QString::number(kRefusalEvery - 1));
}

// An Xvfb of its own; the display name once it is up.
class Display
{
public:
    Display()
    {
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        QByteArray number;
        while (!number.endsWith('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAll();
        if (number.trimmed().isEmpty())
            qFatal("Xvfb did not start");
        m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~Display()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

// A program started in a session of its own, so that its engine's processes
// are counted and ended with it.
class Run
{
public:
    Run(const QString &program, const QStringList &arguments, QProcessEnvironment environment,
        const QString &display)
    {
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_process.setProcessEnvironment(environment);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.setChildProcessModifier([] { setsid(); });
        m_process.start(program, arguments);
    }
    ~Run()
    {
        if (m_process.processId() > 0)
            ::kill(-pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }
    double residentMiB() const { return ProgramRuns::sessionResidentMiB(m_process.processId()); }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

// What a child does with the refusal message: closes it a moment after it came.
class BoxCloser : public QObject
{
public:
    explicit BoxCloser(const QString &display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        m_xdotool.setProcessEnvironment(environment);
        m_xdotool.setStandardOutputFile(QProcess::nullDevice());
        m_xdotool.setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(&m_xdotool, &QProcess::finished, this, [this](int code) {
            if (code == 0)
                ++closed;
        });
        m_timer.setInterval(1000);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_xdotool.state() != QProcess::NotRunning)
                return;
            // The message is the one window titled with the bare program name;
            // the main window's title names the page as well.
            m_xdotool.start(QStringLiteral("xdotool"),
                            {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--name"), QStringLiteral("^Wendora Explorer$"),
                             QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                             QStringLiteral("key"), QStringLiteral("Return")});
        });
    }
    ~BoxCloser() override
    {
        m_timer.stop();
        m_xdotool.waitForFinished(5000);
    }
    void start() { m_timer.start(); }
    int closed = 0;

private:
    QProcess m_xdotool;
    QTimer m_timer;
};

struct Figures
{
    int pages = 0;
    double markMiB = 0;
    double endMiB = 0;
    QList<double> byMinute;
    double growth() const { return endMiB / markMiB; }
};

struct RunFigures
{
    Figures program;
    Figures bare;
    int boxesClosed = 0;
};

RunFigures measure(LocalHttpServer &server, bool refusals, const QStringList &args, int seconds,
                   int markSeconds)
{
    server.html(QStringLiteral("/p/"), sessionPage(refusals));
    server.html(QStringLiteral("/b/"), sessionPage(refusals));
    server.html(QStringLiteral("/outside/frame.htm"),
                QStringLiteral("<p>A page outside the list.</p>"));
    const QString approved = server.url(QStringLiteral("/p/")).toString();

    QTemporaryDir home;
    const QProcessEnvironment wendora = ProgramRuns::wendoraEnvironment(
        home, server.url(QStringLiteral("/p/?n=0")).toString(), approved);
    const QString localPage = home.filePath(QStringLiteral("local.htm"));
    {
        QFile page(localPage);
        page.open(QIODevice::WriteOnly);
        page.write("<html><body bgcolor=#FFFFFF><p>Favourites</p></body></html>");
    }

    RunFigures figures;
    QEventLoop loop;
    QObject::connect(&server, &LocalHttpServer::requestReceived, &loop, [&](const QString &path) {
        if (path.startsWith(QStringLiteral("/p/?")))
            ++figures.program.pages;
        else if (path.startsWith(QStringLiteral("/b/?")))
            ++figures.bare.pages;
    });

    Display programDisplay;
    Display bareDisplay;
    BoxCloser closer(programDisplay.name());
    Run program(args[1], {}, wendora, programDisplay.name());
    Run bare(args[2], {server.url(QStringLiteral("/b/?n=0")).toString(), localPage},
             QProcessEnvironment::systemEnvironment(), bareDisplay.name());
    // Only the refusal message has the bare program name as its title (the
    // main window's names the page, or says it is exploring), so only it is closed.
    if (refusals)
        closer.start();

    QTimer::singleShot(markSeconds * 1000, &loop, [&] {
        figures.program.markMiB = program.residentMiB();
        figures.bare.markMiB = bare.residentMiB();
    });
    QTimer minutes;
    QObject::connect(&minutes, &QTimer::timeout, &loop, [&] {
        figures.program.byMinute.append(program.residentMiB());
        figures.bare.byMinute.append(bare.residentMiB());
    });
    minutes.start(60000);
    QTimer::singleShot(seconds * 1000, &loop, [&] {
        figures.program.endMiB = program.residentMiB();
        figures.bare.endMiB = bare.residentMiB();
        loop.quit();
    });
    loop.exec();
    if (!program.running() || !bare.running())
        qFatal("a program ended during the run");
    figures.boxesClosed = closer.closed;
    server.clearRequests(); // the server keeps every request otherwise
    return figures;
}

QString minuteMark(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void print(QTextStream &out, const QString &title, const RunFigures &f, int markSeconds)
{
    const auto row = [&](const QString &name, const Figures &p) {
        out << name.leftJustified(26) << QString::number(p.pages).rightJustified(8)
            << QString::number(p.markMiB, 'f', 0).rightJustified(12) << " MiB"
            << QString::number(p.endMiB, 'f', 0).rightJustified(10) << " MiB"
            << QString::number(p.growth(), 'f', 3).rightJustified(9) << '\n';
    };
    out << '\n'
        << title << '\n'
        << QString().leftJustified(26) << QStringLiteral("pages").rightJustified(8)
        << (QStringLiteral("memory at ") + minuteMark(markSeconds)).rightJustified(16)
        << QStringLiteral("at the end").rightJustified(14)
        << QStringLiteral("growth").rightJustified(9) << '\n';
    row(QStringLiteral("Wendora Explorer"), f.program);
    row(QStringLiteral("bare program, two views"), f.bare);
    out << QStringLiteral("ratio").leftJustified(26)
        << QString::number(double(f.program.pages) / f.bare.pages, 'f', 3).rightJustified(8)
        << QString::number(f.program.markMiB / f.bare.markMiB, 'f', 3).rightJustified(16)
        << QString::number(f.program.endMiB / f.bare.endMiB, 'f', 3).rightJustified(14)
        << QString::number(f.program.growth() - f.bare.growth(), 'f', 3).rightJustified(9)
        << "  (difference)\n";
    out << "targets: pages ratio >= 0.950: "
        << (f.program.pages >= 0.95 * f.bare.pages ? "met" : "NOT met")
        << "; growth no more than the bare program's + 0.050: "
        << (f.program.growth() <= f.bare.growth() + 0.05 ? "met" : "NOT met") << '\n';
    if (f.boxesClosed > 0)
        out << "refusal messages closed by the stand-in child: " << f.boxesClosed << '\n';
    if (f.program.byMinute.size() > 1) {
        const auto trace = [&](const char *name, const QList<double> &values) {
            out << name;
            for (double v : values)
                out << ' ' << QString::number(v, 'f', 0);
            out << '\n';
        };
        out << "memory at each minute, MiB\n";
        trace("  Wendora Explorer       ", f.program.byMinute);
        trace("  bare program, two views", f.bare.byMinute);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        QTextStream(stderr)
            << "usage: bench_session <WendoraExplorer> <two_views> [minutes per run]\n";
        return 2;
    }
    const double minutes = args.size() > 3 ? args[3].toDouble() : 1.0;
    if (!(minutes > 0)) {
        QTextStream(stderr) << "minutes must be a positive number\n";
        return 2;
    }
    const int seconds = int(minutes * 60);
    const int markSeconds = seconds >= 180 ? 60 : seconds / 3;

    LocalHttpServer server;
    QTextStream out(stdout);
    out << "A long session: the program and a bare two-view program at the same time,\n"
        << "each on its own display, pages going on 250 ms after their load event,\n"
        << minuteMark(seconds)
        << " per run; memory is the resident memory of all their processes\n";
    out.flush();
    print(out,
          QStringLiteral("Every %1th page asks for a frame outside the list").arg(kRefusalEvery),
          measure(server, true, args, seconds, markSeconds), markSeconds);
    out.flush();
    print(out, QStringLiteral("No refusals"), measure(server, false, args, seconds, markSeconds),
          markSeconds);
    return 0;
}
