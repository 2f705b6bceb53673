#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/types.h>

// The list writer: the small program, installed set-group-ID to the list's
// group, that changes a list the program's own account may not write, and
// only for the supervisor password. It serves one request
// (core/ListWriterProtocol.h) and answers it.
namespace ListWriter {

// What the writer takes from the system, so that tests can stand in for it.
struct System
{
    // The group whose lists it writes: its effective group.
    gid_t group = 0;
    // How long a wrong password costs, and the wait itself.
    int wrongPasswordPauseMs = 2000;
    std::function<void(int milliseconds)> pause;
    // A line for the system log (a wrong password).
    std::function<void(const QString &line)> log;
};

// Writes only a regular file called config.dat of the group, opened without
// following links, never creating, renaming or deleting one; only when the
// password matches record 1 of that list, or, for a list without one, to set
// the first. Never throws: every failure is an answer.
QByteArray serve(const QByteArray &request, const System &system);

} // namespace ListWriter
