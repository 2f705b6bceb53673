/*
 * Exercises the start-up and configuration routines of basBrowser: the two path helpers, Main with
 * a missing, stored or damaged configuration file, form lookup by object name, EndProgram and
 * ReloadConfigFile. Every test begins from globals reset in init. Message boxes are scripted so
 * they are recorded rather than shown, and the end-the-program call is replaced by a hook that
 * records its exit code in m_ended. Configuration files come from TestSupport::ProgramFolder and
 * are edited one record at a time through ConfigFile before the routine under test reads them;
 * cleanup deletes every form a test leaves loaded.
 */
#include "TestSupport.h"

#include "core/Application.h"
#include "core/ConfigFile.h"
#include "core/DefaultSites.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

using namespace basBrowser;

class tst_Application : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void stripTrailingBackslash_data();
    void stripTrailingBackslash();
    void usableConfigPath_data();
    void usableConfigPath();
    void mainWithoutConfigEndsWithMessage();
    void mainReadsTheHeader();
    void mainReportsADamagedHeader();
    void isFormLoadedIsCaseSensitive();
    void endProgramReleasesAndUnloads();
    void reloadReadsTheFileAgain();
    void reloadForgetsRemovedSites();
    void reloadReportsAndKeepsWhatWasDone();

private:
    // Exit codes passed to the end-now hook, one entry each time the code under test asked the
    // program to end; emptied in init, so its size counts the endings of the current test only.
    QList<int> m_ended;
};

void tst_Application::initTestCase()
{
    TestSupport::isolate();
    // Set once for the whole run: ending for real would stop the test runner, so the hook only
    // records the code; the lambda captures this, which outlives every test.
    Forms::setEndNowForTesting([this](int code) { m_ended.append(code); });
}

void tst_Application::init()
{
    TestSupport::resetGlobals();
    MsgBox::setScripted(true);
    m_ended.clear();
    // Empties the user-scope settings under the program's name, where mainReadsTheHeader saves a
    // config path, so a path stored by one test cannot steer Main in the next.
    QSettings(QSettings::UserScope, QStringLiteral("Wendora Explorer"),
              QStringLiteral("Wendora Explorer"))
        .clear();
}

void tst_Application::cleanup()
{
    // Main and several tests leave top-level widgets loaded; deleting each keeps IsFormLoaded and
    // Forms::loaded checks in the next test from seeing them.
    for (QWidget *w : Forms::loaded())
        delete w;
}

void tst_Application::stripTrailingBackslash_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stripped");
    // The rows show exactly one trailing '/' removed: "/" becomes empty, "//" keeps one, and a
    // path with none, or an empty one, comes back unchanged.
    QTest::newRow("root") << "/" << "";
    QTest::newRow("no separator at end") << "/opt/wendora" << "/opt/wendora";
    QTest::newRow("one at end") << "/opt/wendora/" << "/opt/wendora";
    QTest::newRow("only the last of two") << "/opt/wendora//" << "/opt/wendora/";
    QTest::newRow("empty") << "" << "";
}

void tst_Application::stripTrailingBackslash()
{
    QFETCH(QString, path);
    QFETCH(QString, stripped);
    QCOMPARE(StripTrailingBackslash(path), stripped);
}

void tst_Application::usableConfigPath_data()
{
    QTest::addColumn<QString>("file");   // created inside a temporary folder; empty: none
    QTest::addColumn<QString>("tested"); // path tested, relative to that folder
    QTest::addColumn<bool>("usable");
    // Upper case counts as the same name, and a file named list inside a folder named
    // config.dat.old is usable, while a path naming a folder, a hidden file or any other name is
    // not.
    QTest::newRow("config.dat") << "config.dat" << "config.dat" << true;
    QTest::newRow("upper case") << "CONFIG.DAT" << "CONFIG.DAT" << true;
    QTest::newRow("inside config.dat.old") << "config.dat.old/list" << "config.dat.old/list"
                                           << true;
    QTest::newRow("other name") << "sites.dat" << "sites.dat" << false;
    QTest::newRow("missing") << "" << "config.dat" << false;
    // Making config.dat/x creates config.dat as a folder; the row then tests that folder itself.
    QTest::newRow("a folder") << "config.dat/x" << "config.dat" << false;
    QTest::newRow("hidden") << ".hidden/.config.dat" << ".hidden/.config.dat" << false;
    // The file is made in the temporary folder, but the path tested is the bare relative name
    // config.dat, which the row expects to be refused.
    QTest::newRow("no folder part") << "config.dat" << "RELATIVE" << false;
}

void tst_Application::usableConfigPath()
{
    QFETCH(QString, file);
    QFETCH(QString, tested);
    QFETCH(bool, usable);
    QTemporaryDir dir;
    if (!file.isEmpty()) {
        const QString path = dir.filePath(file);
        // mkpath creates any folder part first, such as config.dat.old or .hidden; opening for
        // writing then creates an empty file, closed when f leaves the block.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString path = tested == u"RELATIVE" ? QStringLiteral("config.dat") : dir.filePath(tested);
    QCOMPARE(IsUsableConfigPath(path), usable);
}

void tst_Application::mainWithoutConfigEndsWithMessage()
{
    // Built with false, so Main meets no configuration file, as the message checked below shows.
    TestSupport::ProgramFolder folder(false);
    Main();
    QCOMPARE(MsgBox::shown().size(), 1);
    const MsgBox::Shown box = MsgBox::shown().first();
    // The two lines of the text are joined by a carriage return alone.
    QCOMPARE(box.text, QStringLiteral("Sorry, can't find the configuration file.\r"
                                      "Please press enter to exit"));
    QCOMPARE(box.buttons, MsgBox::Buttons::OKOnly);
    QCOMPARE(box.title, QStringLiteral("Wendora Explorer"));
    // Main asked exactly once to end and loaded no form, yet it kept the path it looked for in
    // gstrConfigPath.
    QCOMPARE(m_ended.size(), 1);
    QVERIFY(Forms::loaded().isEmpty());
    QCOMPARE(gstrConfigPath, folder.configPath());
}

void tst_Application::mainReadsTheHeader()
{
    TestSupport::ProgramFolder program;
    QTemporaryDir share;
    const QString stored = share.filePath(QStringLiteral("Config.DAT"));
    ConfigRecord header = ConfigFile::readRecord(program.configPath(), 1);
    header.bytDisableDesktop = 2; // anything but 1 is off
    header.bytDisableShortcuts = 0;
    header.bytSubdomainRestriction = 1;
    header.bytPasswordToExit = 0;
    header.setPassword(QStringLiteral("secret"));
    header.abytReserved3.fill('R');
    // The edited header goes to a second file, and its path is saved as the settings value Main
    // looks up, so the check on gstrConfigPath shows Main chose the stored file over the program
    // folder's.
    ConfigFile::writeRecord(stored, 1, header);
    SettingsStore::SaveSetting(QStringLiteral("Wendora Explorer"), QStringLiteral("Settings"),
                               QStringLiteral("Config File Path"), stored);
    // Set beforehand so that Main can be seen to clear it.
    gblnSupervisorMode = true;

    Main();
    QVERIFY(m_ended.isEmpty());
    QCOMPARE(gstrConfigPath, stored);
    QCOMPARE(gstrPassword, QStringLiteral("secret"));
    // The 2 written to the header arrives as 0.
    QCOMPARE(gbytDisableDesktop, quint8(0));
    QCOMPARE(gbytDisableShortcuts, quint8(0));
    QCOMPARE(gbytSubdomainRestriction, quint8(1));
    QCOMPARE(gbytPasswordToExit, quint8(0));
    // Main copies the reserved run of the header into gReservedHeader as it was stored.
    QCOMPARE(gReservedHeader.abytReserved3[0], 'R');
    QVERIFY(!gblnSupervisorMode);
    // The splash has gone and the main window is up.
    QVERIFY(IsFormLoaded(QStringLiteral("frmBrowser")));
    QVERIFY(!IsFormLoaded(QStringLiteral("frmAbout")));
}

void tst_Application::mainReportsADamagedHeader()
{
    TestSupport::ProgramFolder program;
    QFile file(program.configPath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Bytes 13 to 20 of record 1 are the 8-byte password field, as the layout checked in
    // freshFileHeader shows.
    file.seek(13);
    file.write(QByteArray(8, '\0')); // the password field holds bytes no text is stored as
    file.close();
    TestSupport::ReportSpy spy;
    Main();
    // A damaged header is reported once under Main's routine name, and m_ended stays empty: Main
    // did not end the program over it.
    QCOMPARE(spy.reports.size(), 1);
    QCOMPARE(spy.reports[0].routine(), QStringLiteral("basBrowser.Main"));
    QVERIFY(m_ended.isEmpty());
}

void tst_Application::isFormLoadedIsCaseSensitive()
{
    // A stack widget, destroyed when the test returns, so cleanup never deletes it; IsFormLoaded
    // matches its object name with case taken into account.
    QWidget about;
    about.setObjectName(QStringLiteral("frmAbout"));
    QVERIFY(IsFormLoaded(QStringLiteral("frmAbout")));
    QVERIFY(!IsFormLoaded(QStringLiteral("frmabout")));
    QVERIFY(!IsFormLoaded(QStringLiteral("frmBrowser")));
}

void tst_Application::endProgramReleasesAndUnloads()
{
    auto *a = new QWidget;
    a->setObjectName(QStringLiteral("frmOne"));
    a->show();
    auto *b = new QWidget; // loaded but hidden still counts
    b->setObjectName(QStringLiteral("frmTwo"));
    // Set to 1 so that EndProgram can be seen to reset both to 0.
    gbytDisableDesktop = 1;
    gbytDisableShortcuts = 1;
    // Unloads every loaded widget, shown or not, so cleanup finds none left.
    EndProgram();
    QVERIFY(Forms::loaded().isEmpty());
    QCOMPARE(gbytDisableDesktop, quint8(0));
    QCOMPARE(gbytDisableShortcuts, quint8(0));
    // Nothing is written back to the file.
}

void tst_Application::reloadReadsTheFileAgain()
{
    TestSupport::ProgramFolder program;
    ConfigRecord header = ConfigFile::readRecord(program.configPath(), 1);
    header.bytDisableShortcuts = 0;
    header.bytDisableDesktop = 1;
    header.setPassword(QStringLiteral("pass"));
    ConfigFile::writeRecord(program.configPath(), 1, header);

    // Reads the edited header and all site records again into the globals; the array indices match
    // record numbers, so slot 1 is the Home record, slot 11 the last default site and slot 12 the
    // first empty one.
    ReloadConfigFile();
    QCOMPARE(gstrPassword, QStringLiteral("pass"));
    QCOMPARE(gbytDisableDesktop, quint8(1));
    QCOMPARE(gbytDisableShortcuts, quint8(0));
    QCOMPARE(gbytSubdomainRestriction, quint8(1));
    QCOMPARE(garrDescription[1], QStringLiteral("Home"));
    QCOMPARE(garrSiteAddress[1], QStringLiteral("WendoraHelpIntro.htm"));
    QCOMPARE(garrImageFile[11], QStringLiteral("Default10.gif"));
    QVERIFY(garrDescription[12].isEmpty());
    // A successful reload asks for the menu to be rebuilt.
    QVERIFY(gblnRebuildMenu);
}

void tst_Application::reloadForgetsRemovedSites()
{
    TestSupport::ProgramFolder program;
    ReloadConfigFile();
    QVERIFY(!garrSiteAddress[3].isEmpty());
    ConfigRecord emptied = ConfigFile::readRecord(program.configPath(), 3);
    emptied.setDescription(QString()); // the address stays, but the slot is empty now
    ConfigFile::writeRecord(program.configPath(), 3, emptied);
    ReloadConfigFile();
    // A slot whose description is empty reads as empty in both arrays, even though its address
    // bytes remain; slot 4 after it is untouched.
    QVERIFY(garrSiteAddress[3].isEmpty());
    QVERIFY(garrDescription[3].isEmpty());
    QVERIFY(!garrSiteAddress[4].isEmpty());
}

void tst_Application::reloadReportsAndKeepsWhatWasDone()
{
    TestSupport::ProgramFolder program;
    ConfigRecord header = ConfigFile::readRecord(program.configPath(), 1);
    header.setPassword(QStringLiteral("new"));
    ConfigFile::writeRecord(program.configPath(), 1, header);
    // Record 6 gets a description of NUL bytes, which the reload cannot read.
    ConfigRecord damaged = ConfigFile::readRecord(program.configPath(), 6);
    damaged.strDescription.fill('\0');
    ConfigFile::writeRecord(program.configPath(), 6, damaged);

    TestSupport::ReportSpy spy;
    // The reload fails on record 6 and reports once under its own routine name.
    ReloadConfigFile();
    QCOMPARE(spy.reports.size(), 1);
    QCOMPARE(spy.reports[0].routine(), QStringLiteral("basBrowser.ReloadConfigFile"));
    QCOMPARE(gstrPassword, QStringLiteral("new"));
    // What was read before record 6 stays: the new password and slot 5, which holds
    // kDefaultSites[3] because record n holds default site n - 2.
    QCOMPARE(garrDescription[5], QString::fromLatin1(kDefaultSites[3].description));
    QVERIFY(garrDescription[6].isEmpty());
    // The failed reload does not ask for the menu to be rebuilt, and slot 6 stays empty.
    QVERIFY(!gblnRebuildMenu);
}

QTEST_MAIN(tst_Application)
#include "tst_application.moc"
