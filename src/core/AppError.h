#pragma once

#include <QString>

#include <exception>

// A failure that reaches a routine's error handler: the number, description and
// source that the error report shows and logs.
struct AppError : std::exception
{
    AppError(qint32 num, QString desc, QString src = QStringLiteral("WendoraExplorer"))
        : number(num), description(std::move(desc)), source(std::move(src))
    {
    }
    const char *what() const noexcept override { return "AppError"; }

    qint32 number;
    QString description;
    QString source;
};

// Error numbers the callers rely on.
namespace ErrorNumber {
constexpr qint32 InvalidProcedureCall = 5;
constexpr qint32 BadFileName = 52;
constexpr qint32 FileNotFound = 53;
constexpr qint32 DeviceIO = 57;
// Another program has kept the records locked longer than a lock waits.
constexpr qint32 FileLocked = 70;
constexpr qint32 PathFileAccess = 75;
constexpr qint32 PathNotFound = 76;
constexpr qint32 InvalidFileFormat = 321;
// Raised by a browser pane: nothing to go back or forward to.
constexpr qint32 NothingInThatDirection = -2147467259;
// Raised by a browser pane: the print dialog was cancelled.
constexpr qint32 PrintCancelled = -2147221248;
} // namespace ErrorNumber
