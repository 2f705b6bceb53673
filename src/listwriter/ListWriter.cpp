/*
 * Handles one request to change a list. serve decodes the request, checks any new password against
 * the dialog rules and opens the list through openList's checks. Then, under an exclusive lock on
 * record 1 up to the change's last record, it compares the stored password and applies the change.
 * Each failure becomes an Answer: NotOurs gives Refused, while other AppErrors and std::exceptions
 * give Failed. A wrong password is logged and paused only after the lock and the file are
 * released.
 */
#include "listwriter/ListWriter.h"

#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/ListWriterProtocol.h"
#include "rules/PasswordRules.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ListWriter {

namespace {

using ListWriterProtocol::Answer;

// The list writer may not write this file: the program's own refusal stands.
struct NotOurs : AppError
{
    using AppError::AppError;
};

// NotOurs derives from AppError, but serve catches it separately to answer Refused instead of
// Failed.
[[noreturn]] void notOurs(const QString &path, const QString &why)
{
    throw NotOurs(ErrorNumber::PathFileAccess,
                  QStringLiteral("The list writer does not write %1: %2.").arg(path, why));
}

// Opens the list for reading and writing, without following a link, and
// checks that it is a regular file of the writer's group that the group may
// write. Returns the open descriptor.
int openList(const QString &path, gid_t group)
{
    // A relative path is refused before anything is opened.
    if (!path.startsWith(u'/'))
        notOurs(path, QStringLiteral("the path is not absolute"));
    // The name must match exactly, with letter case, so "Config.dat" is refused.
    if (QFileInfo(path).fileName() != u"config.dat")
        notOurs(path, QStringLiteral("it writes only files called config.dat"));
    // O_NOFOLLOW makes a final symbolic link fail with ELOOP, and O_NONBLOCK keeps a FIFO from
    // blocking the open. Without O_CREAT a missing file fails with ENOENT instead of being
    // created.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved before anything else can change it: ENOENT gives FileNotFound, ELOOP or
        // EACCES/EPERM give a refusal, EISDIR gives BadFileName, and any other error gives
        // PathFileAccess with the system's text.
        const int error = errno;
        if (error == ENOENT)
            throw AppError(ErrorNumber::FileNotFound,
                           QStringLiteral("File not found: %1").arg(path));
        if (error == ELOOP)
            notOurs(path, QStringLiteral("it is a symbolic link"));
        if (error == EISDIR)
            throw AppError(ErrorNumber::BadFileName,
                           QStringLiteral("Bad file name or number: \"%1\"").arg(path));
        if (error == EACCES || error == EPERM)
            notOurs(path, QStringLiteral("its permissions keep the list writer out"));
        throw AppError(ErrorNumber::PathFileAccess,
                       QStringLiteral("Path/File access error: %1 (%2)")
                           .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat info = {};
    QString why;
    // fstat checks the file actually opened, not the path. The first failing test sets the reason:
    // not regular, then wrong group, then no group write bit.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        why = QStringLiteral("it is not an ordinary file");
    else if (info.st_gid != group)
        why = QStringLiteral("it does not belong to the list writer's group");
    else if (!(info.st_mode & S_IWGRP))
        why = QStringLiteral("its group may not write it");
    if (!why.isEmpty()) {
        ::close(fd);
        notOurs(path, why);
    }
    return fd;
}

// A new password the dialogs would have accepted and the record can hold.
void checkNewPassword(const ListChange::Change &change)
{
    const auto *set = std::get_if<ListChange::SetPassword>(&change);
    // Only a SetPassword change carries a new password; other changes pass unchecked.
    if (!set)
        return;
    // The new password is given as both entry and confirmation. A password checkNew accepts is
    // still refused when longer than MaxLength.
    if (Passwords::checkNew(set->password, set->password) !=
            Passwords::NewPasswordCheck::Accepted ||
        set->password.size() > Passwords::MaxLength)
        throw AppError(ErrorNumber::InvalidProcedureCall,
                       QStringLiteral("A supervisor password is %1 to %2 characters long.")
                           .arg(Passwords::MinLength)
                           .arg(Passwords::MaxLength));
}

// The path as the system log shows it: a control character in a folder's
// name cannot forge a line of its own.
QString printable(const QString &path)
{
    QString shown = path;
    for (QChar &c : shown) {
        // For example, "/a\nb/config.dat" is logged as "/a?b/config.dat".
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    }
    return shown;
}

// Only the error number and description are copied; outcome keeps its default.
Answer failure(const AppError &e, Answer::Kind kind)
{
    Answer answer;
    answer.kind = kind;
    answer.number = e.number;
    answer.description = e.description;
    return answer;
}

} // namespace

QByteArray serve(const QByteArray &bytes, const System &system)
{
    Answer answer;
    QString path;
    try {
        const ListWriterProtocol::Request request = ListWriterProtocol::decode(bytes);
        path = request.path;
        checkNewPassword(request.change);
        // The Handle takes the descriptor only after decoding and the password check have passed,
        // so a bad request opens nothing.
        ConfigFile::Handle file(openList(request.path, system.group), request.path);
        bool wrongPassword = false;
        {
            // The password is checked and the change made under one lock: a
            // password changed meanwhile by another program counts.
            const ConfigFile::RangeLock lock(file, 1, ListChange::lastRecord(request.change),
                                             ConfigFile::LockMode::Exclusive);
            const QString stored = SettingsHeader::read(file.read(1)).password;
            // For a list with no password yet, only a SetPassword change may go through, and it
            // needs no matching password.
            if (Passwords::isUnset(stored)) {
                if (!std::holds_alternative<ListChange::SetPassword>(request.change)) {
                    throw AppError(ErrorNumber::PathFileAccess,
                                   QStringLiteral("The list %1 holds no supervisor password yet: "
                                                  "only the first password may be set. Nothing "
                                                  "was written.")
                                       .arg(request.path));
                }
            } else if (!Passwords::matches(stored, request.password)) {
                // The flag, instead of a throw here, lets the lock end and the file close before
                // logging and pausing.
                wrongPassword = true;
            }
            if (!wrongPassword)
                answer.outcome = ListChange::apply(file, request.change);
        }
        file.close();
        if (wrongPassword) {
            // log and pause are optional; an empty std::function is skipped.
            if (system.log) {
                system.log(QStringLiteral("wrong supervisor password for %1 from uid %2")
                               .arg(printable(request.path))
                               .arg(::getuid()));
            }
            // Outside the lock: the list stays free for others meanwhile.
            if (system.pause)
                system.pause(system.wrongPasswordPauseMs);
            // This throw is caught below as an AppError, so a wrong password answers Failed, not
            // Refused.
            throw AppError(ErrorNumber::PathFileAccess,
                           QStringLiteral("The supervisor password does not open the list %1. "
                                          "Nothing was written.")
                               .arg(request.path));
        }
    } catch (const NotOurs &e) {
        // NotOurs must be caught before AppError, its base, or it would answer Failed.
        answer = failure(e, Answer::Kind::Refused);
    } catch (const AppError &e) {
        answer = failure(e, Answer::Kind::Failed);
    } catch (const std::exception &e) {
        // Any other standard exception becomes a DeviceIO failure carrying its what() text.
        answer = failure(AppError(ErrorNumber::DeviceIO, QString::fromLocal8Bit(e.what())),
                         Answer::Kind::Failed);
    }
    // Every path reaches this line, so each request gets exactly one encoded answer.
    return ListWriterProtocol::encodeAnswer(answer);
}

} // namespace ListWriter
