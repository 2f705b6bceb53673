#pragma once

#include "core/AppError.h"
#include "core/ProgramInfo.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <functional>

// The one way failures are reported: a line in errors.log, then the details
// shown to the user by whatever presenter the windows layer installed.
namespace ErrorReport {

// "53 - File not found - WendoraExplorer (basBrowser.ReloadConfigFile) - <date and time>";
// line breaks inside the description or source become blanks.
QString logLine(qint32 number, const QString &description, const QString &source,
                const QString &routine, const QString &dateTime);

// The system's general date-and-time form: short date, time with seconds.
QString generalDateTime(const QDateTime &when, const QLocale &locale = QLocale::system());

// The twelve "label<TAB>value" lines of the details list.
QStringList detailLines(qint32 number, const QString &description, const QString &routine,
                        const QString &source, const ProgramInfo::Version &version,
                        const QString &exeName, const QString &path);

// errors.log in the per-user data folder.
QString logPath();
// Appends one line with CR LF; false when the log cannot be written.
bool appendToLog(const QString &line);

// Shows the details and returns when the user has dealt with them.
using Presenter = std::function<void(const QStringList &detailLines)>;
void setPresenter(Presenter presenter);

// Logs the failure, then hands its details to the presenter. Never throws.
void report(qint32 number, const QString &description, const QString &source,
            const QString &routine) noexcept;

// Logs the failure without showing it: for a dialog that tells the user
// itself, where a report over it would stand in the way. Never throws.
void logOnly(qint32 number, const QString &description, const QString &source,
             const QString &routine) noexcept;

// Runs body; a failure it throws is reported with the routine tag. Returns
// whether body ran to its end.
template <class Body> bool guarded(const char *routine, Body &&body) noexcept
{
    try {
        body();
        return true;
    } catch (const AppError &e) {
        report(e.number, e.description, e.source, QString::fromLatin1(routine));
    } catch (const std::exception &e) {
        report(51, QStringLiteral("Internal error: %1").arg(QString::fromLocal8Bit(e.what())),
               QStringLiteral("WendoraExplorer"), QString::fromLatin1(routine));
    }
    return false;
}

// Runs body and drops any failure: for layout and clean-up steps that go on regardless.
template <class Body> void ignoringFailure(Body &&body) noexcept
{
    try {
        body();
    } catch (...) {
    }
}

} // namespace ErrorReport
