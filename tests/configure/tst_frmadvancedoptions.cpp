/*
 * Drives the Advanced Options window end to end against a freshly made program folder and list.
 * init resets the program state and stored settings, makes the folder, loads its record 1 into
 * memory and installs a fake desktop that logs into m_program's call list; cleanup deletes the
 * windows, clears the session variables and then drops the desktop and folder. Each test opens the
 * window through openOptions, works its controls, then checks the in-memory flags, the stored
 * location, the bytes of config.dat and the messages shown. A save whose write fails leaves the
 * call log empty, so nothing is applied unless the list took the settings.
 */
#include "ConfigureFixture.h"
#include "FakeDesktop.h"

#include "configure/frmAdvancedOptions.h"
#include "configure/frmBrowseConfigFile.h"
#include "core/ConfigFile.h"
#include "core/Twips.h"
#include "core/WriteRefusal.h"
#include "core/basBrowser.h"
#include "platform/Desktop.h"
#include "platform/FileLists.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using namespace basBrowser;

// The advanced options over a fresh list, with a desktop that records what the
// lockdown does and a program that records the shortcut setters, both in one
// list so that their order shows.
class tst_frmAdvancedOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndTabOrder();
    void opensWithTheSettingsInMemory_data();
    void opensWithTheSettingsInMemory();
    void okWritesRecordOneThenApplies();
    void wholeSiteNamesIsWrittenWithTheOthers();
    void okWithoutAFileChangesNothing();
    void okFailingShowsItsOwnMessage();
    void okOnAListThisAccountMayNotWriteSaysWhoMay();
    void browseComesBackUntilAUsableFile();
    void cancelAfterBrowseKeepsTheNewLocation();
    void helpAndKeys();
    void lockdownNoteSaysWhatTheSessionAllows_data();
    void lockdownNoteSaysWhatTheSessionAllows();

private:
    void openOptions();

    // Passed to every window opened; its calls list is also the fake desktop's log, so desktop
    // steps and shortcut setters appear in the order they ran.
    FakeProgram m_program;
    std::unique_ptr<FakeDesktop> m_desktop;
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    // A QPointer turns null once the window is deleted, which checks such as m_options &&
    // m_options->isVisible() rely on after OK or Cancel.
    QPointer<frmAdvancedOptions> m_options;
};

void tst_frmAdvancedOptions::initTestCase()
{
    TestSupport::isolate();
}

void tst_frmAdvancedOptions::init()
{
    // Clears the stored settings under the program's name as well, so nothing an earlier test
    // stored is read back by this one.
    TestSupport::resetState();
    QSettings(QSettings::UserScope, QStringLiteral("Wendora Explorer"),
              QStringLiteral("Wendora Explorer"))
        .clear();
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    // Must follow the folder's creation: it reads record 1 of the list at the current config path
    // into the in-memory settings the window shows.
    ConfigureFixture::loadHeader();
    // Cleared before the desktop is handed the list, so each test sees only its own calls.
    m_program.calls.clear();
    m_desktop = std::make_unique<FakeDesktop>(&m_program.calls);
    Desktop::setForTesting(m_desktop.get());
}

void tst_frmAdvancedOptions::cleanup()
{
    TestSupport::deleteWindows();
    TestSupport::resetSeams();
    // Rows of the lockdown-note test set one of these; unsetting both keeps the note hidden for
    // the tests that follow.
    for (const char *variable : {"WENDORA_SESSION", "XDG_SESSION_TYPE"})
        qunsetenv(variable);
    // Destroyed only after the windows are deleted, since a window may still call into it.
    m_desktop.reset();
    m_folder.reset();
}

void tst_frmAdvancedOptions::openOptions()
{
    m_options = new frmAdvancedOptions(m_program);
    m_options->show();
    // Waits until the window is both exposed and active, so focus checks and key clicks reach it.
    QVERIFY(QTest::qWaitForWindowExposed(m_options));
    m_options->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_options));
}

void tst_frmAdvancedOptions::layoutAndTabOrder()
{
    openOptions();
    QCOMPARE(m_options->objectName(), QStringLiteral("frmAdvancedOptions"));
    QCOMPARE(m_options->windowTitle(), QStringLiteral("Advanced Options"));
    QVERIFY(!(m_options->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(m_options->windowFlags() & Qt::WindowSystemMenuHint));
    // Sizes are designed in twips and converted; 8040 by 2760 twips is the window without the
    // lockdown note, which grows it to 3240 in lockdownNoteSaysWhatTheSessionAllows.
    QCOMPARE(m_options->size(), QSize(twipsToPixels(8040), twipsToPixels(2760)));
    QVERIFY(m_options->lblLockdownNote->isHidden());

    struct Place
    {
        QWidget *control;
        QRect twips;
        QString caption;
    };
    // Each control's designed rectangle in twips and its caption; the whole-site box starts 240
    // twips further right (1200 against 960) and is 240 narrower, indented under the restriction
    // it depends on.
    const Place places[] = {
        {m_options->chkEnableSubdomainRestriction,
         {960, 120, 5295, 375},
         QStringLiteral("Enable subdomain restriction (to only Wendora Favorite sites or sites "
                        "directly beneath them).")},
        {m_options->chkWholeSiteNames,
         {1200, 480, 5055, 375},
         QStringLiteral("Match whole site names (a site approves its own pages and subdomains, "
                        "never an address that merely contains its name).")},
        {m_options->chkDisableDesktop,
         {960, 840, 5295, 375},
         QStringLiteral("Disable desktop while program is running")},
        {m_options->chkDisableContextMenuAndAcceleratorKeys,
         {960, 1200, 5295, 375},
         QStringLiteral("Disable context menus (right mouse click) and accelerator keys (Ctrl-N, "
                        "Ctrl-O) while program is running")},
        {m_options->chkPasswordToExit,
         {960, 1560, 5295, 375},
         QStringLiteral("Must enter the Supervisor Password to exit the program.")},
        {m_options->cmdSave, {6720, 120, 1215, 375}, QStringLiteral("OK")},
        {m_options->cmdClose, {6720, 600, 1215, 375}, QStringLiteral("Cancel")},
        {m_options->cmdHelp, {6720, 1080, 1215, 375}, QStringLiteral("Help")},
        {m_options->cmdBrowse, {6720, 1920, 1215, 375}, QStringLiteral("Browse...")},
    };
    for (const Place &p : places) {
        QCOMPARE(p.control->geometry(),
                 twipsRect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()));
        // Read through the text property, which both check boxes and push buttons have.
        QCOMPARE(p.control->property("text").toString(), p.caption);
    }
    QCOMPARE(m_options->lblFileLocation->text(),
             QStringLiteral("Full path and name of configuration File -  eg, if on a network:  "
                            "e:\\shared\\config.dat"));
    QCOMPARE(m_options->txtConfigFilePath->geometry(), twipsRect(0, 2280, 6015, 285));
    // Disabled, so the location is never typed here; the tests change it through Browse.
    QVERIFY(!m_options->txtConfigFilePath->isEnabled());
    QCOMPARE(m_options->txtConfigFilePath->toolTip(),
             QStringLiteral("Location of Site List and Password File"));
    // Neither flag is set, so Return on another control does not press OK, which helpAndKeys
    // relies on.
    QVERIFY(!m_options->cmdSave->isDefault() && !m_options->cmdSave->autoDefault());

    // The focus starts on the desktop box and Tab follows the designed order.
    QVERIFY(m_options->chkDisableDesktop->hasFocus());
    // Nine presses of Tab from the desktop box visit these in turn and end back on it, closing the
    // cycle.
    const QList<QWidget *> order = {m_options->cmdSave,
                                    m_options->cmdClose,
                                    m_options->chkEnableSubdomainRestriction,
                                    m_options->chkWholeSiteNames,
                                    m_options->cmdHelp,
                                    m_options->cmdBrowse,
                                    m_options->chkDisableContextMenuAndAcceleratorKeys,
                                    m_options->chkPasswordToExit,
                                    m_options->chkDisableDesktop};
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void tst_frmAdvancedOptions::opensWithTheSettingsInMemory_data()
{
    // Flags as the bytes held in memory; each box is ticked only when its byte is exactly 1.
    QTest::addColumn<int>("restriction");
    QTest::addColumn<int>("desktop");
    QTest::addColumn<int>("shortcuts");
    QTest::addColumn<int>("exitPassword");
    QTest::addColumn<int>("wholeSite");
    QTest::newRow("all on") << 1 << 1 << 1 << 1 << 1;
    QTest::newRow("all off") << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("mixed") << 1 << 0 << 0 << 1 << 0;
    // A byte of 2 is nonzero yet leaves its box unticked.
    QTest::newRow("a flag of 2 is off") << 2 << 1 << 2 << 1 << 2;
}

void tst_frmAdvancedOptions::opensWithTheSettingsInMemory()
{
    QFETCH(int, restriction);
    QFETCH(int, desktop);
    QFETCH(int, shortcuts);
    QFETCH(int, exitPassword);
    QFETCH(int, wholeSite);
    // Set straight in the in-memory settings, which the window reads as it opens.
    TestSupport::state().settings.flags.wholeSiteNames = quint8(wholeSite);
    TestSupport::state().settings.flags.subdomainRestriction = quint8(restriction);
    TestSupport::state().settings.flags.disableDesktop = quint8(desktop);
    TestSupport::state().settings.flags.disableShortcuts = quint8(shortcuts);
    TestSupport::state().settings.flags.passwordToExit = quint8(exitPassword);
    // A path that need not exist; the window only shows it here.
    TestSupport::state().configPath = QStringLiteral("/srv/share/config.dat");
    openOptions();
    QCOMPARE(m_options->txtConfigFilePath->text(), QStringLiteral("/srv/share/config.dat"));
    QCOMPARE(m_options->chkEnableSubdomainRestriction->isChecked(), restriction == 1);
    QCOMPARE(m_options->chkDisableDesktop->isChecked(), desktop == 1);
    QCOMPARE(m_options->chkDisableContextMenuAndAcceleratorKeys->isChecked(), shortcuts == 1);
    QCOMPARE(m_options->chkPasswordToExit->isChecked(), exitPassword == 1);
    QCOMPARE(m_options->chkWholeSiteNames->isChecked(), wholeSite == 1);
    // A choice within the restriction: open only while the restriction is on.
    QCOMPARE(m_options->chkWholeSiteNames->isEnabled(), restriction == 1);
    // Opening applies nothing: no desktop or shortcut call comes before OK.
    QVERIFY(m_program.calls.isEmpty());
}

void tst_frmAdvancedOptions::wholeSiteNamesIsWrittenWithTheOthers()
{
    // A fresh list: the restriction on, whole site names matched.
    const QByteArray before = ConfigureFixture::fileBytes(TestSupport::state().configPath);
    // Byte 5 of the file, inside record 1, holds the whole-site setting; a fresh list has it at 1.
    QCOMPARE(quint8(before.at(5)), quint8(1));
    openOptions();
    QVERIFY(m_options->chkWholeSiteNames->isChecked());
    // The box is enabled because the fresh list has the restriction on; unticking it asks for 0.
    m_options->chkWholeSiteNames->click();
    m_options->cmdSave->click();
    QVERIFY(MsgBox::shown().isEmpty());
    QCOMPARE(TestSupport::state().settings.flags.wholeSiteNames, quint8(0));
    // Only that byte of record 1 changed: the rest of its reserved run is carried.
    QByteArray expected = before;
    // The four flag bytes stay as they were because their boxes were not touched.
    expected[5] = '\0';
    QCOMPARE(ConfigureFixture::fileBytes(TestSupport::state().configPath), expected);
}

void tst_frmAdvancedOptions::okWritesRecordOneThenApplies()
{
    // Known starting flags, so each click below turns one over: desktop 1 to 0, shortcuts 0 to 1,
    // restriction 1 to 0, exit password 1 to 0.
    TestSupport::state().settings.flags.disableDesktop = 1;
    TestSupport::state().settings.flags.disableShortcuts = 0;
    TestSupport::state().settings.flags.subdomainRestriction = 1;
    TestSupport::state().settings.flags.passwordToExit = 1;
    const QByteArray before = ConfigureFixture::fileBytes(TestSupport::state().configPath);
    openOptions();
    m_options->chkDisableDesktop->click();
    m_options->chkDisableContextMenuAndAcceleratorKeys->click();
    m_options->chkEnableSubdomainRestriction->click();
    m_options->chkPasswordToExit->click();
    // Ticking boxes applies nothing until OK.
    QVERIFY(m_program.calls.isEmpty());

    m_options->cmdSave->click();
    // One log for both: the three desktop steps that undo the lockdown come first, then the
    // shortcut setter, which as FakeProgram::DisableShortcuts also sets the global byte to 1.
    QCOMPARE(m_program.calls,
             QStringList({QStringLiteral("keys free"), QStringLiteral("desktop enabled"),
                          QStringLiteral("task bar shown"), QStringLiteral("DisableShortcuts")}));
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(0));
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));
    QCOMPARE(TestSupport::state().settings.flags.subdomainRestriction, quint8(0));
    QCOMPARE(TestSupport::state().settings.flags.passwordToExit, quint8(0));
    QVERIFY(MsgBox::shown().isEmpty());
    // OK also stores the list's location for the next start.
    QCOMPARE(ConfigureFixture::storedConfigPath(), TestSupport::state().configPath);
    // A successful save closes the window.
    QVERIFY(TestSupport::unloaded(m_options));

    // Record 1 has the four flags and nothing else changed; records 2 to 199 keep theirs.
    const QByteArray after = ConfigureFixture::fileBytes(TestSupport::state().configPath);
    // Byte 0 is the desktop flag and byte 1 the shortcuts flag, matching the clicks; restriction
    // and exit password are both 0 in bytes 2 and 3.
    QCOMPARE(after.left(4), QByteArray("\x00\x01\x00\x00", 4));
    // Everything after the flags, the whole-site byte and records 2 to 199 included, is unchanged.
    QCOMPARE(after.mid(4), before.mid(4));
    QCOMPARE(quint8(after.at(302 + 1)), quint8(1));
}

void tst_frmAdvancedOptions::okWithoutAFileChangesNothing()
{
    const QString realPath = TestSupport::state().configPath;
    const QByteArray before = ConfigureFixture::fileBytes(realPath);
    // Points at a folder that does not exist, while the real list keeps its bytes for comparison.
    TestSupport::state().configPath = m_folder->path() + QStringLiteral("/moved/config.dat");
    TestSupport::state().settings.flags.disableDesktop = 0;
    TestSupport::state().settings.flags.disableShortcuts = 1;
    openOptions();
    m_options->chkDisableDesktop->click();
    m_options->chkDisableContextMenuAndAcceleratorKeys->click();
    m_options->cmdSave->click();

    QCOMPARE(MsgBox::shown().size(), 1);
    const MsgBox::Shown message = MsgBox::shown().first();
    QCOMPARE(message.text,
             QStringLiteral("Please check your specified location for the Configuration File.\r\n"
                            "I can't find it at the specified location."));
    QCOMPARE(message.icon, MsgBox::Icon::Information);
    QCOMPARE(message.buttons, MsgBox::Buttons::OKOnly);
    QCOMPARE(message.title, QStringLiteral("Wendora Explorer"));
    // Nothing is applied, stored or written: the settings wait for a list to take them.
    QVERIFY(m_program.calls.isEmpty());
    QCOMPARE(TestSupport::state().settings.flags.disableDesktop, quint8(0));
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));
    // Storing the location belongs to a successful save, so it stays unset.
    QCOMPARE(ConfigureFixture::storedConfigPath(), QStringLiteral("(none)"));
    QCOMPARE(ConfigureFixture::fileBytes(realPath), before);
    // The window stays open with the boxes as ticked, so OK can be tried again.
    QVERIFY(m_options && m_options->isVisible());
}

void tst_frmAdvancedOptions::okFailingShowsItsOwnMessage()
{
    // Collects what the error reporter records; a failed save is expected to show its own message
    // and report nothing.
    TestSupport::ReportSpy reports;
    const QString configPath = TestSupport::state().configPath;
    // Remembered so the check below shows the click did not reach memory.
    const quint8 passwordToExit = TestSupport::state().settings.flags.passwordToExit;
    openOptions();
    m_options->chkPasswordToExit->click();
    {
        // The disk takes the settings store's few bytes, but not the whole of record 1.
        const ConfigureFixture::FileSizeLimit limit(200);
        // The limit holds only inside this block, so the checks and cleanup that follow write
        // freely.
        m_options->cmdSave->click();
    }
    QCOMPARE(MsgBox::shown().size(), 1);
    const MsgBox::Shown message = MsgBox::shown().first();
    // Only the start is fixed; whatever the text says after the file name is not checked.
    QVERIFY2(message.text.startsWith(
                 QStringLiteral("Error in event frmAdvancedOptions.cmdSave_Click: Device I/O "
                                "error while writing config.dat")),
             qPrintable(message.text));
    // No icon for this message, unlike the Information icon of the missing-file message.
    QCOMPARE(message.icon, MsgBox::Icon::None);
    QVERIFY(reports.reports.isEmpty());
    QVERIFY(m_options && m_options->isVisible());
    // A list that did not take the settings leaves the program as it was.
    QCOMPARE(ConfigureFixture::storedConfigPath(), QStringLiteral("(none)"));
    QCOMPARE(TestSupport::state().configPath, configPath);
    QCOMPARE(TestSupport::state().settings.flags.passwordToExit, passwordToExit);
    QVERIFY(m_program.calls.isEmpty());
}

void tst_frmAdvancedOptions::okOnAListThisAccountMayNotWriteSaysWhoMay()
{
    openOptions();
    m_options->chkPasswordToExit->click();
    const QByteArray before = ConfigureFixture::fileBytes(TestSupport::state().configPath);
    // Made unwritable only once the window is open and the box ticked, so only the save meets it.
    TestSupport::UnwritableFile locked(TestSupport::state().configPath);
    if (!locked.ok())
        QSKIP("this file system cannot make a file unwritable");

    m_options->cmdSave->click();
    QCOMPARE(MsgBox::shown().size(), 1);
    // The expected text is the event tag followed by what WriteRefusal gives for this file;
    // value_or makes the comparison fail rather than stop when it gives nothing.
    QCOMPARE(MsgBox::shown().first().text,
             QStringLiteral("Error in event frmAdvancedOptions.cmdSave_Click: ") +
                 WriteRefusal::forFile(TestSupport::state().configPath)
                     .value_or(QStringLiteral("no refusal")));
    QVERIFY(m_options && m_options->isVisible());
    // A refused save leaves the list's bytes untouched.
    QCOMPARE(ConfigureFixture::fileBytes(TestSupport::state().configPath), before);
}

void tst_frmAdvancedOptions::browseComesBackUntilAUsableFile()
{
    // Three identical copies whose names alone differ, so whatever makes the window ask again
    // depends on the name picked.
    QTemporaryDir share;
    QVERIFY(
        QFile::copy(TestSupport::state().configPath, share.filePath(QStringLiteral("other.dat"))));
    QVERIFY(QFile::copy(TestSupport::state().configPath,
                        share.filePath(QStringLiteral("myconfig.dat"))));
    QVERIFY(
        QFile::copy(TestSupport::state().configPath, share.filePath(QStringLiteral("config.dat"))));
    openOptions();

    // One row per showing of the picker: the file picked, or Cancel.
    QStringList picks = {QStringLiteral("other.dat"), QStringLiteral("cancel"),
                         QStringLiteral("myconfig.dat"), QStringLiteral("config.dat")};
    QStringList seen;
    // Each showing arms the handler for the next before answering, because the next picker can
    // open from inside this answer's click.
    std::function<void()> nextShowing = [&] {
        TestSupport::whenShown<frmBrowseConfigFile>(
            QStringLiteral("frmBrowseConfigFile"), [&](frmBrowseConfigFile *picker) {
                const QString pick = picks.takeFirst();
                seen << pick;
                // The last row arms nothing further.
                if (!picks.isEmpty())
                    nextShowing();
                // A Cancel brings the picker back too, as seen lists a pick after it.
                if (pick == u"cancel") {
                    picker->cmdCancel->click();
                    return;
                }
                // Navigates to the share so its files are listed; exactly one item must carry the
                // name.
                picker->dirList->setPath(share.path());
                const QList<QListWidgetItem *> items =
                    picker->filList->findItems(pick, Qt::MatchExactly);
                QCOMPARE(items.size(), 1);
                picker->filList->setCurrentItem(items.first());
                picker->cmdSelect->click();
            });
    };
    nextShowing();
    // The whole exchange with the pickers runs inside this click, so seen is complete when it
    // returns.
    m_options->cmdBrowse->click();

    QCOMPARE(seen, QStringList({QStringLiteral("other.dat"), QStringLiteral("cancel"),
                                QStringLiteral("myconfig.dat"), QStringLiteral("config.dat")}));
    const QString chosen = share.filePath(QStringLiteral("config.dat"));
    // The chosen file becomes the location in memory, in storage and on screen without OK being
    // pressed.
    QCOMPARE(TestSupport::state().configPath, chosen);
    QCOMPARE(ConfigureFixture::storedConfigPath(), chosen);
    QCOMPARE(m_options->txtConfigFilePath->text(), chosen);
    // Browse leaves the options window open.
    QVERIFY(m_options->isVisible());
}

void tst_frmAdvancedOptions::cancelAfterBrowseKeepsTheNewLocation()
{
    QTemporaryDir share;
    QVERIFY(
        QFile::copy(TestSupport::state().configPath, share.filePath(QStringLiteral("config.dat"))));
    openOptions();
    TestSupport::whenShown<frmBrowseConfigFile>(QStringLiteral("frmBrowseConfigFile"),
                                                [&](frmBrowseConfigFile *picker) {
                                                    picker->dirList->setPath(share.path());
                                                    // Row 0 is the share's only file.
                                                    picker->filList->setCurrentRow(0);
                                                    picker->cmdSelect->click();
                                                });
    m_options->cmdBrowse->click();
    // The location was stored by Browse itself, so closing with Cancel does not take it back.
    m_options->cmdClose->click();
    QVERIFY(TestSupport::unloaded(m_options));
    const QString chosen = share.filePath(QStringLiteral("config.dat"));
    QCOMPARE(TestSupport::state().configPath, chosen);
    // The next start reads the list from there.
    QCOMPARE(ConfigureFixture::storedConfigPath(), chosen);
    QVERIFY(IsUsableConfigPath(ConfigureFixture::storedConfigPath()));
}

void tst_frmAdvancedOptions::helpAndKeys()
{
    TestSupport::ReportSpy reports;
    openOptions();
    // Records program starts from here on, for the help button to be checked.
    const auto starts = TestSupport::recordProgramStarts();
    m_options->cmdHelp->click();
    QCOMPARE(starts->size(), 1);
    // The help page is the first argument of the one start.
    QVERIFY(starts->first().first().endsWith(QStringLiteral("/html/WendoraHelp15.htm")));
    // No viewer in the test's program folder: reported with the button's tag.
    QCOMPARE(reports.reports.size(), 1);
    // The report names the routine that failed, as frmAdvancedOptions.cmdHelp_Click.
    QCOMPARE(reports.reports[0].routine(), QStringLiteral("frmAdvancedOptions.cmdHelp_Click"));

    // No default and no cancel button: Enter and Esc do nothing.
    QTest::keyClick(m_options->chkDisableDesktop, Qt::Key_Escape);
    QTest::keyClick(m_options->chkDisableDesktop, Qt::Key_Return);
    QVERIFY(m_options->isVisible());
    // Neither key closed the window or applied anything.
    QVERIFY(m_program.calls.isEmpty());
}

void tst_frmAdvancedOptions::lockdownNoteSaysWhatTheSessionAllows_data()
{
    // Each row sets one environment variable that decides the note's wording.
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("note");
    QTest::newRow("an ordinary Wayland desktop")
        << QByteArray("XDG_SESSION_TYPE") << QByteArray("wayland")
        << QStringLiteral("Under Wayland no program can hide the desktop");
    QTest::newRow("the kiosk session") << QByteArray("WENDORA_SESSION") << QByteArray("kiosk")
                                       << QStringLiteral("nothing but Wendora Explorer");
}

// Below the file path, the window grown to hold it; the setting is stored all the same.
void tst_frmAdvancedOptions::lockdownNoteSaysWhatTheSessionAllows()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(QString, note);
    // Set before the window opens, when the note is chosen.
    qputenv(variable.constData(), value);
    TestSupport::state().settings.flags.disableDesktop = 0;
    openOptions();
    QVERIFY2(m_options->lblLockdownNote->text().contains(note),
             qPrintable(m_options->lblLockdownNote->text()));
    QVERIFY(m_options->lblLockdownNote->isVisible());
    // The note sits 2640 twips down, under the path box that ends at 2565 (2280 + 285), and the
    // window grows from 2760 to 3240 twips to hold it.
    QCOMPARE(m_options->lblLockdownNote->geometry(), twipsRect(120, 2640, 7695, 510));
    QCOMPARE(m_options->size(), QSize(twipsToPixels(8040), twipsToPixels(3240)));

    // Ticking the box still saves: byte 0 of the file, the desktop flag, goes from 0 to 1.
    m_options->chkDisableDesktop->click();
    m_options->cmdSave->click();
    QVERIFY(TestSupport::unloaded(m_options));
    QCOMPARE(quint8(ConfigureFixture::fileBytes(TestSupport::state().configPath).at(0)), quint8(1));
}

// Builds the application object the windows need before running the tests.
QTEST_MAIN(tst_frmAdvancedOptions)
#include "tst_frmadvancedoptions.moc"
