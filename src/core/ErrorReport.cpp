/*
 * Writes a failure as one line to a per-user log and hands a twelve-line details list to a
 * presenter the windows layer installs. report() and logOnly() build the log line from logLine()
 * and generalDateTime() and append it with appendToLog(); report() then builds detailLines() from
 * ProgramInfo and calls the presenter, if one is set. Both catch everything, so a failure while
 * reporting never escapes to the caller.
 */
#include "core/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Empty until setPresenter() runs; report() then only logs.
ErrorReport::Presenter g_presenter;
}

namespace ErrorReport {

QString logLine(qint32 number, const QString &description, const QString &source,
                const QString &routine, const QString &dateTime)
{
    // A description or source may quote an address or a message that spans lines;
    // the report must stay one line of the log.
    const auto oneLine = [](QString text) {
        // CR and LF are replaced one by one, so a CR LF pair becomes two blanks.
        return text.replace(u'\r', u' ').replace(u'\n', u' ');
    };
    return QString::number(number) + QStringLiteral(" - ") + oneLine(description) +
           QStringLiteral(" - ") + oneLine(source) + QStringLiteral(" (") + routine +
           QStringLiteral(") - ") + dateTime;
}

QString generalDateTime(const QDateTime &when, const QLocale &locale)
{
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // Seconds are added only when the short format has no 's' at all: "HH:mm" becomes "HH:mm:ss"
    // and "h:mm AP" becomes "h:mm:ss AP"; a format without "mm" stays as it is.
    if (!timeFormat.contains(u's')) {
        const qsizetype minutes = timeFormat.indexOf(QStringLiteral("mm"));
        if (minutes >= 0)
            timeFormat.insert(minutes + 2, QStringLiteral(":ss"));
    }
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(when.time(), timeFormat);
}

QStringList detailLines(qint32 number, const QString &description, const QString &routine,
                        const QString &source, const ProgramInfo::Version &version,
                        const QString &exeName, const QString &path)
{
    const auto line = [](const char *label, const QString &value) {
        return QString::fromLatin1(label) + u'\t' + value;
    };
    // Routine comes before source here, as in the parameter list, the reverse of logLine().
    return {
        line("Error Number:   ", QString::number(number)),
        line("Error:          ", description),
        line("Routine:        ", routine),
        line("Source:         ", source),
        line("Version (Major):", QString::number(version.major)),
        line("Version (Minor):", QString::number(version.minor)),
        line("Build:          ", QString::number(version.revision)),
        line("Comments:       ", version.comments),
        line("File Description:", version.fileDescription),
        line("EXEName:         ", exeName),
        line("Path:            ", path),
        line("Product Name:    ", version.productName),
    };
}

QString logPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/errors.log");
}

bool appendToLog(const QString &line)
{
    const QString path = logPath();
    // A folder that cannot be made is not reported here; the open below fails instead and returns
    // false.
    QDir().mkpath(QFileInfo(path).path());
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // CR LF on every platform, in the local 8-bit encoding.
    const QByteArray bytes = line.toLocal8Bit() + "\r\n";
    const bool written = log.write(bytes) == bytes.size();
    log.close();
    // Closing flushes the buffer, so a write error that shows only then is still caught.
    return written && log.error() == QFileDevice::NoError;
}

void setPresenter(Presenter presenter)
{
    g_presenter = std::move(presenter);
}

void report(qint32 number, const QString &description, const QString &source,
            const QString &routine) noexcept
{
    try {
        // A log that cannot be written must not hide the failure from the user.
        appendToLog(logLine(number, description, source, routine,
                            generalDateTime(QDateTime::currentDateTime())));
        const QStringList lines =
            detailLines(number, description, routine, source, ProgramInfo::version(),
                        ProgramInfo::exeName(), ProgramInfo::platformFolder());
        if (g_presenter)
            g_presenter(lines);
    } catch (...) {
        // The presenter deals with its own failures; nothing may escape a report.
    }
}

void logOnly(qint32 number, const QString &description, const QString &source,
             const QString &routine) noexcept
{
    try {
        appendToLog(logLine(number, description, source, routine,
                            generalDateTime(QDateTime::currentDateTime())));
    } catch (...) {
    }
}

} // namespace ErrorReport
