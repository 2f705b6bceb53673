// End to end with the real main window: the Setup button, the password, Supervisor
// Mode and what it lets through, adding the page on show, and the exit password.
#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "StandInListWriter.h"
#include "WindowTests.h"
#include "browser/ImageControl.h"

#include "configure/frmConfigure.h"
#include "core/ConfigFile.h"
#include "core/Twips.h"
#include "core/basBrowser.h"
#include "help/frmAbout.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/WebBrowser.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/frmExit.h"
#include "supervisor/frmFavoriteDetails.h"
#include "supervisor/frmLogin.h"
#include "supervisor/frmSupervisorMode.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace basBrowser;
using BrowserFixture::openMainWindow;

// Each case opens the real main window over a new folder whose list holds one approved site, with
// "secret" as the password, shortcuts off and the restriction on.
class tst_Supervise : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void wrongThenRightPasswordOpensSupervisorMode();
    void supervisorModeBrowsesAddsAndEnds();
    void supervisorModeAgainOnlyBringsItUp();
    void configureEndsSupervisorModeThenOpensTheScreen();
    void cancelOpensNothing_data();
    void cancelOpensNothing();
    void setupDoesNothingUnderTheAboutBox();
    void exitPasswordGuardsTheClosing();
    void windowsOpenedBySetupHandTheTypedPasswordToTheListWriter();

private:
    // Presses the Setup button; act deals with the password dialog once it is up.
    // Returns whether the dialog came up at all.
    bool pressSetup(frmBrowser &window, const std::function<void(frmLogin *)> &act);
    void enterSupervisorMode(frmBrowser &window);
    // Closes the main window; act deals with the exit password dialog.
    bool closeWithExitPassword(frmBrowser &window, const std::function<void(frmExit *)> &act);
    // Writes record 1: the password "secret", shortcuts off, the restriction on, the desktop
    // setting 0, and the given exit-password setting.
    void setHeader(quint8 passwordToExit);
    // Waits up to ten seconds for the refusal message of that address.
    bool refusalShownFor(const QString &address);

    // Serves /start, the only site in the list.
    LocalHttpServer m_approved;
    // Serves pages that are not in the list until Supervisor Mode adds one.
    LocalHttpServer m_unlisted;
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    std::unique_ptr<TestSupport::ReportSpy> m_reports;
};

void tst_Supervise::initTestCase()
{
    TestSupport::isolate();
    m_approved.html(QStringLiteral("/start"), QStringLiteral("<title>Start</title><p>start</p>"));
    m_unlisted.html(QStringLiteral("/other/page.htm"),
                    QStringLiteral("<title>Other</title><p>other</p>"));
    m_unlisted.html(QStringLiteral("/kids/page.htm"),
                    QStringLiteral("<title>Kids Corner</title><a id=n href='next.htm'>next</a>"));
    // next.htm lies under /kids/, the folder of the page that gets added.
    m_unlisted.html(QStringLiteral("/kids/next.htm"), QStringLiteral("<title>Next</title>"));
}

void tst_Supervise::init()
{
    TestSupport::resetState();
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    // One site, "Approved", at the approved server's root with the picture Default1.gif.
    BrowserFixture::writeSites(m_folder->configPath(),
                               {{QStringLiteral("Approved"), m_approved.url({}).toString(),
                                 QStringLiteral("Default1.gif")}});
    // 0 turns the exit password off; only exitPasswordGuardsTheClosing turns it on.
    setHeader(0);
    m_reports = std::make_unique<TestSupport::ReportSpy>();
}

void tst_Supervise::cleanup()
{
    TestSupport::deleteWindows();
    // Any error report fails the case and prints the first one's lines; value(0) gives an empty
    // report when there are none, so building the message never reads past the end.
    QVERIFY2(m_reports->reports.isEmpty(),
             qPrintable(m_reports->reports.value(0).lines.join(u'\n')));
    m_reports.reset();
    m_folder.reset();
    TestSupport::resetSeams();
}

// The supervisor's password, the shortcuts off, the restriction on.
void tst_Supervise::setHeader(quint8 passwordToExit)
{
    ConfigRecord header = ConfigFile::readRecord(m_folder->configPath(), 1);
    header.setPassword(QStringLiteral("secret"));
    header.bytDisableShortcuts = 1;
    header.bytSubdomainRestriction = 1;
    header.bytPasswordToExit = passwordToExit;
    header.bytDisableDesktop = 0;
    ConfigFile::writeRecord(m_folder->configPath(), 1, header);
}

bool tst_Supervise::pressSetup(frmBrowser &window, const std::function<void(frmLogin *)> &act)
{
    // act runs when frmLogin shows; the returned flag says whether it ran.
    const auto shown = TestSupport::whenShown<frmLogin>(QStringLiteral("frmLogin"), act);
    QTest::mousePress(window.imgToolBarIcon[6], Qt::LeftButton);
    QTest::mouseRelease(window.imgToolBarIcon[6], Qt::LeftButton);
    QTest::qWait(0); // the timer has run even when no dialog came up
    // True only when act ran.
    return *shown;
}

void tst_Supervise::enterSupervisorMode(frmBrowser &window)
{
    QVERIFY(pressSetup(window, [](frmLogin *login) {
        QTest::keyClicks(login->txtPassword, QStringLiteral("secret"));
        QTest::mouseClick(login->cmdSupervisorMode, Qt::LeftButton);
    }));
    QVERIFY(Forms::isLoaded(QStringLiteral("frmSupervisorMode")));
}

bool tst_Supervise::closeWithExitPassword(frmBrowser &window,
                                          const std::function<void(frmExit *)> &act)
{
    const auto shown = TestSupport::whenShown<frmExit>(QStringLiteral("frmExit"), act);
    // With the exit password on, closing brings up frmExit.
    window.close();
    return *shown;
}

bool tst_Supervise::refusalShownFor(const QString &address)
{
    // The refusal is the fixed text, a carriage return, then the address in capitals.
    const QString refusal =
        QStringLiteral("Sorry, that site is not in your configured list of sites:\r") +
        address.toUpper();
    return QTest::qWaitFor(
        [&] {
            const QList<MsgBox::Shown> boxes = MsgBox::shown();
            return std::any_of(boxes.begin(), boxes.end(),
                               [&](const MsgBox::Shown &box) { return box.text == refusal; });
        },
        10000);
}

void tst_Supervise::wrongThenRightPasswordOpensSupervisorMode()
{
    auto window = openMainWindow();
    // Before Supervisor Mode the content pane offers no context menu.
    QVERIFY(!window->brwWebBrowser->contextMenuAllowed());

    QVERIFY(pressSetup(*window, [](frmLogin *login) {
        QTest::keyClicks(login->txtPassword, QStringLiteral("Wrong"));
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
        QCOMPARE(MsgBox::shown().size(), 1);
        QCOMPARE(MsgBox::shown()[0].text, QStringLiteral("Invalid Password, try again!"));
        // "Wrong" was typed, so the selected text is the lowered "wrong".
        QCOMPARE(login->txtPassword->selectedText(), QStringLiteral("wrong"));
        // The next typing replaces the wrong password.
        QTest::keyClicks(login->txtPassword, QStringLiteral("secret"));
        QTest::mouseClick(login->cmdSupervisorMode, Qt::LeftButton);
    }));

    // A right password unloads frmLogin.
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmLogin")));
    auto *mode = Forms::find<frmSupervisorMode>(QStringLiteral("frmSupervisorMode"));
    QVERIFY(mode);
    QVERIFY(mode->isVisible());
    QVERIFY(TestSupport::state().supervisorMode);
    // Supervisor Mode is a tool window that stays on top, has no title bar and sits at a fixed
    // place given in twips.
    QVERIFY(mode->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(mode->windowType(), Qt::Tool);
    QVERIFY(!(mode->windowFlags() & Qt::WindowTitleHint));
    QCOMPARE(mode->geometry().topLeft(), QPoint(twipsToPixels(270), twipsToPixels(1095)));
    QTRY_COMPARE(QApplication::focusWidget(), mode->txtAddress);
    // Both panes have their context menus and keys back.
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(0));
    QCOMPARE(mode->mbytSavedDisableShortcuts, quint8(1));
    for (WebBrowser *pane : {window->brwWebBrowser, window->brwMenu}) {
        QVERIFY(pane->contextMenuAllowed());
        QVERIFY(pane->acceleratorAllowed(WebBrowser::VK_N, WebBrowser::VK_CONTROL));
    }
}

void tst_Supervise::supervisorModeBrowsesAddsAndEnds()
{
    auto window = openMainWindow();
    WebBrowser &content = *window->brwWebBrowser;
    enterSupervisorMode(*window);
    auto *mode = Forms::find<frmSupervisorMode>(QStringLiteral("frmSupervisorMode"));

    // An unlisted page, typed and entered, then another by Go To.
    const QString other = m_unlisted.url(QStringLiteral("/other/page.htm")).toString();
    const QString kids = m_unlisted.url(QStringLiteral("/kids/page.htm")).toString();
    QTest::keyClicks(mode->txtAddress, other);
    QTest::keyClick(mode->txtAddress, Qt::Key_Return);
    // Waits until the pane shows the typed address and has finished loading.
    QVERIFY(WebTest::waitForDocument(
        content, [&] { return content.LocationURL() == other && !content.Busy(); }));
    mode->txtAddress->setText(kids);
    QTest::mouseClick(mode->cmdGoToAddress, Qt::LeftButton);
    QVERIFY(WebTest::waitForDocument(
        content, [&] { return content.LocationURL() == kids && !content.Busy(); }));
    QCOMPARE(content.LocationName(), QStringLiteral("Kids Corner"));
    // Neither unlisted page was refused while Supervisor Mode was on.
    QVERIFY(MsgBox::shown().isEmpty());

    // Add, with the page's address and title, accepted as they are.
    const auto detailsShown = TestSupport::whenShown<frmFavoriteDetails>(
        QStringLiteral("frmFavoriteDetails"), [&](frmFavoriteDetails *details) {
            QCOMPARE(details->txtSite->text(), kids);
            QCOMPARE(details->txtDescription->text(), QStringLiteral("Kids Corner"));
            QTest::keyClick(details->txtDescription, Qt::Key_Return);
        });
    QTest::mouseClick(mode->cmdAddToFavorites, Qt::LeftButton);
    QVERIFY(*detailsShown);

    // The new site shows in the menu at once, with its picture and caption.
    QCOMPARE(ConfigFile::readRecord(m_folder->configPath(), 3).siteAddress(), kids);
    QVERIFY(BrowserFixture::waitForMenuPage(*window));
    // The script finds the link captioned "Kids Corner" and returns its image's file name once the
    // image has loaded, so the check retries until the picture is really shown.
    QTRY_COMPARE(
        WebTest::evaluateJavaScriptSync(
            window->brwMenu->page(), QStringLiteral("(function(){ for (const a of document.links) {"
                                                    " if (a.textContent === 'Kids Corner') {"
                                                    "  const i = a.querySelector('img');"
                                                    "  return i.complete && i.naturalWidth > 0 ?"
                                                    "   i.src.split('/').pop() : 'not loaded'; } }"
                                                    " return 'missing'; })()"))
            .toString(),
        QStringLiteral("menu1.gif"));
    // The new site is entry 2 of the address box.
    QCOMPARE(window->cboURL->findText(QStringLiteral("Kids Corner")), 2);
    // The reread put the stored shortcut setting back, the window staying open.
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));
    QVERIFY(Forms::isLoaded(QStringLiteral("frmSupervisorMode")));

    // Supervisor Mode ends with its close button.
    QTest::mouseClick(mode->cmdCloseForm, Qt::LeftButton);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmSupervisorMode")));
    QVERIFY(!TestSupport::state().supervisorMode);
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));
    // With Supervisor Mode ended, the context menu is off again.
    QVERIFY(!content.contextMenuAllowed());

    // The added site is allowed, with what lies under its folder.
    QVERIFY(WebTest::loadSync(content, m_unlisted.url(QStringLiteral("/kids/next.htm"))));
    QVERIFY(MsgBox::shown().isEmpty());

    // Back into the pages seen during Supervisor Mode: the added one passes,
    // the other is refused like any unlisted page.
    window->BackPage();
    QVERIFY(WebTest::waitForDocument(
        content, [&] { return content.LocationURL() == kids && !content.Busy(); }));
    // Requests are cleared, so the check below shows whether going back fetched the refused page.
    m_unlisted.clearRequests();
    window->BackPage();
    // The second step back reaches the unlisted page, which is refused.
    QVERIFY(refusalShownFor(other));
    // probe waits until the engine has dealt with a later request, so the request check after it
    // is settled.
    QVERIFY(WebTest::probe(content, m_unlisted)); // the engine has gone on since
    QVERIFY(!m_unlisted.wasRequested(QStringLiteral("/other/page.htm")));
    // The pane stays on the added page.
    QCOMPARE(content.LocationURL(), kids);

    // Other unlisted pages are refused again.
    MsgBox::clearShown();
    content.Navigate2(other);
    QVERIFY(refusalShownFor(other));
}

void tst_Supervise::supervisorModeAgainOnlyBringsItUp()
{
    auto window = openMainWindow();
    enterSupervisorMode(*window);
    QPointer<frmSupervisorMode> first =
        Forms::find<frmSupervisorMode>(QStringLiteral("frmSupervisorMode"));
    // Moved by (40, 30), so if the window were built or placed again the check below would fail.
    first->move(first->pos() + QPoint(40, 30));
    const QRect placed = first->geometry();
    // The main window is brought forward again, so the second Setup starts from it.
    window->activateWindow();

    enterSupervisorMode(*window);

    QCOMPARE(Forms::find<frmSupervisorMode>(QStringLiteral("frmSupervisorMode")), first.data());
    QCOMPARE(first->geometry(), placed);                   // neither moved nor resized
    // Still 1: a fresh load would have saved the 0 that is in the state during Supervisor Mode.
    QCOMPARE(first->mbytSavedDisableShortcuts, quint8(1)); // not loaded again
    QTRY_COMPARE(QApplication::focusWidget(), first->txtAddress);

    QTest::mouseClick(first->cmdCloseForm, Qt::LeftButton);
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));
}

// "Configure..." ends Supervisor Mode first, then shows the configuration
// screen, and rereads the list once the screen has closed.
void tst_Supervise::configureEndsSupervisorModeThenOpensTheScreen()
{
    auto window = openMainWindow();
    enterSupervisorMode(*window);
    // Meanwhile the list changes on the share.
    ConfigRecord header = ConfigFile::readRecord(m_folder->configPath(), 1);
    header.bytSubdomainRestriction = 0;
    ConfigFile::writeRecord(m_folder->configPath(), 1, header);

    // Set inside the login action because the screen only comes up after frmLogin has gone.
    std::shared_ptr<bool> screenShown;
    bool modeEndedFirst = false;
    QVERIFY(pressSetup(*window, [&](frmLogin *login) {
        // The screen comes up once this dialog has gone.
        screenShown = TestSupport::whenShown<frmConfigure>(
            QStringLiteral("frmConfigure"), [&](frmConfigure *screen) {
                // Checked when the screen shows: Supervisor Mode gone, its flag off, and the
                // stored shortcut setting put back.
                modeEndedFirst = !Forms::isLoaded(QStringLiteral("frmSupervisorMode")) &&
                                 !TestSupport::state().supervisorMode &&
                                 TestSupport::state().settings.flags.disableShortcuts == 1;
                QCOMPARE(TestSupport::state().settings.flags.subdomainRestriction,
                         quint8(1)); // not reread yet
                // Closing the screen lets the list be read again.
                screen->mnuClose->trigger();
            });
        QTest::keyClicks(login->txtPassword, QStringLiteral("secret"));
        QTest::keyClick(login->txtPassword, Qt::Key_Return); // Enter is Configure...
    }));
    QVERIFY(screenShown && *screenShown);
    QVERIFY(modeEndedFirst);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));
    QCOMPARE(TestSupport::state().settings.flags.subdomainRestriction, quint8(0)); // reread
    QVERIFY(BrowserFixture::waitForMenuPage(*window));
}

void tst_Supervise::cancelOpensNothing_data()
{
    QTest::addColumn<bool>("inSupervisorMode");
    QTest::newRow("Supervisor Mode off") << false;
    QTest::newRow("Supervisor Mode on") << true;
}

void tst_Supervise::cancelOpensNothing()
{
    QFETCH(bool, inSupervisorMode);
    auto window = openMainWindow();
    if (inSupervisorMode)
        enterSupervisorMode(*window);
    // Kept so the check after Cancel can show the shortcut setting unchanged.
    const quint8 shortcuts = TestSupport::state().settings.flags.disableShortcuts;

    QVERIFY(pressSetup(*window, [](frmLogin *login) {
        QTest::keyClicks(login->txtPassword, QStringLiteral("wrong"));
        // The wrong password brings up one message, then Cancel closes frmLogin.
        QTest::mouseClick(login->cmdSupervisorMode, Qt::LeftButton);
        QTest::mouseClick(login->cmdCancel, Qt::LeftButton);
    }));

    // The refusal is the only message.
    QCOMPARE(MsgBox::shown().size(), 1);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmLogin")));
    QCOMPARE(Forms::isLoaded(QStringLiteral("frmSupervisorMode")), inSupervisorMode);
    QCOMPARE(TestSupport::state().supervisorMode, inSupervisorMode);
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, shortcuts);
}

void tst_Supervise::setupDoesNothingUnderTheAboutBox()
{
    auto window = openMainWindow();
    auto *about = new frmAbout;
    // With the about box up as a splash, Setup brings up no login dialog.
    about->showAsSplash();
    QVERIFY(!pressSetup(*window, [](frmLogin *) {}));
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmLogin")));
    Forms::unload(about);
    // Once it has gone, Setup asks again.
    QVERIFY(pressSetup(*window, [](frmLogin *login) { login->cmdCancel->click(); }));
}

void tst_Supervise::exitPasswordGuardsTheClosing()
{
    // 1 turns the exit password on.
    setHeader(1);
    auto window = openMainWindow();
    // Kept to show that each later close reuses the same frmExit.
    QPointer<frmExit> firstShown;

    // Cancel keeps the window open and locked.
    QVERIFY(closeWithExitPassword(*window, [&](frmExit *exit) {
        firstShown = exit;
        QCOMPARE(exit->windowTitle(), QStringLiteral("Exit Wendora Explorer"));
        QTRY_COMPARE(QApplication::focusWidget(), exit->txtPassword);
        QTest::keyClicks(exit->txtPassword, QStringLiteral("guess"));
        // Esc in frmExit is Cancel.
        QTest::keyClick(exit->txtPassword, Qt::Key_Escape);
    }));
    QVERIFY(Forms::isLoaded(QStringLiteral("frmBrowser")));
    QVERIFY(window->isVisible());
    // The window stays open with the shortcuts still off.
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));

    // A wrong password, then Cancel; the dialog comes back empty each time.
    QVERIFY(closeWithExitPassword(*window, [&](frmExit *exit) {
        QCOMPARE(exit, firstShown.data());
        QCOMPARE(exit->txtPassword->text(), QString());
        QTest::keyClicks(exit->txtPassword, QStringLiteral("guess"));
        QTest::keyClick(exit->txtPassword, Qt::Key_Return);
        QCOMPARE(MsgBox::shown().size(), 1);
        QCOMPARE(MsgBox::shown()[0].text, QStringLiteral("Sorry, invalid Password"));
        QCOMPARE(MsgBox::shown()[0].title, QStringLiteral("Password"));
        QVERIFY(exit->isVisible());
        QTest::mouseClick(exit->cmdCancel, Qt::LeftButton);
    }));
    QVERIFY(Forms::isLoaded(QStringLiteral("frmBrowser")));

    // The error dialog's End Program leads to the same question; Cancel keeps
    // the window, locked as before.
    const auto asked = TestSupport::whenShown<frmExit>(
        QStringLiteral("frmExit"), [](frmExit *exit) { exit->cmdCancel->click(); });
    // End Program asks the same exit question.
    BrowserFixture::program().EndProgram();
    QVERIFY(*asked);
    QVERIFY(Forms::isLoaded(QStringLiteral("frmBrowser")));
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(1));

    // The right password ends the program.
    QVERIFY(closeWithExitPassword(*window, [](frmExit *exit) {
        QTest::keyClicks(exit->txtPassword, QStringLiteral("secret"));
        QTest::keyClick(exit->txtPassword, Qt::Key_Return);
    }));
    // The right password unloads every form and puts the shortcuts back on.
    QVERIFY(Forms::loaded().isEmpty());
    QCOMPARE(TestSupport::state().settings.flags.disableShortcuts, quint8(0));
    // The window goes to deleteLater instead of being deleted by the pointer at the end of the
    // case.
    window.release()->deleteLater();
}

// Where this account may not write the list, the screen's save and Supervisor
// Mode's Add go to the list writer with the password typed at Setup; closed,
// Supervisor Mode no longer holds it.
void tst_Supervise::windowsOpenedBySetupHandTheTypedPasswordToTheListWriter()
{
    auto window = openMainWindow();
    // Makes the list unwritable for this account; skipped where the file system can't.
    TestSupport::UnwritableFile locked(m_folder->configPath());
    if (!locked.ok())
        QSKIP("this file system cannot make a file unwritable");
    // A list writer in the program folder that answers with the given reply; request() gives what
    // was sent to it.
    const StandInListWriter writer(m_folder->path(), "0 written 0\n");
    std::shared_ptr<bool> screenShown;
    QVERIFY(pressSetup(*window, [&](frmLogin *login) {
        screenShown = TestSupport::whenShown<frmConfigure>(
            QStringLiteral("frmConfigure"),
            [&](frmConfigure *screen) { screen->mnuSave->trigger(); });
        // Typed with a trailing blank, which the writer must receive as typed.
        QTest::keyClicks(login->txtPassword, QStringLiteral("secret "));
        QTest::keyClick(login->txtPassword, Qt::Key_Return);
    }));
    QVERIFY(screenShown && *screenShown);
    QVERIFY(MsgBox::shown().isEmpty());
    QCOMPARE(writer.request().password, QStringLiteral("secret "));
    // The screen's save sends whole records.
    QVERIFY(std::holds_alternative<ListChange::WriteRecords>(writer.request().change));

    QVERIFY(pressSetup(*window, [](frmLogin *login) {
        QTest::keyClicks(login->txtPassword, QStringLiteral("secret"));
        QTest::mouseClick(login->cmdSupervisorMode, Qt::LeftButton);
    }));
    auto *mode = Forms::find<frmSupervisorMode>(QStringLiteral("frmSupervisorMode"));
    QVERIFY(mode);
    // Adds the shown page through the details dialog, accepting it with OK.
    const auto add = [&] {
        const auto detailsShown = TestSupport::whenShown<frmFavoriteDetails>(
            QStringLiteral("frmFavoriteDetails"),
            [](frmFavoriteDetails *details) { details->cmdOK->click(); });
        mode->cmdAddToFavorites->click();
        QVERIFY(*detailsShown);
    };
    add();
    QCOMPARE(writer.request().password, QStringLiteral("secret"));
    // Supervisor Mode's Add sends one site, with the password typed at this Setup.
    QVERIFY(std::holds_alternative<ListChange::AddSite>(writer.request().change));

    // The window is kept once closed, but not the password.
    QTest::mouseClick(mode->cmdCloseForm, Qt::LeftButton);
    add();
    // An Add after closing carries no password.
    QCOMPARE(writer.request().password, QString());
}

WEBTEST_MAIN(tst_Supervise)
#include "tst_supervise.moc"
