/*
 * Writes one shell script for each program name into a temporary folder and puts that folder first
 * on PATH; each script appends a line with its name and its arguments to calls.txt. sync() opens a
 * numbered marker address through QDesktopServices and polls the record until the xdg-open script
 * has logged that marker. calls() and lines() read the record back, with calls() dropping the
 * marker lines. The destructor sets PATH back to the value saved at construction.
 */
#include "StandInOpener.h"

#include <QDesktopServices>
#include <QFile>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace {

const QString kMarkerScheme = QStringLiteral("wendora-test-marker");

} // namespace

StandInOpener::StandInOpener()
    : m_record(m_dir.filePath(QStringLiteral("calls.txt"))), m_oldPath(qgetenv("PATH"))
{
    const QStringList programs{QStringLiteral("xdg-open"),         QStringLiteral("gio"),
                               QStringLiteral("gvfs-open"),        QStringLiteral("kde-open"),
                               QStringLiteral("kde-open5"),        QStringLiteral("kfmclient"),
                               QStringLiteral("exo-open"),         QStringLiteral("gnome-open"),
                               QStringLiteral("x-www-browser"),    QStringLiteral("www-browser"),
                               QStringLiteral("sensible-browser"), QStringLiteral("google-chrome"),
                               QStringLiteral("chromium"),         QStringLiteral("firefox"),
                               QStringLiteral("mozilla"),          QStringLiteral("opera")};
    for (const QString &name : programs) {
        QFile script(m_dir.filePath(name));
        if (!script.open(QIODevice::WriteOnly))
            continue;
        // For example, kde-open called with "a b" appends the line "kde-open a b"; the record path
        // sits in single quotes inside the script.
        script.write(QStringLiteral("#!/bin/sh\necho \"%1 $*\" >> '%2'\n")
                         .arg(name, m_record)
                         .toLocal8Bit());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Creates the record empty, so lines() finds no lines instead of failing to open the file.
    QFile(m_record).open(QIODevice::WriteOnly);
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
    // A browser named in the environment would be tried before some stand-ins.
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
}

StandInOpener::~StandInOpener()
{
    qputenv("PATH", m_oldPath);
}

bool StandInOpener::sync(int timeoutMs)
{
    // Each call takes a new number, for example "wendora-test-marker:2" on the second call, so a
    // line left by an earlier marker cannot end this wait.
    const QString marker = QStringLiteral("%1:%2").arg(kMarkerScheme).arg(++m_markers);
    QDesktopServices::openUrl(QUrl(marker));
    return QTest::qWaitFor([&] { return lines().contains(QStringLiteral("xdg-open ") + marker); },
                           timeoutMs);
}

QStringList StandInOpener::calls() const
{
    QStringList calls = lines();
    calls.removeIf([](const QString &line) { return line.contains(kMarkerScheme); });
    return calls;
}

void StandInOpener::clear()
{
    // Truncating empties the record, but m_markers keeps counting.
    QFile(m_record).open(QIODevice::WriteOnly | QIODevice::Truncate);
}

QStringList StandInOpener::lines() const
{
    QFile file(m_record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
