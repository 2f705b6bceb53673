#include "platform/ListWrites.h"

#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/ListWriterProtocol.h"
#include "core/SupervisorKey.h"
#include "core/basBrowser.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include <optional>

namespace {

QString g_writerPathForTesting;

// A wrong password costs the writer two seconds; a lock it waits for, five.
constexpr int kWriterAnswersWithinMs = 30000;
// Meanwhile the windows keep painting, as in a wait for a lock.
constexpr int kLookEveryMs = 20;

// The list writer's answer, or nothing where it is not installed.
std::optional<ListWriterProtocol::Answer> askWriter(const ListWriterProtocol::Request &request)
{
    const QString writer = ListWrites::writerPath();
    if (!QFileInfo(writer).isExecutable())
        return std::nullopt;
    QProcess process;
    // Nothing of this program's environment is handed on.
    process.setProcessEnvironment(QProcessEnvironment());
    process.setProgram(writer);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted())
        return std::nullopt;
    process.write(ListWriterProtocol::encode(request));
    process.closeWriteChannel();
    // The wait step may run the event loop, which can see the end first: then
    // waitForFinished() no longer returns true, and the state tells.
    const QDeadlineTimer deadline(kWriterAnswersWithinMs);
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(0) &&
           !deadline.hasExpired())
        ConfigFile::waitStep(kLookEveryMs);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        throw AppError(ErrorNumber::DeviceIO,
                       QStringLiteral("The list writer %1 did not answer within %2 seconds; the "
                                      "list may or may not have been changed.")
                           .arg(writer)
                           .arg(kWriterAnswersWithinMs / 1000));
    }
    return ListWriterProtocol::decodeAnswer(process.readAllStandardOutput());
}

} // namespace

namespace ListWrites {

ListChange::Outcome apply(const QString &path, const SupervisorKey &key,
                          const ListChange::Change &change)
{
    try {
        ConfigFile::Handle file(path, ListChange::access(change));
        const ListChange::Outcome outcome = ListChange::apply(file, change);
        file.close();
        return outcome;
    } catch (const ConfigFile::WriteRefused &) {
        // The writer takes the list's absolute path: it trusts no other.
        const std::optional<ListWriterProtocol::Answer> answer =
            askWriter({QFileInfo(path).absoluteFilePath(), key.password(), change});
        if (!answer || answer->kind == ListWriterProtocol::Answer::Kind::Refused)
            throw;
        if (answer->kind == ListWriterProtocol::Answer::Kind::Failed)
            throw AppError(answer->number, answer->description);
        return answer->outcome;
    }
}

QString writerPath()
{
    if (!g_writerPathForTesting.isEmpty())
        return g_writerPathForTesting;
    return basBrowser::ProgramFolder() + QStringLiteral("/wendora-list-writer");
}

void setWriterPathForTesting(const QString &path)
{
    g_writerPathForTesting = path;
}

} // namespace ListWrites
