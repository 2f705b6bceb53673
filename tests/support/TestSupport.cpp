/*
 * Shared fixtures for the tests that open no windows. state() returns either a function-local
 * ProgramState or the one g_state points at; useState(), ProgramStateInUse and resetState() switch
 * between the two. ProgramFolder copies html/ and images/ from sourceRoot() into a temporary
 * folder and registers it as the program folder. UnwritableFile, LockHolder and ReportSpy each
 * change something in their constructor and undo it in their destructor, so the object's lifetime
 * bounds the change.
 */
#include "TestSupport.h"

#include "rules/RootSuggestion.h"

#include "core/ErrorReport.h"
#include "core/ListChange.h"
#include "core/ProgramInfo.h"
#include "core/basBrowser.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace TestSupport {

QString sourceRoot()
{
    return qEnvironmentVariable("WENDORA_TEST_DATA");
}

namespace {

ProgramState &ownState()
{
    // Built on first use and kept for the whole process; resetState() assigns a fresh value to it
    // instead of making a new object.
    static ProgramState state;
    return state;
}

ProgramState *g_state = nullptr;

} // namespace

ProgramState &state()
{
    return g_state ? *g_state : ownState();
}

void useState(ProgramState &programState)
{
    g_state = &programState;
}

ProgramStateInUse::ProgramStateInUse(ProgramState &programState) : m_before(g_state)
{
    // The state in use so far is copied into the given one before the switch, so what the test has
    // already set carries over.
    programState = state();
    g_state = &programState;
}

ProgramStateInUse::~ProgramStateInUse()
{
    // Restores the pointer saved at construction, which may be null and then means the fixture's
    // own state; nested holders must therefore end in reverse order.
    g_state = m_before;
}

void resetState()
{
    g_state = nullptr;
    ownState() = ProgramState{};
}

void isolateFiles()
{
    QStandardPaths::setTestModeEnabled(true);
    resetState();
}

namespace {

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Keeps the part of the path below from: from "/src/html" and the file "/src/html/a/b.htm"
        // give to + "/a/b.htm". Only files are copied, and a failed copy is ignored.
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

} // namespace

ProgramFolder::ProgramFolder(bool withConfig, const QString &subfolder)
{
    m_path = m_dir.path();
    if (!subfolder.isEmpty()) {
        m_path += u'/' + subfolder;
        QDir().mkpath(m_path);
    }
    copyTree(sourceRoot() + QStringLiteral("/html"), m_path + QStringLiteral("/html"));
    copyTree(sourceRoot() + QStringLiteral("/images"), m_path + QStringLiteral("/images"));
    ProgramInfo::setFolderForTesting(m_path);
    // configPath is set whether or not a config file is created.
    TestSupport::state().configPath = configPath();
    if (withConfig) {
        basBrowser::CreateDefaultConfigFile(TestSupport::state().configPath);
    }
}

ProgramFolder::~ProgramFolder()
{
    ProgramInfo::setFolderForTesting(QString());
}

namespace {

bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only the immutable bit changes; every other flag is kept as read.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

bool writable(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite);
}

} // namespace

UnwritableFile::UnwritableFile(const QString &path) : m_path(path)
{
    QFile::setPermissions(path,
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The immutable flag is tried only when the file can still be opened for writing after the
    // mode change, as happens when the test runs as root; m_immutable records whether setting it
    // worked, so the destructor clears it only then.
    if (writable(path))
        m_immutable = setImmutable(path, true);
    m_ok = !writable(path);
}

UnwritableFile::~UnwritableFile()
{
    if (m_immutable)
        setImmutable(m_path, false);
    // Sets a fixed mode (owner read and write, others read), not the mode the file had before.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

LockHolder::LockHolder(const QString &child, const QString &path, int first, int last,
                       const QString &mode)
{
    m_process.start(
        child, {QStringLiteral("hold"), path, QString::number(first), QString::number(last), mode});
    // Waits up to 30 seconds for the child's first output, and counts the lock as held only if
    // that output begins with "locked".
    m_locked = m_process.waitForReadyRead(30000) &&
               m_process.readAll().startsWith(QByteArrayLiteral("locked"));
}

LockHolder::~LockHolder()
{
    release();
}

void LockHolder::release()
{
    // The other program lets go when its input ends.
    m_process.closeWriteChannel();
    m_process.waitForFinished();
}

ReportSpy::ReportSpy()
{
    // The lambda captures this, so the destructor removes the presenter before the spy goes away.
    ErrorReport::setPresenter([this](const QStringList &lines) { reports.append({lines}); });
}

ReportSpy::~ReportSpy()
{
    ErrorReport::setPresenter(nullptr);
}

QString ReportSpy::Report::routine() const
{
    return lines.value(2).section(u'\t', 1);
}
qint32 ReportSpy::Report::number() const
{
    // toInt() gives 0 when the value is not a number.
    return lines.value(0).section(u'\t', 1).toInt();
}

QString ReportSpy::Report::description() const
{
    return lines.value(1).section(u'\t', 1);
}

void saveList(const QString &path, const QList<ConfigRecord> &records)
{
    ConfigFile::Handle file(path, ConfigFile::Access::ReadWrite);
    ListChange::apply(file, ListChange::WriteRecords{1, records});
    file.close();
}

RefusedSites::Refusal refusal(const QString &address, const QString &page, const QDateTime &when)
{
    // The root is taken from RootSuggestion::suggest() with an empty second argument.
    return {address, page, when, RootSuggestion::suggest(address, {}).root};
}

} // namespace TestSupport
