#pragma once

#include <QProcess>
#include <QString>

class QTemporaryDir;

// What the benchmarks that start the program and the bare engine programs share.
namespace ProgramRuns {

// Resident memory of every process in the session led by leader (the program
// and its engine's processes), in MiB.
double sessionResidentMiB(qint64 leader);

// A program folder of its own for Wendora Explorer: settings and config.dat
// in a temporary home, homePage as the home page, no lockdown, no exit
// password, a password set (so that start-up asks for none).
// approvedSite, when given, is added to the list after the fresh list's sites.
QProcessEnvironment wendoraEnvironment(const QTemporaryDir &home, const QString &homePage,
                                       const QString &approvedSite = QString());

} // namespace ProgramRuns
