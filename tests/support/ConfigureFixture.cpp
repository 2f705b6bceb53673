/*
 * Helpers for the configuration-screen tests. They read the stored list path and a file's bytes,
 * and cap file sizes for a scope through RLIMIT_FSIZE. They also load record 1 as start-up does,
 * put a file where a folder is expected, and show a frmConfigure until it is active.
 */
#include "ConfigureFixture.h"

#include "configure/frmConfigure.h"
#include "core/ConfigFile.h"
#include "core/ProgramInfo.h"
#include "core/basBrowser.h"
#include "platform/FlexGrid.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>

#include <csignal>

namespace ConfigureFixture {

QString storedConfigPath()
{
    return SettingsStore::GetSetting(ProgramInfo::title(), QStringLiteral("Settings"),
                                     QStringLiteral("Config File Path"), QStringLiteral("(none)"));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // Past the limit the system would end the process: the write fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is changed; the destructor restores both saved limits.
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_saved);
}

void loadHeader()
{
    TestSupport::state().loadHeader(ConfigFile::readRecord(TestSupport::state().configPath, 1));
}

void blockFolder(const QString &folder)
{
    // On failure QVERIFY returns from this function, so no file is created over an existing path.
    QVERIFY(!QFileInfo::exists(folder));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
}

frmConfigure *showScreen(ProgramControl &program, QWidget *parent)
{
    auto *screen = new frmConfigure(program, parent);
    screen->show();
    // Activation is asked for only once the window is exposed, and the screen is active only when
    // both waits succeed.
    bool active = QTest::qWaitForWindowExposed(screen);
    if (active) {
        screen->activateWindow();
        active = QTest::qWaitForWindowActive(screen);
    }
    if (!active) {
        // On failure the screen is deleted here, so the caller owns nothing.
        delete screen;
        QTest::qFail("the configuration screen did not become active", __FILE__, __LINE__);
        return nullptr;
    }
    screen->grdSites->setFocus();
    return screen;
}

} // namespace ConfigureFixture
