// The program as a user meets it, on a real X server: the first start with its
// password, the splash, a favourite, a refused site, the configuration screen,
// Supervisor Mode with Go To and Add, the help viewer, and leaving with the
// exit password. Each step builds on the one before. Screenshots of the windows
// go to the folder WENDORA_SCREENSHOTS names.
#include "BrowserFixture.h"
#include "LocalHttpServer.h"
#include "WindowTests.h"

#include "app/Program.h"
#include "browser/ImageControl.h"
#include "browser/frmBrowser.h"
#include "configure/frmConfigure.h"
#include "core/ConfigFile.h"
#include "core/ProgramInfo.h"
#include "core/basBrowser.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/WebBrowser.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/frmExit.h"
#include "supervisor/frmFavoriteDetails.h"
#include "supervisor/frmLogin.h"
#include "supervisor/frmPreSplash.h"
#include "supervisor/frmSupervisorMode.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace basBrowser;

// Qt Test runs the private slots in the order they are declared, and all of them share one
// Program. Each step after the first relies on the window, the list and the modes that the steps
// before it left behind.
class tst_EndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Runs after every step. Clearing the message log lets each step count only the boxes it
    // raised itself, such as the single refusal expected when the unlisted site is tried.
    void cleanup() { MsgBox::clearShown(); }
    void firstStartAsksForAPassword();
    void favouriteOpensFromTheMenu();
    void unlistedSiteIsRefusedOnce();
    void configurationScreenChangesTheList();
    void supervisorModeAddsThePageOnShow();
    void helpOpensTheViewer();
    void exitPasswordEndsTheProgram();

private:
    // Dereferences mainWindow() without a check, so only steps after the first, which runs Main,
    // may use it.
    frmBrowser &window() { return *m_program.mainWindow(); }
    WebBrowser &content() { return *window().brwWebBrowser; }
    QVariant menuScript(const QString &script)
    {
        // Runs the script in the menu pane's page and waits for its value, so links and images can
        // be clicked and read by their index.
        return WebTest::evaluateJavaScriptSync(window().brwMenu->page(), script);
    }
    void pressIcon(int index);
    void screenshot(const QString &name);
    bool contentPainted();

    // m_sites serves the listed favourites. m_elsewhere serves a page not on the list, so whether
    // it was ever requested shows whether navigation to it was stopped.
    LocalHttpServer m_sites;
    LocalHttpServer m_elsewhere;
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    Program m_program;
    // Written through the reference held by ShowWatch while Main runs, and read once Main has
    // returned.
    bool m_splashShown = false;
};

namespace {

// Notices a window of that name being shown.
class ShowWatch : public QObject
{
public:
    ShowWatch(const QString &name, bool &seen) : m_name(name), m_seen(seen) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only ever sets the flag, never clears it. Returning false lets the Show event still
        // reach the window.
        if (event->type() == QEvent::Show && watched->objectName() == m_name)
            m_seen = true;
        return false;
    }

private:
    QString m_name;
    bool &m_seen;
};

// Whether an X window has exactly this title (letters, blanks and colons only).
bool xWindowNamed(const QString &title)
{
    // The title goes into an anchored pattern without escaping. Any output at all means at least
    // one window id was printed. A search that does not finish within five seconds counts as no
    // window.
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--name"), u'^' + title + u'$'});
    return xdotool.waitForFinished(5000) && !xdotool.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

void tst_EndToEnd::initTestCase()
{
    TestSupport::isolate();
    // The last step's wait for an empty forms list needs the test process to survive the program's
    // own ending.
    Forms::setEndNowForTesting([](int) {}); // the program's own end, at the last step
    // Points the test support at this program's state, so a later step can read the supervisor
    // flag back through TestSupport::state().
    TestSupport::useState(m_program.state());
    m_sites.html(QStringLiteral("/kids/"), QStringLiteral("<title>Kids</title><p>Hello</p>"));
    m_sites.html(QStringLiteral("/zoo/"), QStringLiteral("<title>Zoo</title><p>Animals</p>"));
    m_elsewhere.html(QStringLiteral("/games/"),
                     QStringLiteral("<title>Games</title><p>Not on the list yet</p>"));

    // A fresh list, as the set-up writes it: no password yet, the exit password
    // on; the favourites are on the local server.
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    // With Kids and Zoo, the combo starts with three items. Zoo sits at index 2 of the menu links
    // and the combo, and at grid row and record 3, which the later steps address.
    BrowserFixture::writeSites(
        m_folder->configPath(),
        {{QStringLiteral("Kids"), m_sites.url(QStringLiteral("/kids/")).toString(),
          QStringLiteral("Default1.gif")},
         {QStringLiteral("Zoo"), m_sites.url(QStringLiteral("/zoo/")).toString(),
          QStringLiteral("Default2.gif")}});
    // The list in the program folder, whatever location another test program
    // left in the test settings they all share.
    SettingsStore::SaveSetting(ProgramInfo::title(), QStringLiteral("Settings"),
                               QStringLiteral("Config File Path"), m_folder->configPath());
    // The help viewer beside the program.
    QVERIFY(QFile::copy(qEnvironmentVariable("WENDORA_PROGRAM_DIR") + QStringLiteral("/Help.exe"),
                        m_folder->path() + QStringLiteral("/Help.exe")));
    // Made first so that every screenshot's save has a folder to write into.
    QDir().mkpath(qEnvironmentVariable("WENDORA_SCREENSHOTS"));
}

void tst_EndToEnd::cleanupTestCase()
{
    TestSupport::deleteWindows();
    // Ends any viewer still running from the copied path, in case a step stopped before its own
    // pkill. This happens before the folder it runs from is deleted.
    QProcess::execute(QStringLiteral("pkill"),
                      {QStringLiteral("-f"), m_folder->path() + QStringLiteral("/Help.exe")});
    m_folder.reset();
    TestSupport::resetSeams();
}

void tst_EndToEnd::pressIcon(int index)
{
    ImageControl *icon = window().imgToolBarIcon[std::size_t(index)];
    // A separate press and release on the toolbar icon, as a user's click. In these steps, icon 6
    // opens the login box and icon 7 opens the exit box.
    QTest::mousePress(icon, Qt::LeftButton);
    QTest::mouseRelease(icon, Qt::LeftButton);
}

// Whether the content pane shows something on the screen, not only white.
bool tst_EndToEnd::contentPainted()
{
    // The pane's rectangle in screen coordinates is grabbed from the root window, so the image
    // shows what is actually on screen. Every second pixel in each direction is tested, for
    // example 400 by 300 of an 800 by 600 pane. The first non-white pixel is enough.
    const QRect pane(content().mapToGlobal(QPoint(0, 0)), content().size());
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, pane.x(), pane.y(), pane.width(), pane.height())
                            .toImage();
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            if (shot.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

void tst_EndToEnd::screenshot(const QString &name)
{
    // Lets pending paints reach the screen before the grab.
    QCoreApplication::processEvents();
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    // A failed QVERIFY here returns only from this helper. The step is still marked failed but
    // goes on.
    QVERIFY(shot.save(qEnvironmentVariable("WENDORA_SCREENSHOTS") + u'/' + name +
                      QStringLiteral(".png")));
}

void tst_EndToEnd::firstStartAsksForAPassword()
{
    ShowWatch splash(QStringLiteral("frmAbout"), m_splashShown);
    // Installed on the whole application before Main, because the splash is both shown and
    // unloaded inside Main. Afterwards only its absence could be seen.
    qApp->installEventFilter(&splash);
    // The handler fills the first-password dialog while Main waits on it. The returned flag is
    // read after Main has returned.
    const auto asked = TestSupport::whenShown<frmPreSplash>(
        QStringLiteral("frmPreSplash"), [this](frmPreSplash *dialog) {
            screenshot(QStringLiteral("first-password"));
            QTest::keyClicks(dialog->txtPassword, QStringLiteral("secret"));
            QTest::keyClicks(dialog->txtConfirmPassword, QStringLiteral("secret"));
            dialog->cmdOK->click();
        });
    // Runs the whole start: the first password, the splash, then the main window. It returns with
    // the main window up.
    m_program.Main();
    qApp->removeEventFilter(&splash);
    QVERIFY(*asked);
    QVERIFY(m_splashShown);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmAbout")));
    QVERIFY(m_program.mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(&window()));

    // Stored scrambled in record 1.
    const ConfigRecord header = ConfigFile::readRecord(m_folder->configPath(), 1);
    QCOMPARE(header.password(), QStringLiteral("secret"));
    // password() gives back the plain text, while the stored field must not begin with it.
    QVERIFY(!ConfigRecord::field(header.strPassword).startsWith("secret"));

    // The intro help page must have finished loading in the content pane before the menu and the
    // combo are checked.
    QVERIFY(WebTest::waitForDocument(content(), [&] {
        return content().LocationURL().endsWith(QStringLiteral("/html/WendoraHelpIntro.htm")) &&
               !content().Busy();
    }));
    QVERIFY(BrowserFixture::waitForMenuPage(window()));
    QCOMPARE(window().cboURL->count(), 3);
}

void tst_EndToEnd::favouriteOpensFromTheMenu()
{
    // Link index 2 is Zoo. Clicking it from script stands for a user's click, and the server's log
    // shows that the request really went out.
    menuScript(QStringLiteral("document.links[2].click()"));
    QVERIFY(m_sites.waitForRequest(QStringLiteral("/zoo/")));
    QVERIFY(
        WebTest::waitForDocument(content(), [&] { return content().LocationName() == u"Zoo"; }));
    // The title is set after the load, hence QTRY. Note the blank after the page name.
    QTRY_COMPARE(window().windowTitle(), QStringLiteral("Wendora Explorer - Zoo "));
    QVERIFY(MsgBox::shown().isEmpty());
    // Waits up to 10 seconds for the page to be painted, so the screenshot shows it.
    QTRY_VERIFY_WITH_TIMEOUT(contentPainted(), 10000);
    screenshot(QStringLiteral("main-window"));
}

void tst_EndToEnd::unlistedSiteIsRefusedOnce()
{
    const QString games = m_elsewhere.address(QStringLiteral("/games/"));
    // Navigation is started from inside the page by script rather than through the program's own
    // controls. The refusal therefore has to come from the program's check of every navigation.
    WebTest::evaluateJavaScriptSync(content().page(),
                                    QStringLiteral("location.href='%1'").arg(games));
    QTRY_COMPARE(MsgBox::shown().size(), 1);
    // The message ends with the refused address in upper case, after a carriage return.
    QCOMPARE(MsgBox::shown()[0].text,
             QStringLiteral("Sorry, that site is not in your configured list of sites:\r") +
                 games.toUpper());
    QVERIFY(WebTest::probe(content(), m_sites));
    // Still exactly one box after the probe: the refusal is shown once, not again for a later
    // load.
    QCOMPARE(MsgBox::shown().size(), 1);
    // The unlisted server never saw the request, so the load was stopped before it left, and the
    // pane still shows Zoo.
    QVERIFY(!m_elsewhere.wasRequested(QStringLiteral("/games/")));
    QCOMPARE(content().LocationName(), QStringLiteral("Zoo"));
}

void tst_EndToEnd::configurationScreenChangesTheList()
{
    // Set only inside the login handler, so it stays null if the login box never shows. The later
    // check tests the pointer before dereferencing it.
    std::shared_ptr<bool> screenShown;
    const auto loginShown =
        TestSupport::whenShown<frmLogin>(QStringLiteral("frmLogin"), [&](frmLogin *login) {
            screenshot(QStringLiteral("supervisor-password"));
            // Registered only once the login box is up, because the configuration screen opens
            // from its Configure button.
            screenShown = TestSupport::whenShown<frmConfigure>(
                QStringLiteral("frmConfigure"), [this](frmConfigure *screen) {
                    // Keys go to the focus widget, so the screen must be active before any are
                    // sent.
                    QTRY_VERIFY(screen->isActiveWindow());
                    FlexGrid &grid = *screen->grdSites;
                    grid.setFocus();
                    // Row 3, column 1 is Zoo's description, the same favourite as record 3 in the
                    // file.
                    grid.setRow(3);
                    grid.setCol(1);
                    // Each key to whatever has the focus: the first opens the editor.
                    for (const QChar c : QStringLiteral("Animals"))
                        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                    // Return commits the editor's text to the grid cell.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    QCOMPARE(grid.TextMatrix(3, 1), QStringLiteral("Animals"));
                    screenshot(QStringLiteral("configuration-screen"));
                    QTest::keyClick(&grid, Qt::Key_F9); // Save and Close
                });
            QTest::keyClicks(login->txtPassword, QStringLiteral("secret"));
            login->cmdConfigure->click();
        });
    // Icon 6 brings up the login box, whose handler then drives the configuration screen.
    pressIcon(6);
    QVERIFY(*loginShown);
    QVERIFY(screenShown && *screenShown);
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConfigure")));

    // The reread list reaches the menu and the combo at once.
    QVERIFY(BrowserFixture::waitForMenuPage(window()));
    // The new name shows in all three places for the same favourite: combo item 2, menu link 2 and
    // record 3 on disk.
    QCOMPARE(window().cboURL->itemText(2), QStringLiteral("Animals"));
    QCOMPARE(menuScript(QStringLiteral("document.links[2].textContent")).toString(),
             QStringLiteral("Animals"));
    QCOMPARE(ConfigFile::readRecord(m_folder->configPath(), 3).description(),
             QStringLiteral("Animals"));
}

void tst_EndToEnd::supervisorModeAddsThePageOnShow()
{
    const auto loginShown =
        TestSupport::whenShown<frmLogin>(QStringLiteral("frmLogin"), [](frmLogin *login) {
            QTest::keyClicks(login->txtPassword, QStringLiteral("secret"));
            // This time the login goes into Supervisor Mode. That form stays open after this step,
            // and the help step finds it there.
            login->cmdSupervisorMode->click();
        });
    pressIcon(6);
    QVERIFY(*loginShown);
    auto *mode = Forms::find<frmSupervisorMode>(QStringLiteral("frmSupervisorMode"));
    QVERIFY(mode);
    QVERIFY(QTest::qWaitForWindowExposed(mode));

    // Go To an unlisted page: Supervisor Mode lets it through.
    const QString games = m_elsewhere.url(QStringLiteral("/games/")).toString();
    mode->txtAddress->setFocus();
    // The full address is typed into Supervisor Mode's address box. The request reaching the
    // unlisted server, with no message box, shows that the mode lets it through.
    QTest::keyClicks(mode->txtAddress, games);
    QTest::keyClick(mode->txtAddress, Qt::Key_Return);
    QVERIFY(m_elsewhere.waitForRequest(QStringLiteral("/games/")));
    QVERIFY(
        WebTest::waitForDocument(content(), [&] { return content().LocationName() == u"Games"; }));
    QVERIFY(MsgBox::shown().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(contentPainted(), 10000);
    screenshot(QStringLiteral("supervisor-mode"));

    // Add: the details come up filled in; OK puts the page into the list.
    const auto detailsShown = TestSupport::whenShown<frmFavoriteDetails>(
        QStringLiteral("frmFavoriteDetails"), [](frmFavoriteDetails *details) {
            // The description comes filled in with the page's title, Games.
            QCOMPARE(details->txtDescription->text(), QStringLiteral("Games"));
            details->cmdOK->click();
        });
    mode->cmdAddToFavorites->click();
    QVERIFY(*detailsShown);
    QVERIFY(BrowserFixture::waitForMenuPage(window()));
    // The list grows from three to four. The new favourite takes index 3 in both the combo and the
    // menu links.
    QCOMPARE(window().cboURL->count(), 4);
    QCOMPARE(window().cboURL->itemText(3), QStringLiteral("Games"));
    QCOMPARE(menuScript(QStringLiteral("document.links[3].textContent")).toString(),
             QStringLiteral("Games"));
    // Its stock picture has loaded from the disk.
    QVERIFY(menuScript(QStringLiteral("document.images[3].src"))
                .toString()
                .endsWith(QStringLiteral("/images/menu1.gif")));
    // A broken image reports a naturalWidth of 0. The picture must also have finished loading, so
    // QTRY waits for both.
    QTRY_VERIFY(menuScript(QStringLiteral("document.images[3].complete && "
                                          "document.images[3].naturalWidth > 0"))
                    .toBool());
}

void tst_EndToEnd::helpOpensTheViewer()
{
    // The Supervisor Mode form left open by the step before.
    auto *mode = Forms::find<frmSupervisorMode>(QStringLiteral("frmSupervisorMode"));
    QVERIFY(mode);
    mode->cmdHelp->click();
    // The viewer is a separate process, so its window is looked for on the X server for up to 20
    // seconds. It is then ended by its path.
    QTRY_VERIFY_WITH_TIMEOUT(xWindowNamed(QStringLiteral("Help: Supervisor Mode")), 20000);
    QProcess::execute(QStringLiteral("pkill"),
                      {QStringLiteral("-f"), m_folder->path() + QStringLiteral("/Help.exe")});

    // Supervisor Mode ends; the added site is now approved, others are not.
    mode->cmdCloseForm->click();
    QVERIFY(!TestSupport::state().supervisorMode);
    QVERIFY(WebTest::loadSync(content(), m_elsewhere.url(QStringLiteral("/games/"))));
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_EndToEnd::exitPasswordEndsTheProgram()
{
    // A wrong password first, then the right one.
    int tries = 0;
    // A std::function so that one handler serves both exit boxes, with tries counting across both.
    // The first call types a wrong password, expects the invalid-password box, and then cancels.
    // The second call types the right one.
    const std::function<void(frmExit *)> answer = [&](frmExit *exit) {
        ++tries;
        if (tries == 1)
            screenshot(QStringLiteral("exit-password"));
        QTest::keyClicks(exit->txtPassword,
                         tries == 1 ? QStringLiteral("wrong") : QStringLiteral("secret"));
        QTest::keyClick(exit->txtPassword, Qt::Key_Return);
        if (tries == 1) {
            QCOMPARE(MsgBox::shown().size(), 1);
            QCOMPARE(MsgBox::shown()[0].text, QStringLiteral("Sorry, invalid Password"));
            exit->cmdCancel->click();
        }
    };
    auto shown = TestSupport::whenShown<frmExit>(QStringLiteral("frmExit"), answer);
    pressIcon(7);
    QVERIFY(*shown);
    // After Cancel, the main window is still loaded.
    QVERIFY(Forms::isLoaded(QStringLiteral("frmBrowser")));

    // Registered again before the second press, for the second exit box.
    shown = TestSupport::whenShown<frmExit>(QStringLiteral("frmExit"), answer);
    pressIcon(7);
    QVERIFY(*shown);
    // With the right password every form unloads. Because the process end was replaced, the test
    // sees the empty list.
    QTRY_VERIFY(Forms::loaded().isEmpty());
}

QTEST_MAIN(tst_EndToEnd)
#include "tst_endtoend.moc"
