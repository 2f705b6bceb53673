// Every window of the program closed from the window manager (the close
// request Alt+F4 and the task bar's Close send), on a private X server: each
// does what its own Cancel or close does, and none stays loaded behind the
// child's back.
#include "FakeProgram.h"
#include "WindowManager.h"
#include "WindowTests.h"

#include "app/frmError.h"
#include "configure/frmAdvancedOptions.h"
#include "configure/frmBrowseConfigFile.h"
#include "configure/frmBrowseImage.h"
#include "configure/frmConfigure.h"
#include "configure/frmRefusedSites.h"
#include "configure/frmTimeLimits.h"
#include "core/ConfigFile.h"
#include "core/ErrorReport.h"
#include "core/basBrowser.h"
#include "help/frmAbout.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "supervisor/Favourites.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/frmExit.h"
#include "supervisor/frmFavoriteDetails.h"
#include "supervisor/frmLogin.h"
#include "supervisor/frmPreSplash.h"
#include "supervisor/frmSetPassword.h"
#include "supervisor/frmSupervisorMode.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <map>
#include <memory>

using namespace basBrowser;

// Data-driven test: each row names a window and dispatches to a private story method that opens
// it, closes it through the window manager and checks the outcome; afterwards the same row checks
// that no top-level window is still on show.
class tst_WindowManagerClose : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void closedFromTheWindowManager_data();
    void closedFromTheWindowManager();

private:
    // Each window's story: open it as the program does, close it from the
    // window manager, check what the user expects.
    void exitPassword();
    void supervisorPassword();
    void supervisorMode();
    void firstPassword();
    void changePassword();
    void favoriteDetails();
    void advancedOptions();
    void timeLimits();
    void imagePicker();
    void configFilePicker();
    void errorReport();
    void aboutBox();
    void configurationScreen();
    void refusedSites();

    // Rewrites only the password in record 1, the header record, by reading it, changing the field
    // and writing the whole record back, so its other fields stay as they were.
    void setStoredPassword(const QString &password);
    QString storedPassword() const;
    // Runs act on the loaded window of that name once it is on show.
    template <class Dialog>
    std::shared_ptr<bool> whenShown(const char *name, const std::function<void(Dialog *)> &act)
    {
        // The returned flag is read after the window comes back from exec, so a story fails when
        // act was never reached.
        return TestSupport::whenShown<Dialog>(QString::fromLatin1(name), act);
    }

    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    // A single FakeProgram is shared by every row, so init clears its call log and each story sees
    // only its own calls.
    FakeProgram m_program;
};

namespace {

// The close request, and the check that it arrived as the window system's own.
void closeFromWindowManager(QWidget *window)
{
    // QVERIFY2 returns only from this helper; the story goes on, and closedFromTheWindowManager
    // picks up the failure through currentTestFailed.
    QVERIFY2(WindowManager::close(window), "no close event came from the window system");
}

} // namespace

void tst_WindowManagerClose::initTestCase()
{
    TestSupport::isolate();
    // The tests require the xcb platform, because the close request must arrive from a real X
    // window manager, not be synthesised inside the program.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_WindowManagerClose::init()
{
    TestSupport::resetState();
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    m_program.calls.clear();
}

void tst_WindowManagerClose::cleanup()
{
    // The error presenter is cleared because errorReport installs frmError as presenter, and it
    // would otherwise stay installed into the rows that follow.
    TestSupport::deleteWindows();
    ErrorReport::setPresenter(nullptr);
    m_folder.reset();
    TestSupport::resetSeams();
}

void tst_WindowManagerClose::setStoredPassword(const QString &password)
{
    ConfigRecord header = ConfigFile::readRecord(TestSupport::state().configPath, 1);
    header.setPassword(password);
    ConfigFile::writeRecord(TestSupport::state().configPath, 1, header);
}

QString tst_WindowManagerClose::storedPassword() const
{
    return ConfigFile::readRecord(TestSupport::state().configPath, 1).password();
}

void tst_WindowManagerClose::closedFromTheWindowManager_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window :
         {"frmExit", "frmLogin", "frmSupervisorMode", "frmPreSplash", "frmSetPassword",
          "frmFavoriteDetails", "frmAdvancedOptions", "frmTimeLimits", "frmBrowseImage",
          "frmBrowseConfigFile", "frmError", "frmAbout", "frmConfigure", "frmRefusedSites"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void tst_WindowManagerClose::closedFromTheWindowManager()
{
    QFETCH(QString, window);
    // The map sends each row name to its story. at() throws for a name that is in the data but not
    // in the map, so the two lists must be kept in step.
    const std::map<QString, void (tst_WindowManagerClose::*)()> stories{
        {QStringLiteral("frmExit"), &tst_WindowManagerClose::exitPassword},
        {QStringLiteral("frmLogin"), &tst_WindowManagerClose::supervisorPassword},
        {QStringLiteral("frmSupervisorMode"), &tst_WindowManagerClose::supervisorMode},
        {QStringLiteral("frmPreSplash"), &tst_WindowManagerClose::firstPassword},
        {QStringLiteral("frmSetPassword"), &tst_WindowManagerClose::changePassword},
        {QStringLiteral("frmFavoriteDetails"), &tst_WindowManagerClose::favoriteDetails},
        {QStringLiteral("frmAdvancedOptions"), &tst_WindowManagerClose::advancedOptions},
        {QStringLiteral("frmTimeLimits"), &tst_WindowManagerClose::timeLimits},
        {QStringLiteral("frmBrowseImage"), &tst_WindowManagerClose::imagePicker},
        {QStringLiteral("frmBrowseConfigFile"), &tst_WindowManagerClose::configFilePicker},
        {QStringLiteral("frmError"), &tst_WindowManagerClose::errorReport},
        {QStringLiteral("frmAbout"), &tst_WindowManagerClose::aboutBox},
        {QStringLiteral("frmConfigure"), &tst_WindowManagerClose::configurationScreen},
        {QStringLiteral("frmRefusedSites"), &tst_WindowManagerClose::refusedSites},
    };
    (this->*stories.at(window))();
    // Skips the leftover-window check after a failed story, so the first failure is not buried
    // under a follow-on message about windows still on show.
    if (QTest::currentTestFailed())
        return;
    // No window of the program is left on show.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName() + QStringLiteral(" is on show")));
}

// Counts as Cancel and keeps nothing typed: the next child's Enter alone is a
// wrong password, not the supervisor's.
void tst_WindowManagerClose::exitPassword()
{
    setStoredPassword(QStringLiteral("secret"));
    QPointer<frmExit> dialog = new frmExit(TestSupport::state());
    const auto closed = whenShown<frmExit>("frmExit", [](frmExit *exit) {
        QTest::keyClicks(exit->txtPassword, QStringLiteral("secret"));
        closeFromWindowManager(exit);
    });
    // exec runs a nested event loop; the callback types the password and closes the dialog from
    // inside it, and exec returns only after that close.
    dialog->exec();
    QVERIFY(*closed);
    QCOMPARE(dialog->mstrButtonClicked, QStringLiteral("Cancel"));
    QVERIFY(!dialog->passwordOK());
    QVERIFY(
        Forms::isLoaded(QStringLiteral("frmExit"))); // kept for the next time, as Cancel keeps it

    // The same dialog object is executed again. Its field must be empty, so Enter submits nothing
    // and brings up exactly one invalid-password message before Cancel ends the run.
    const auto next = whenShown<frmExit>("frmExit", [](frmExit *exit) {
        QCOMPARE(exit->txtPassword->text(), QString());
        QTest::keyClick(exit->txtPassword, Qt::Key_Return);
        QCOMPARE(MsgBox::shown().size(), 1);
        QCOMPARE(MsgBox::shown()[0].text, QStringLiteral("Sorry, invalid Password"));
        exit->cmdCancel->click();
    });
    dialog->exec();
    QVERIFY(*next);
    // A second Cancel must not have turned into Exit.
    QVERIFY(dialog->mstrButtonClicked != u"Exit");
}

void tst_WindowManagerClose::supervisorPassword()
{
    setStoredPassword(QStringLiteral("secret"));
    // ReportSpy collects every report raised during the story, so the check below can prove none
    // was.
    TestSupport::ReportSpy reports;
    QPointer<frmLogin> dialog = new frmLogin(TestSupport::state());
    const auto closed = whenShown<frmLogin>("frmLogin", [](frmLogin *login) {
        QTest::keyClicks(login->txtPassword, QStringLiteral("secret"));
        closeFromWindowManager(login);
    });
    dialog->exec();
    QVERIFY(*closed);
    QCOMPARE(dialog->mstrButtonClicked, QStringLiteral("Cancel"));
    QVERIFY(!dialog->passwordOK());
    QVERIFY(MsgBox::shown().isEmpty());
    QVERIFY(reports.reports.isEmpty()); // no help viewer was asked for either
}

// Unloaded as its cross unloads it: the list applies again and the context
// menus are off again; the next Supervisor Mode loads it afresh.
void tst_WindowManagerClose::supervisorMode()
{
    // With shortcuts disabled in the settings and Supervisor Mode on, opening the window should
    // switch shortcuts on, which the first call check confirms.
    TestSupport::state().settings.flags.disableShortcuts = 1;
    TestSupport::state().supervisorMode = true;
    QPointer<frmSupervisorMode> mode = new frmSupervisorMode(m_program, nullptr);
    mode->showTopmost();
    QVERIFY(QTest::qWaitForWindowExposed(mode));
    QCOMPARE(m_program.calls, QStringList{QStringLiteral("EnableShortcuts")});

    // No exec here: the window is shown with showTopmost rather than run modally, so it is closed
    // directly once exposed.
    closeFromWindowManager(mode);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmSupervisorMode")));
    QVERIFY(!TestSupport::state().supervisorMode);
    QCOMPARE(m_program.calls,
             QStringList({QStringLiteral("EnableShortcuts"), QStringLiteral("DisableShortcuts")}));
    // The stored flag is still 1; closing switches shortcuts off again without changing the
    // setting.
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));
}

void tst_WindowManagerClose::firstPassword()
{
    // An empty stored password is what puts the pre-splash in first-password mode.
    setStoredPassword(QString());
    QPointer<frmPreSplash> dialog = new frmPreSplash(TestSupport::state());
    const auto closed = whenShown<frmPreSplash>("frmPreSplash", [](frmPreSplash *first) {
        QTest::keyClicks(first->txtPassword, QStringLiteral("abc"));
        QTest::keyClicks(first->txtConfirmPassword, QStringLiteral("abc"));
        closeFromWindowManager(first);
    });
    dialog->exec();
    QVERIFY(*closed);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmPreSplash")));
    // A typed and confirmed pair is still not stored when the window is closed this way.
    QCOMPARE(storedPassword(), QString());
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_WindowManagerClose::changePassword()
{
    setStoredPassword(QStringLiteral("secret"));
    QPointer<frmSetPassword> dialog = new frmSetPassword(TestSupport::state());
    const auto closed = whenShown<frmSetPassword>("frmSetPassword", [](frmSetPassword *change) {
        QTest::keyClicks(change->txtPassword, QStringLiteral("other"));
        QTest::keyClicks(change->txtConfirmPassword, QStringLiteral("other"));
        closeFromWindowManager(change);
    });
    dialog->exec();
    QVERIFY(*closed);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmSetPassword")));
    QCOMPARE(storedPassword(), QStringLiteral("secret"));
    QVERIFY(MsgBox::shown().isEmpty());
}

// Nothing is added; the dialog stays loaded and hidden, as after its Cancel.
void tst_WindowManagerClose::favoriteDetails()
{
    // The callback is registered first because the details window is shown, and closed, from
    // within AddToFavourites.
    const auto closed =
        whenShown<frmFavoriteDetails>("frmFavoriteDetails", [](frmFavoriteDetails *details) {
            QCOMPARE(details->txtSite->text(), QStringLiteral("http://new.example.org/"));
            closeFromWindowManager(details);
        });
    AddToFavourites(m_program, QStringLiteral("http://new.example.org/"),
                    QStringLiteral("New site"), nullptr);
    QVERIFY(*closed);
    auto *details = Forms::find<frmFavoriteDetails>(QStringLiteral("frmFavoriteDetails"));
    QVERIFY(details);
    // The window's Tag holds the string "False", the not-added outcome checked here.
    QCOMPARE(details->Tag, QStringLiteral("False"));
    // Records 2 to 199 are scanned, record 1 being the header; none may hold the new address.
    for (int n = 2; n <= 199; ++n)
        QVERIFY(ConfigFile::readRecord(TestSupport::state().configPath, n).siteAddress() !=
                u"http://new.example.org/");
    QVERIFY(MsgBox::shown().isEmpty());
    QVERIFY(!m_program.calls.contains(QStringLiteral("ReloadConfigFile")));
}

void tst_WindowManagerClose::advancedOptions()
{
    const ConfigRecord before = ConfigFile::readRecord(TestSupport::state().configPath, 1);
    QPointer<frmAdvancedOptions> dialog = new frmAdvancedOptions(m_program);
    const auto closed =
        whenShown<frmAdvancedOptions>("frmAdvancedOptions", [](frmAdvancedOptions *options) {
            // Both options are toggled, so any write on close would show up as a changed byte.
            options->chkDisableDesktop->toggle();
            options->chkPasswordToExit->toggle();
            closeFromWindowManager(options);
        });
    dialog->exec();
    QVERIFY(*closed);
    QVERIFY(TestSupport::unloaded(dialog));
    const ConfigRecord after = ConfigFile::readRecord(TestSupport::state().configPath, 1);
    QCOMPARE(after.bytDisableDesktop, before.bytDisableDesktop);
    QCOMPARE(after.bytPasswordToExit, before.bytPasswordToExit);
    // An empty call log shows nothing was handed to the program.
    QVERIFY(m_program.calls.isEmpty()); // nothing was applied
}

// As Cancel: the limits chosen are neither written nor taken.
void tst_WindowManagerClose::timeLimits()
{
    // The whole record is compared as bytes, so a change to any field fails, not only to the
    // limits.
    const QByteArray before = ConfigFile::readRecord(TestSupport::state().configPath, 1).toBytes();
    const auto run = TestSupport::state().settings.reserved.abytReserved3;
    QPointer<frmTimeLimits> dialog = new frmTimeLimits(m_program);
    const auto closed = whenShown<frmTimeLimits>("frmTimeLimits", [](frmTimeLimits *limits) {
        limits->chkNoLimits->toggle();
        limits->chkNoDailyLimit[0]->toggle();
        // One checkbox and one spin box are changed, so closing must discard settings that really
        // did change.
        limits->spnMinutes[0]->setValue(30);
        closeFromWindowManager(limits);
    });
    dialog->exec();
    QVERIFY(*closed);
    QVERIFY(TestSupport::unloaded(dialog));
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 1).toBytes(), before);
    QVERIFY(TestSupport::state().settings.reserved.abytReserved3 == run);
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_WindowManagerClose::imagePicker()
{
    // A 4-column, 200-row grid with row 5 current and cell (5, 3) holding an image name; the
    // picker must leave that cell as it was.
    FlexGrid grid;
    grid.setCols(4);
    grid.setRows(200);
    grid.setRow(5);
    grid.setCol(1);
    grid.setTextMatrix(5, 3, QStringLiteral("before.gif"));
    QPointer<frmBrowseImage> picker = new frmBrowseImage(grid);
    const auto closed = whenShown<frmBrowseImage>(
        "frmBrowseImage", [](frmBrowseImage *shown) { closeFromWindowManager(shown); });
    picker->exec();
    QVERIFY(*closed);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmBrowseImage")));
    QCOMPARE(grid.TextMatrix(5, 3), QStringLiteral("before.gif"));
}

void tst_WindowManagerClose::configFilePicker()
{
    const auto storedPath = [] {
        // The "unset" default lets a key that was never stored compare equal before and after too.
        return SettingsStore::GetSetting(
            QStringLiteral("Wendora Explorer"), QStringLiteral("Settings"),
            QStringLiteral("Config File Path"), QStringLiteral("unset"));
    };
    const QString path = TestSupport::state().configPath;
    const QString stored = storedPath();
    QPointer<frmBrowseConfigFile> picker = new frmBrowseConfigFile(TestSupport::state().configPath);
    const auto closed = whenShown<frmBrowseConfigFile>(
        "frmBrowseConfigFile", [](frmBrowseConfigFile *shown) { closeFromWindowManager(shown); });
    picker->exec();
    QVERIFY(*closed);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmBrowseConfigFile")));
    QCOMPARE(TestSupport::state().configPath, path);
    QCOMPARE(storedPath(), stored);
}

// As Continue: the program goes on, and the report is gone.
void tst_WindowManagerClose::errorReport()
{
    frmError::installAsPresenter(m_program);
    const auto closed =
        whenShown<frmError>("frmError", [](frmError *report) { closeFromWindowManager(report); });
    // An error raised as if from the main window's load; closing the report must not end the
    // program.
    ReportError(57, QStringLiteral("Device I/O error"), QStringLiteral("WendoraExplorer"),
                QStringLiteral("frmBrowser.Form_Load"));
    QVERIFY(*closed);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmError")));
    QVERIFY(!m_program.calls.contains(QStringLiteral("EndProgram")));
}

void tst_WindowManagerClose::aboutBox()
{
    QPointer<frmAbout> about = new frmAbout;
    const auto closed =
        whenShown<frmAbout>("frmAbout", [](frmAbout *shown) { closeFromWindowManager(shown); });
    about->exec();
    QVERIFY(*closed);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmAbout")));
}

// The screen's own close check asks about unsaved changes, and Yes saves them.
void tst_WindowManagerClose::configurationScreen()
{
    QPointer<frmConfigure> screen = new frmConfigure(m_program);
    const auto closed = whenShown<frmConfigure>("frmConfigure", [](frmConfigure *shown) {
        shown->grdSites->setTextMatrix(2, 1, QStringLiteral("Edited"));
        // The changed flag is set directly so the close check has unsaved changes to ask about.
        shown->mblnChanged = true;
        // The queued Yes answers the save question that the close check asks.
        MsgBox::setNextAnswers({MsgBox::Result::Yes});
        closeFromWindowManager(shown);
    });
    screen->exec();
    QVERIFY(*closed);
    QCOMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].text, QStringLiteral("Save changes to site information ?"));
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));
    // The edit in grid row 2, column 1 becomes the description of record 2 once it has been saved.
    QCOMPARE(ConfigFile::readRecord(TestSupport::state().configPath, 2).description(),
             QStringLiteral("Edited"));
}

// As Close: nothing is chosen to add, and the record keeps its entries.
void tst_WindowManagerClose::refusedSites()
{
    // The refusal record lives in the per-test folder, so it goes away when cleanup drops the
    // folder.
    const QString record = m_folder->path() + QStringLiteral("/refused-sites.txt");
    RefusedSites::record(record,
                         {TestSupport::refusal(QStringLiteral("http://farm.example/animals/"),
                                               QString(), QDateTime::currentDateTimeUtc())});
    frmRefusedSites window(record, {});
    const auto closed = whenShown<frmRefusedSites>("frmRefusedSites", [](frmRefusedSites *shown) {
        // Add is enabled by the one recorded refusal, so the close declines a choice that was
        // really available.
        QVERIFY(shown->cmdAdd->isEnabled());
        closeFromWindowManager(shown);
    });
    // A window-manager close must end exec as Rejected, the same result its Close button gives.
    QCOMPARE(window.exec(), int(QDialog::Rejected));
    QVERIFY(*closed);
    QVERIFY(window.chosenRoot().isEmpty());
    QCOMPARE(RefusedSites::load(record).size(), 1);
}

QTEST_MAIN(tst_WindowManagerClose)
#include "tst_windowmanagerclose.moc"
