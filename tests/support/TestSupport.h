#pragma once

#include "core/ConfigRecord.h"
#include "core/ProgramState.h"
#include "core/RefusedSites.h"

#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Shared fixtures of the tests that need no windows (the window tests add
// WindowTests.h).
namespace TestSupport {

// The program state the test works on: the fixture's own, handed to the
// windows a test makes, or a real program's once useState() names it.
ProgramState &state();
void useState(ProgramState &programState);
// A fresh state of the fixture's own, in use again.
void resetState();
// While it lives, state() is a program's own, which takes over what the test
// set so far; then the state in use before.
class ProgramStateInUse
{
public:
    explicit ProgramStateInUse(ProgramState &programState);
    ~ProgramStateInUse();
    ProgramStateInUse(const ProgramStateInUse &) = delete;
    ProgramStateInUse &operator=(const ProgramStateInUse &) = delete;

private:
    ProgramState *m_before;
};

// Isolates a test from the user's own files: QStandardPaths' test mode (so
// settings and errors.log live under ~/.qttest) and the state reset.
void isolateFiles();

// A program folder of the test's own, with html/ and images/ copied from the
// source tree and, unless told otherwise, a fresh config.dat; it is made the
// program folder and TestSupport::state().configPath for as long as the object lives.
class ProgramFolder
{
public:
    explicit ProgramFolder(bool withConfig = true, const QString &subfolder = QString());
    ~ProgramFolder();
    QString path() const { return m_path; }
    QString configPath() const { return m_path + QStringLiteral("/config.dat"); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Another program holding a lock on records first..last of the list at path
// ("shared" or "exclusive") until release() or the end of the object: the
// test program configfile_child, whose path the test passes.
class LockHolder
{
public:
    LockHolder(const QString &child, const QString &path, int first, int last, const QString &mode);
    ~LockHolder();
    // The other program has taken the lock.
    bool locked() const { return m_locked; }
    void release();

private:
    QProcess m_process;
    bool m_locked = false;
};

// Records every error report instead of showing it.
class ReportSpy
{
public:
    ReportSpy();
    ~ReportSpy();
    struct Report
    {
        QStringList lines;
        QString routine() const;
        qint32 number() const;
        QString description() const;
    };
    QList<Report> reports;
};

// Makes an existing file impossible to open for writing while the object
// lives (read-only, and immutable when the test runs as root, whom a read-only
// mode does not stop); it can still be read. Check ok() and skip without it.
class UnwritableFile
{
public:
    explicit UnwritableFile(const QString &path);
    ~UnwritableFile();
    bool ok() const { return m_ok; }

private:
    QString m_path;
    bool m_immutable = false;
    bool m_ok = false;
};

// The source tree's root (for html/ and images/).
QString sourceRoot();

// Saves the records as records 1, 2, ... as the configuration screen does
// where its account may write the list.
void saveList(const QString &path, const QList<ConfigRecord> &records);

// A refusal of the address as the main window notes it, with its root.
RefusedSites::Refusal refusal(const QString &address, const QString &page, const QDateTime &when);

} // namespace TestSupport
