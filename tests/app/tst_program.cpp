/*
 * Tests the Program's start-up, window registry, ending and reloading against a throwaway program
 * folder and isolated settings. init resets TestSupport, swaps in a fresh ProgramState and points
 * TestSupport at it. It also routes Forms' end-now calls into m_ended so nothing exits, and clears
 * the user-scope QSettings under the program's name. cleanup deletes windows, drops the error
 * presenter and resets seams. Start-up tests run Main and read the outcome from state,
 * MsgBox::shown, ReportSpy and IsFormLoaded. Tests that lock or unlock the desktop use
 * FakeDesktop.
 */
#include "FakeDesktop.h"
#include "WindowTests.h"

#include "app/Program.h"
#include "app/frmError.h"
#include "browser/frmBrowser.h"
#include "configure/frmBrowseConfigFile.h"
#include "core/ConfigFile.h"
#include "core/DefaultSites.h"
#include "core/ErrorReport.h"
#include "core/basBrowser.h"
#include "lockdown/basLockdown.h"
#include "platform/Desktop.h"
#include "platform/FileLists.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/WebBrowser.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/frmPreSplash.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

using namespace basBrowser;

class tst_Program : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void mainWithoutConfigEndsWithMessage();
    void mainOffersThePickerForAPathOfAnotherName();
    void mainReadsTheHeader();
    void mainReportsADamagedHeader();
    void mainRefusesAHeaderCutShort_data();
    void mainRefusesAHeaderCutShort();
    void firstStartAsksForAPassword_data();
    void firstStartAsksForAPassword();
    void isFormLoadedIsCaseSensitive();
    void isFormLoadedFollowsTheRegistration();
    void endProgramReleasesAndUnloads();
    void cancelledEndLeavesTheChildLocked();
    void windowThatStaysKeepsTheChildLocked();
    void reloadReadsTheFileAgain();
    void reloadForgetsRemovedSites();
    void reloadReportsAndKeepsWhatWasDone();

private:
    // Exit codes the program asked to end with, recorded instead of ending the test process.
    QList<int> m_ended;
    Program m_program;
};

void tst_Program::initTestCase()
{
    TestSupport::isolate();
}

void tst_Program::init()
{
    TestSupport::resetState();
    // The program's own state is the one the tests set and read.
    m_program.state() = ProgramState{};
    TestSupport::useState(m_program.state());
    m_ended.clear();
    Forms::setEndNowForTesting([this](int code) { m_ended.append(code); });
    // This removes any saved Config File Path, so each test begins with none stored.
    QSettings(QSettings::UserScope, QStringLiteral("Wendora Explorer"),
              QStringLiteral("Wendora Explorer"))
        .clear();
}

void tst_Program::cleanup()
{
    TestSupport::deleteWindows();
    ErrorReport::setPresenter(nullptr);
    TestSupport::resetSeams();
}

// Runs act on the configuration-file picker once it is on show.
static std::shared_ptr<bool> whenPickerShown(const std::function<void(frmBrowseConfigFile *)> &act)
{
    // The returned flag turns true once the picker has been shown and act has run.
    return TestSupport::whenShown<frmBrowseConfigFile>(QStringLiteral("frmBrowseConfigFile"), act);
}

void tst_Program::mainWithoutConfigEndsWithMessage()
{
    // The test's name and the message checked below show a folder with no configuration file.
    TestSupport::ProgramFolder folder(false);
    QString pickerFolder;
    whenPickerShown([&](frmBrowseConfigFile *picker) {
        pickerFolder = picker->dirList->Path();
        picker->cmdCancel->click();
    });
    m_program.Main();
    // Even after Cancel, the picker opened on the program folder and the state keeps the config
    // path there.
    QCOMPARE(pickerFolder, folder.path());
    QCOMPARE(MsgBox::shown().size(), 1);
    const MsgBox::Shown box = MsgBox::shown().first();
    QCOMPARE(box.text, QStringLiteral("Sorry, can't find the configuration file.\r"
                                      "Please press enter to exit"));
    QCOMPARE(box.buttons, MsgBox::Buttons::OKOnly);
    QCOMPARE(box.title, QStringLiteral("Wendora Explorer"));
    // Exactly one request to end, made after the OK-only message.
    QCOMPARE(m_ended.size(), 1);
    QVERIFY(Forms::loaded().isEmpty());
    QCOMPARE(TestSupport::state().configPath, folder.configPath());
}

void tst_Program::mainOffersThePickerForAPathOfAnotherName()
{
    TestSupport::ProgramFolder program;
    ConfigRecord header = ConfigFile::readRecord(program.configPath(), 1);
    header.setPassword(QStringLiteral("secret")); // no first-run password dialog
    ConfigFile::writeRecord(program.configPath(), 1, header);
    QTemporaryDir share;
    // The saved path names sites.dat, but the picker chooses config.dat. Both the state and the
    // stored setting must follow the pick.
    QFile::copy(program.configPath(), share.filePath(QStringLiteral("sites.dat")));
    QFile::copy(program.configPath(), share.filePath(QStringLiteral("config.dat")));
    SettingsStore::SaveSetting(QStringLiteral("Wendora Explorer"), QStringLiteral("Settings"),
                               QStringLiteral("Config File Path"),
                               share.filePath(QStringLiteral("sites.dat")));
    whenPickerShown([&](frmBrowseConfigFile *picker) {
        picker->dirList->setPath(share.path());
        picker->filList->setCurrentRow(0);
        QCOMPARE(picker->filList->FileName(), QStringLiteral("config.dat"));
        picker->cmdSelect->click();
    });
    m_program.Main();
    QVERIFY(m_ended.isEmpty());
    QVERIFY(MsgBox::shown().isEmpty());
    const QString chosen = share.filePath(QStringLiteral("config.dat"));
    QCOMPARE(TestSupport::state().configPath, chosen);
    QCOMPARE(SettingsStore::GetSetting(QStringLiteral("Wendora Explorer"),
                                       QStringLiteral("Settings"),
                                       QStringLiteral("Config File Path"), QString()),
             chosen);
    QVERIFY(m_program.IsFormLoaded(QStringLiteral("frmBrowser")));
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("frmBrowseConfigFile")));
}

void tst_Program::mainReadsTheHeader()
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
    // Filling the reserved bytes shows they reach the state unchanged.
    header.abytReserved3.fill('R');
    ConfigFile::writeRecord(stored, 1, header);
    SettingsStore::SaveSetting(QStringLiteral("Wendora Explorer"), QStringLiteral("Settings"),
                               QStringLiteral("Config File Path"), stored);
    // Main is expected to clear this.
    TestSupport::state().supervisorMode = true;

    m_program.Main();
    QVERIFY(m_ended.isEmpty());
    QCOMPARE(TestSupport::state().configPath, stored);
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("secret"));
    // The stored 2 comes out as 0, because only 1 counts as on.
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(0));
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(0));
    QCOMPARE(TestSupport::state().settings.flags.subdomainRestriction, quint8(1));
    QCOMPARE(TestSupport::state().settings.flags.passwordToExit, quint8(0));
    QCOMPARE(TestSupport::state().settings.reserved.abytReserved3[0], 'R');
    QVERIFY(!TestSupport::state().supervisorMode);
    // The splash has gone and the main window is up.
    QVERIFY(m_program.IsFormLoaded(QStringLiteral("frmBrowser")));
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("frmAbout")));
}

void tst_Program::mainReportsADamagedHeader()
{
    TestSupport::ProgramFolder program;
    QFile file(program.configPath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    file.seek(13);
    file.write(QByteArray(8, '\0')); // the password field holds bytes no text is stored as
    file.close();
    TestSupport::ReportSpy spy;
    m_program.Main();
    // A damaged header gives one report, number 5, from basBrowser.Main, with no windows left and
    // no request to end.
    QCOMPARE(spy.reports.size(), 1);
    QCOMPARE(spy.reports[0].routine(), QStringLiteral("basBrowser.Main"));
    QCOMPARE(spy.reports[0].number(), 5);
    QVERIFY(spy.reports[0].lines.value(1).contains(QStringLiteral("damaged")));
    QVERIFY(Forms::loaded().isEmpty());
    QVERIFY(m_ended.isEmpty());
}

// Record 1 missing or cut short is a damaged file: the program does not start
// on settings it would have to invent.
void tst_Program::mainRefusesAHeaderCutShort_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty file") << 0;
    QTest::newRow("part of the settings") << 3;
    QTest::newRow("one byte short") << 301;
}

void tst_Program::mainRefusesAHeaderCutShort()
{
    QFETCH(int, size);
    TestSupport::ProgramFolder program;
    QVERIFY(QFile::resize(program.configPath(), size));
    // FakeDesktop keeps any lockdown attempted on the way away from the real desktop.
    FakeDesktop desktop;
    Desktop::setForTesting(&desktop);
    TestSupport::ReportSpy spy;
    m_program.Main();
    QCOMPARE(spy.reports.size(), 1);
    QCOMPARE(spy.reports[0].routine(), QStringLiteral("basBrowser.Main"));
    // Every short length gives report 321, no windows, and no first-password dialog.
    QCOMPARE(spy.reports[0].number(), 321);
    QVERIFY(spy.reports[0].lines.value(1).contains(QStringLiteral("damaged")));
    QVERIFY(Forms::loaded().isEmpty());
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("frmPreSplash")));
}

void tst_Program::firstStartAsksForAPassword_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("Cancel") << false;
    QTest::newRow("OK") << true;
}

void tst_Program::firstStartAsksForAPassword()
{
    QFETCH(bool, choose);
    TestSupport::ProgramFolder program; // a fresh list: no password
    // Runs Main; returns whether it asked for a first password, which choose answers.
    const auto start = [&] {
        const auto asked = TestSupport::whenShown<frmPreSplash>(
            QStringLiteral("frmPreSplash"), [&](frmPreSplash *dialog) {
                // Before the splash and the main window.
                QVERIFY(!m_program.IsFormLoaded(QStringLiteral("frmAbout")));
                QVERIFY(!m_program.IsFormLoaded(QStringLiteral("frmBrowser")));
                if (!choose) {
                    dialog->cmdCancel->click();
                    return;
                }
                // The two boxes differ only in case; the stored password comes out as abc, as
                // checked below.
                QTest::keyClicks(dialog->txtPassword, QStringLiteral("Abc"));
                dialog->txtConfirmPassword->setFocus();
                QTest::keyClicks(dialog->txtConfirmPassword, QStringLiteral("abc"));
                // Return in the confirm box acts as OK.
                QTest::keyClick(dialog->txtConfirmPassword, Qt::Key_Return);
            });
        m_program.Main();
        // whenShown sets the shared flag; it is read only after Main returns.
        return *asked;
    };

    QVERIFY(start());
    QVERIFY(m_program.IsFormLoaded(QStringLiteral("frmBrowser"))); // the program starts either way
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("frmPreSplash")));
    const ConfigRecord header = ConfigFile::readRecord(program.configPath(), 1);
    QCOMPARE(header.password(), choose ? QStringLiteral("abc") : QString());
    QCOMPARE(TestSupport::state().settings.password, choose ? QStringLiteral("abc") : QString());

    // The next start asks again only while no password is stored.
    TestSupport::deleteWindows();
    // After OK a password is stored and no dialog appears; after Cancel the dialog is asked again.
    QCOMPARE(start(), !choose);
    QVERIFY(m_program.IsFormLoaded(QStringLiteral("frmBrowser")));
}

void tst_Program::isFormLoadedIsCaseSensitive()
{
    QWidget about;
    about.setObjectName(QStringLiteral("frmAbout"));
    Forms::add(&about);
    QVERIFY(m_program.IsFormLoaded(QStringLiteral("frmAbout")));
    // Names must match exactly, case included.
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("frmabout")));
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("frmBrowser")));
}

// A window counts from its registration until it is unloaded or destroyed,
// whatever its name; an unregistered one never counts.
void tst_Program::isFormLoadedFollowsTheRegistration()
{
    QWidget unregistered;
    unregistered.setObjectName(QStringLiteral("frmLookalike"));
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("Settings"));
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("Settings")));
    Forms::add(window.get());
    // A second add of the same window leaves a single entry.
    Forms::add(window.get()); // once is enough
    QCOMPARE(Forms::loaded(), QList<QWidget *>{window.get()});
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("frmLookalike")));

    window->show();
    QVERIFY(Forms::unload(window.get()));
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("Settings")));
    QVERIFY(window->isHidden());
    // Once unloaded, the window no longer counts as loaded but stays registered until it is
    // destroyed.
    QCOMPARE(Forms::registered(), QList<QWidget *>{window.get()}); // its owner deletes it

    auto again = std::make_unique<QWidget>();
    again->setObjectName(QStringLiteral("Settings"));
    Forms::add(again.get());
    QVERIFY(m_program.IsFormLoaded(QStringLiteral("Settings")));
    // Destroying a registered window removes it from both lists without any unload call.
    again.reset();
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("Settings")));
    window.reset();
    QVERIFY(Forms::registered().isEmpty());
}

void tst_Program::endProgramReleasesAndUnloads()
{
    auto *a = new QWidget;
    a->setObjectName(QStringLiteral("frmOne"));
    Forms::add(a);
    a->show();
    auto *b = new QWidget; // loaded but hidden still counts
    b->setObjectName(QStringLiteral("frmTwo"));
    Forms::add(b);
    TestSupport::state().settings.flags.disableDesktop = 1;
    TestSupport::state().settings.flags.disableShortcuts = 1;
    // EndProgram unloads hidden windows too and resets both lockdown flags to 0.
    m_program.EndProgram();
    QVERIFY(Forms::loaded().isEmpty());
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(0));
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(0));
    // Nothing is written back to the file.
}

// End Program from the error dialog asks first, with the desktop and the panes
// still locked; when the user stays, nothing was ever lifted and the report is
// still there to continue from.
void tst_Program::cancelledEndLeavesTheChildLocked()
{
    TestSupport::ProgramFolder program;
    ConfigRecord header = ConfigFile::readRecord(program.configPath(), 1);
    header.setPassword(QStringLiteral("secret"));
    header.bytDisableDesktop = 1;
    header.bytDisableShortcuts = 1;
    header.bytPasswordToExit = 0;
    ConfigFile::writeRecord(program.configPath(), 1, header);
    FakeDesktop desktop;
    Desktop::setForTesting(&desktop);
    m_program.Main();
    frmBrowser *window = m_program.mainWindow();
    QVERIFY(window);
    QVERIFY(desktop.locked());

    frmError::installAsPresenter(m_program);
    bool unlockedMeanwhile = false;
    const auto shown =
        TestSupport::whenShown<frmError>(QStringLiteral("frmError"), [&](frmError *dialog) {
            // "Do you want to exit ?": the user stays.
            MsgBox::setResponder([&](const MsgBox::Shown &) {
                unlockedMeanwhile =
                    !desktop.locked() || TestSupport::state().settings.flags.disableShortcuts != 1;
                return MsgBox::Result::Cancel;
            });
            dialog->cmdEndProgram->click();
            // Cancel keeps the error dialog open; Continue then lets ReportError return.
            QVERIFY(dialog->isVisible());
            dialog->cmdContinue->click();
        });
    ReportError(57, QStringLiteral("Device I/O error"), QStringLiteral("WendoraExplorer"),
                QStringLiteral("frmBrowser.Form_Load"));
    QVERIFY(*shown);
    QCOMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].text, QStringLiteral("Do you want to exit ?"));
    QVERIFY(!unlockedMeanwhile);
    QVERIFY(!m_program.IsFormLoaded(QStringLiteral("frmError")));

    QVERIFY(m_program.IsFormLoaded(QStringLiteral("frmBrowser")));
    QVERIFY(desktop.locked());
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(1));
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));
    // Both panes still refuse the context menu and Ctrl+N and Ctrl+O.
    for (WebBrowser *pane : {window->brwWebBrowser, window->brwMenu}) {
        QVERIFY(!pane->contextMenuAllowed());
        QVERIFY(!pane->acceleratorAllowed(WebBrowser::VK_N, WebBrowser::VK_CONTROL));
        QVERIFY(!pane->acceleratorAllowed(WebBrowser::VK_O, WebBrowser::VK_CONTROL));
    }
}

// A window that will not close (the configuration screen whose save failed)
// keeps the program running, and everything locked.
void tst_Program::windowThatStaysKeepsTheChildLocked()
{
    class Staying : public QWidget
    {
    protected:
        // Ignoring the close keeps this window open, as a failed save would.
        void closeEvent(QCloseEvent *event) override { event->ignore(); }
    };
    auto *stays = new Staying;
    stays->setObjectName(QStringLiteral("frmStays"));
    Forms::add(stays);
    FakeDesktop desktop;
    Desktop::setForTesting(&desktop);
    EnableDesktopLockdown(TestSupport::state());
    TestSupport::state().settings.flags.disableShortcuts = 1;

    // EndProgram stops at the window that stays: the desktop remains locked and both flags stay at
    // 1.
    m_program.EndProgram();
    QVERIFY(m_program.IsFormLoaded(QStringLiteral("frmStays")));
    QVERIFY(desktop.locked());
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(1));
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));
}

void tst_Program::reloadReadsTheFileAgain()
{
    TestSupport::ProgramFolder program;
    ConfigRecord header = ConfigFile::readRecord(program.configPath(), 1);
    header.bytDisableShortcuts = 0;
    header.bytDisableDesktop = 1;
    header.setPassword(QStringLiteral("pass"));
    ConfigFile::writeRecord(program.configPath(), 1, header);

    // Reloading reads the file without Main. A fresh folder fills the default sites, and slot 12
    // is empty.
    m_program.ReloadConfigFile();
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("pass"));
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(1));
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(0));
    QCOMPARE(TestSupport::state().settings.flags.subdomainRestriction, quint8(1));
    QCOMPARE(TestSupport::state().descriptions[1], QStringLiteral("Home"));
    QCOMPARE(TestSupport::state().addresses[1], QStringLiteral("WendoraHelpIntro.htm"));
    QCOMPARE(TestSupport::state().images[11], QStringLiteral("Default10.gif"));
    QVERIFY(TestSupport::state().descriptions[12].isEmpty());
    // A successful reload sets rebuildMenu.
    QVERIFY(TestSupport::state().rebuildMenu);
}

void tst_Program::reloadForgetsRemovedSites()
{
    TestSupport::ProgramFolder program;
    m_program.ReloadConfigFile();
    QVERIFY(!TestSupport::state().addresses[3].isEmpty());
    ConfigRecord emptied = ConfigFile::readRecord(program.configPath(), 3);
    emptied.setDescription(QString()); // the address stays, but the slot is empty now
    ConfigFile::writeRecord(program.configPath(), 3, emptied);
    m_program.ReloadConfigFile();
    // A slot whose description is empty is cleared completely, address included, while its
    // neighbours are untouched.
    QVERIFY(TestSupport::state().addresses[3].isEmpty());
    QVERIFY(TestSupport::state().descriptions[3].isEmpty());
    QVERIFY(!TestSupport::state().addresses[4].isEmpty());
}

void tst_Program::reloadReportsAndKeepsWhatWasDone()
{
    TestSupport::ProgramFolder program;
    ConfigRecord header = ConfigFile::readRecord(program.configPath(), 1);
    header.setPassword(QStringLiteral("new"));
    ConfigFile::writeRecord(program.configPath(), 1, header);
    ConfigRecord damaged = ConfigFile::readRecord(program.configPath(), 6);
    // A zero-filled description is what makes record 6 damaged.
    damaged.strDescription.fill('\0');
    ConfigFile::writeRecord(program.configPath(), 6, damaged);

    TestSupport::ReportSpy spy;
    m_program.ReloadConfigFile();
    QCOMPARE(spy.reports.size(), 1);
    QCOMPARE(spy.reports[0].routine(), QStringLiteral("basBrowser.ReloadConfigFile"));
    // What was read before record 6 is kept: the new password and slot 5's default description.
    // Slot 6 stays empty, and rebuildMenu is not set.
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("new"));
    QCOMPARE(TestSupport::state().descriptions[5],
             QString::fromLatin1(kDefaultSites[3].description));
    QVERIFY(TestSupport::state().descriptions[6].isEmpty());
    QVERIFY(!TestSupport::state().rebuildMenu);
}

QTEST_MAIN(tst_Program)
#include "tst_program.moc"
