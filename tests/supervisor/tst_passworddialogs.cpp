// The four password dialogs on their own: their designs, keys, password boxes,
// the check against the file, and the choice of a new password.
#include "FakeProgram.h"
#include "WindowTests.h"

#include "core/ConfigFile.h"
#include "core/ErrorReport.h"
#include "core/Twips.h"
#include "core/WriteRefusal.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/frmExit.h"
#include "supervisor/frmLogin.h"
#include "supervisor/frmPreSplash.h"
#include "supervisor/frmSetPassword.h"
#include "supervisor/frmSupervisorMode.h"

#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace basBrowser;

// Each private slot is a Qt Test case; a slot named with _data supplies the rows its partner runs
// once per row, and init and cleanup wrap every case and every row, so no row sees another's
// password, folder or reports.
class tst_PasswordDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first case.
    void initTestCase();
    void init();
    void cleanup();
    void designs_data();
    void designs();
    void enterAndEscape_data();
    void enterAndEscape();
    void escapeHeldStartsOneViewer();
    void passwordBoxes_data();
    void passwordBoxes();
    void checkReadsTheFileAtEveryTry_data();
    void checkReadsTheFileAtEveryTry();
    void checkAcceptsBlanksAroundAndNoneStored();
    void unreadableFileAcceptsNoPassword();
    void exitWhileTheListCannotBeRead_data();
    void exitWhileTheListCannotBeRead();
    void exitCancelEmptiesTheBox();
    void newPasswordOpensWithTheCurrentOne();
    void chooseNewPassword_data();
    void chooseNewPassword();
    void newPasswordOnAnUnwritableFile_data();
    void newPasswordOnAnUnwritableFile();
    void helpButtonsOpenTheirPages_data();
    void helpButtonsOpenTheirPages();

private:
    // Reads record 1, changes only its password and writes it back, so the header's other fields
    // stay as the folder made them.
    void storePassword(const QString &password);
    // Any name that isn't one of the four password dialogs builds frmSupervisorMode instead.
    QWidget *open(const QString &dialog);

    // Made new in init and dropped in cleanup; its configPath is the file every dialog reads the
    // password from.
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    // Collects the error reports raised during one case; the cases assert on its reports list.
    std::unique_ptr<TestSupport::ReportSpy> m_reports;
    // Handed only to frmSupervisorMode, the one dialog here built from a program rather than from
    // the shared state.
    FakeProgram m_program;
};

void tst_PasswordDialogs::initTestCase()
{
    TestSupport::isolate();
}

// Each case starts from reset shared state, a new program folder and an empty report spy.
void tst_PasswordDialogs::init()
{
    TestSupport::resetState();
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    m_reports = std::make_unique<TestSupport::ReportSpy>();
}

// Teardown runs in the reverse order of init: windows first, then the spy, the folder, and the
// seams last.
void tst_PasswordDialogs::cleanup()
{
    TestSupport::deleteWindows();
    m_reports.reset();
    m_folder.reset();
    TestSupport::resetSeams();
}

namespace {

// One auto-repeated press and release of a held key, as the window system
// sends them, to the control with the focus.
void sendRepeat(QWidget *control, int key)
{
    // The final true sets isAutoRepeat() on both events, the flag that tells a held key's repeats
    // from a fresh press.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(control, &release);
}

} // namespace

// Another copy of the program (or the set-up) writes the password.
void tst_PasswordDialogs::storePassword(const QString &password)
{
    // Record 1 is the header, where the stored password lives.
    ConfigRecord header = ConfigFile::readRecord(m_folder->configPath(), 1);
    header.setPassword(password);
    ConfigFile::writeRecord(m_folder->configPath(), 1, header);
}

// The dialog of that name, shown without waiting.
QWidget *tst_PasswordDialogs::open(const QString &dialog)
{
    QWidget *w = nullptr;
    if (dialog == u"frmLogin")
        w = new frmLogin(TestSupport::state());
    else if (dialog == u"frmExit")
        w = new frmExit(TestSupport::state());
    else if (dialog == u"frmPreSplash")
        w = new frmPreSplash(TestSupport::state());
    else if (dialog == u"frmSetPassword")
        w = new frmSetPassword(TestSupport::state());
    else
        w = new frmSupervisorMode(m_program, nullptr);
    // qWaitForWindowExposed waits until the window system has mapped the window; a failure only
    // warns, so the case goes on and its own checks fail.
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        qWarning("%s not exposed", qPrintable(dialog));
    return w;
}

// Each row gives one dialog's caption, its size in twips turned into pixels, whether it can't be
// resized, whether it gets a task bar entry, and its button captions.
void tst_PasswordDialogs::designs_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fixedBorder");
    QTest::addColumn<bool>("inTaskBar");
    QTest::addColumn<QStringList>("buttons"); // in tab order, after the password box
    // Only frmExit expects a resizable border and a task bar entry; the other three are fixed
    // dialogs.
    QTest::newRow("frmLogin") << "frmLogin"
                              << "Enter Supervisor Password"
                              << QSize(twipsToPixels(4320), twipsToPixels(2010)) << true << false
                              << QStringList{QStringLiteral("Configure..."),
                                             QStringLiteral("Supervisor Mode"),
                                             QStringLiteral("Cancel"), QStringLiteral("Help")};
    QTest::newRow("frmExit") << "frmExit"
                             << "Exit Wendora Explorer"
                             << QSize(twipsToPixels(4215), twipsToPixels(1080)) << false << true
                             << QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")};
    QTest::newRow("frmPreSplash") << "frmPreSplash"
                                  << "Set Supervisor Password"
                                  << QSize(twipsToPixels(6345), twipsToPixels(4155)) << true
                                  << false
                                  << QStringList{QStringLiteral("OK"), QStringLiteral("Cancel"),
                                                 QStringLiteral("Help")};
    QTest::newRow("frmSetPassword")
        << "frmSetPassword"
        << "Change Supervisor Password" << QSize(twipsToPixels(5265), twipsToPixels(1530)) << true
        << false
        << QStringList{QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Help")};
}

void tst_PasswordDialogs::designs()
{
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(bool, fixedBorder);
    QFETCH(bool, inTaskBar);
    QFETCH(QStringList, buttons);
    QWidget *w = open(dialog);
    QCOMPARE(w->objectName(), dialog);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->size(), size);
    // A fixed border is read as minimum size equal to maximum size.
    QCOMPARE(w->minimumSize() == w->maximumSize(), fixedBorder);
    // No control box: no close, minimise or maximise button, no system menu.
    const Qt::WindowFlags flags = w->windowFlags();
    // CustomizeWindowHint has to be set for the missing hints to drop the default decorations.
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowSystemMenuHint)));
    // A dialog stands above its owner and has no task bar entry; a window has one.
    QCOMPARE(w->windowType() == Qt::Window, inTaskBar);
    // Every row's widget must be a QDialog, or the cast gives null.
    QVERIFY(qobject_cast<QDialog *>(w)->isModal());
    // The password for Setup shows the pointer of the toolbar's icons.
    QCOMPARE(!w->cursor().pixmap().isNull(), dialog == u"frmLogin");

    // The frame's centre must lie within 3 pixels of the available area's centre on each axis: an
    // offset of (2, -3) passes, (4, 0) fails, and the failure message prints the offset.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offCentre = w->frameGeometry().center() - screen.center();
    QVERIFY2(qAbs(offCentre.x()) <= 3 && qAbs(offCentre.y()) <= 3,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));

    // Typing goes to the password box first, then Tab runs through the buttons.
    auto *box = w->findChild<PasswordBox *>(QStringLiteral("txtPassword"));
    QCOMPARE(QApplication::focusWidget(), box);
    // Walks the focus chain past widgets that take no Tab focus or are hidden, so labels and
    // hidden controls are not counted as stops.
    const auto nextTabStop = [](QWidget *from) {
        QWidget *next = from->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible())
            next = next->nextInFocusChain();
        return next;
    };
    QWidget *next = nextTabStop(box);
    // Only frmPreSplash and frmSetPassword have a confirmation box, and where there is one it must
    // be the stop right after the password box.
    if (auto *confirm = w->findChild<PasswordBox *>(QStringLiteral("txtConfirmPassword"))) {
        QCOMPARE(next, confirm);
        next = nextTabStop(confirm);
    }
    QStringList order;
    // Reads as many stops as there are expected captions; each stop must be a QPushButton, and the
    // captions are compared in order.
    for (int i = 0; i < buttons.size(); ++i, next = nextTabStop(next))
        order << qobject_cast<QPushButton *>(next)->text();
    QCOMPARE(order, buttons);
}

void tst_PasswordDialogs::enterAndEscape_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("staysOpen");
    // Key_Return is the key sent for Enter.
    const int enter = Qt::Key_Return;
    const int esc = Qt::Key_Escape;
    // Enter in the password box presses the default button; a wrong password or
    // two different boxes keep the dialog open.
    QTest::newRow("frmLogin Enter") << "frmLogin" << enter << "cmdConfigure" << true;
    // On frmLogin and frmPreSplash Esc clicks Help and the dialog stays; on frmExit and
    // frmSetPassword it clicks Cancel and the dialog closes.
    QTest::newRow("frmLogin Esc is Help") << "frmLogin" << esc << "cmdHelp" << true;
    QTest::newRow("frmExit Enter") << "frmExit" << enter << "cmdExit" << true;
    QTest::newRow("frmExit Esc") << "frmExit" << esc << "cmdCancel" << false;
    QTest::newRow("frmPreSplash Enter") << "frmPreSplash" << enter << "cmdOK" << true;
    QTest::newRow("frmPreSplash Esc is Help") << "frmPreSplash" << esc << "cmdHelp" << true;
    QTest::newRow("frmSetPassword Enter") << "frmSetPassword" << enter << "cmdOK" << true;
    QTest::newRow("frmSetPassword Esc") << "frmSetPassword" << esc << "cmdCancel" << false;
}

void tst_PasswordDialogs::enterAndEscape()
{
    QFETCH(QString, dialog);
    QFETCH(int, key);
    QFETCH(QString, pressed);
    QFETCH(bool, staysOpen);
    // With "secret" stored, the "wrong" typed below fails every check.
    storePassword(QStringLiteral("secret"));
    // A QPointer turns null if the dialog is deleted on closing, which ends the repeat loop early
    // and makes the visibility check false.
    QPointer<QWidget> w = open(dialog);
    QStringList clicked;
    // Records the objectName of every button clicked, so one extra press from a repeat would show
    // up as a second entry.
    for (QPushButton *b : w->findChildren<QPushButton *>())
        connect(b, &QPushButton::clicked, this, [&clicked, b] { clicked << b->objectName(); });
    auto *box = w->findChild<PasswordBox *>(QStringLiteral("txtPassword"));
    // Cleared first because frmSetPassword opens with the current password already in its boxes.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("wrong"));

    // One real press and release, without the repeat flag.
    QTest::keyClick(box, Qt::Key(key));
    // The key held down: its repeats press nothing more.
    for (int i = 0; i < 20 && w; ++i)
        sendRepeat(box, key);

    // Exactly one button, the expected one, was clicked despite the twenty repeats.
    QCOMPARE(clicked, QStringList{pressed});
    QCOMPARE(w && w->isVisible(), staysOpen);
    QVERIFY(MsgBox::shown().size() <= 1); // one wrong-password box at most, not twenty
}

// Esc held in a dialog whose Esc is Help: one viewer is started, not one per
// repeat, and a later Help replaces it.
void tst_PasswordDialogs::escapeHeldStartsOneViewer()
{
    // Help.exe in the program folder is a shell script that appends its process id to viewers.txt
    // beside it and then sleeps, so each start leaves one line and stays running.
    QFile viewer(m_folder->path() + QStringLiteral("/Help.exe"));
    QVERIFY(viewer.open(QIODevice::WriteOnly));
    viewer.write("#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/viewers.txt\"\nexec sleep 60\n");
    viewer.close();
    // Without the owner's execute bit the script could not be started.
    QVERIFY(viewer.setPermissions(viewer.permissions() | QFileDevice::ExeOwner));
    // Each start writes one line ending in a newline, so the split gives one more part than there
    // are starts: "12\n34\n" splits into three parts, counted as 2; a missing file counts 0.
    const auto viewers = [this] {
        QFile started(m_folder->path() + QStringLiteral("/viewers.txt"));
        return started.open(QIODevice::ReadOnly) ? started.readAll().split('\n').size() - 1 : 0;
    };

    QWidget *w = open(QStringLiteral("frmLogin"));
    auto *box = w->findChild<PasswordBox *>(QStringLiteral("txtPassword"));
    int helps = 0;
    connect(w->findChild<QPushButton *>(QStringLiteral("cmdHelp")), &QPushButton::clicked, this,
            [&helps] { ++helps; });
    // A press, twenty repeats and one release: what a held Esc sends.
    QTest::keyPress(box, Qt::Key_Escape);
    for (int i = 0; i < 20; ++i)
        sendRepeat(box, Qt::Key_Escape);
    QTest::keyRelease(box, Qt::Key_Escape);
    // Esc on frmLogin is Help, so the repeats must not click Help again.
    QCOMPARE(helps, 1);
    // QTRY because the script writes its line some time after it is started.
    QTRY_COMPARE(viewers(), 1);
    QVERIFY(m_reports->reports.isEmpty());
    QVERIFY(w->isVisible());
}

// Every password box of the four dialogs, the confirmation boxes included.
void tst_PasswordDialogs::passwordBoxes_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("box");
    QTest::newRow("frmLogin") << "frmLogin"
                              << "txtPassword";
    QTest::newRow("frmExit") << "frmExit"
                             << "txtPassword";
    QTest::newRow("frmPreSplash") << "frmPreSplash"
                                  << "txtPassword";
    QTest::newRow("frmPreSplash confirmation") << "frmPreSplash"
                                               << "txtConfirmPassword";
    QTest::newRow("frmSetPassword") << "frmSetPassword"
                                    << "txtPassword";
    QTest::newRow("frmSetPassword confirmation") << "frmSetPassword"
                                                 << "txtConfirmPassword";
}

void tst_PasswordDialogs::passwordBoxes()
{
    QFETCH(QString, dialog);
    QFETCH(QString, box);
    QWidget *w = open(dialog);
    auto *edit = w->findChild<PasswordBox *>(box);
    QVERIFY(edit);
    // Cleared because frmSetPassword's boxes open with the current password in them.
    edit->clear();

    // Typed letters come out lowered while digits and signs stay, and each character shows as an
    // asterisk.
    QTest::keyClicks(edit, QStringLiteral("AbC1!"));
    QCOMPARE(edit->text(), QStringLiteral("abc1!"));
    QCOMPARE(edit->displayText(), QStringLiteral("*****"));

    // Typing stops at eight characters: "abc1!" already holds five, so only "def" of "DEFGH" is
    // kept, giving "abc1!def".
    QTest::keyClicks(edit, QStringLiteral("DEFGH"));
    QCOMPARE(edit->text(), QStringLiteral("abc1!def"));

    // Pasted text keeps its capitals, and is cut at eight characters too.
    edit->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("PaStEd123"));
    edit->paste();
    // Nine characters pasted, eight kept: "PaStEd123" becomes "PaStEd12".
    QCOMPARE(edit->text(), QStringLiteral("PaStEd12"));
    QCOMPARE(edit->displayText(), QStringLiteral("********"));
}

// Each row is a button that checks the password; message is the refusal text and result is what
// mstrButtonClicked holds after an accepted check.
void tst_PasswordDialogs::checkReadsTheFileAtEveryTry_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("result");
    QTest::newRow("frmLogin Configure...") << "frmLogin"
                                           << "cmdConfigure"
                                           << "Invalid Password, try again!"
                                           << "Configure";
    QTest::newRow("frmLogin Supervisor Mode") << "frmLogin"
                                              << "cmdSupervisorMode"
                                              << "Invalid Password, try again!"
                                              << "SupervisorMode";
    QTest::newRow("frmExit OK") << "frmExit"
                                << "cmdExit"
                                << "Sorry, invalid Password"
                                << "Exit";
}

void tst_PasswordDialogs::checkReadsTheFileAtEveryTry()
{
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(QString, result);
    storePassword(QStringLiteral("secret"));
    // The state's copy starts equal to the file, so the later change can be seen reaching it.
    TestSupport::state().settings.password = QStringLiteral("secret");
    QWidget *w = open(dialog);
    auto *box = w->findChild<PasswordBox *>(QStringLiteral("txtPassword"));
    auto *press = w->findChild<QPushButton *>(button);
    // The cursor is put at 2 with nothing selected, so any select-all after a refusal is the
    // dialog's own doing.
    const auto tryPassword = [&](const QString &typed) {
        box->setText(typed);
        box->setCursorPosition(2);
        press->click();
    };

    tryPassword(QStringLiteral("wrong"));
    QCOMPARE(MsgBox::shown().size(), 1);
    const MsgBox::Shown box1 = MsgBox::shown()[0];
    QCOMPARE(box1.text, message);
    QCOMPARE(box1.title, QStringLiteral("Password"));
    QCOMPARE(box1.icon, MsgBox::Icon::None);
    QCOMPARE(box1.buttons, MsgBox::Buttons::OKOnly);
    // The wrong password stays, wholly selected, so the next keystroke replaces it.
    QVERIFY(w->isVisible());
    QCOMPARE(box->text(), QStringLiteral("wrong"));
    QCOMPARE(box->selectedText(), QStringLiteral("wrong"));
    QCOMPARE(QApplication::focusWidget(), box);
    // The dialog is cast to AskPasswordDialog, so frmLogin and frmExit must both derive from it.
    QVERIFY(!qobject_cast<AskPasswordDialog *>(w)->passwordOK());
    // The X replaces the whole selection and comes out lowered as "x".
    QTest::keyClick(box, Qt::Key_X);
    QCOMPARE(box->text(), QStringLiteral("x"));

    // Another copy of the program changes the password: the next check knows it.
    storePassword(QStringLiteral("changed"));
    // "secret" now fails although the state still holds it, so the check read the file again
    // rather than using the cached copy.
    tryPassword(QStringLiteral("secret"));
    QCOMPARE(MsgBox::shown().size(), 2);
    QVERIFY(w->isVisible());

    tryPassword(QStringLiteral("changed"));
    // No third message, so "changed" was accepted.
    QCOMPARE(MsgBox::shown().size(), 2);
    QVERIFY(!w->isVisible());
    QVERIFY(qobject_cast<AskPasswordDialog *>(w)->passwordOK());
    // The accepted check put the value read from the file into the state.
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("changed"));
    // mstrButtonClicked is read from the concrete class because each dialog declares its own.
    QCOMPARE(dialog == u"frmLogin" ? qobject_cast<frmLogin *>(w)->mstrButtonClicked
                                   : qobject_cast<frmExit *>(w)->mstrButtonClicked,
             result);
    QVERIFY(Forms::isLoaded(dialog)); // hidden, not unloaded: the caller reads the result
}

void tst_PasswordDialogs::checkAcceptsBlanksAroundAndNoneStored()
{
    auto *login = new frmLogin(TestSupport::state());
    login->show();
    // None stored yet: an empty box is accepted.
    login->cmdSupervisorMode->click();
    // With an empty box and nothing stored, the check passes and the button's name is recorded.
    QVERIFY(login->passwordOK());
    QCOMPARE(login->mstrButtonClicked, QStringLiteral("SupervisorMode"));

    storePassword(QStringLiteral("secret"));
    auto *exit = new frmExit(TestSupport::state());
    exit->show();
    // Blanks around the typed text don't count in the check: " secret " matches the stored
    // "secret".
    exit->txtPassword->setText(QStringLiteral(" secret "));
    exit->cmdExit->click();
    QCOMPARE(exit->mstrButtonClicked, QStringLiteral("Exit"));
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_PasswordDialogs::unreadableFileAcceptsNoPassword()
{
    // The file is gone, so the check cannot read any stored password.
    QVERIFY(QFile::remove(m_folder->configPath()));
    // A cached password is set, to show that frmLogin does not fall back to it.
    TestSupport::state().settings.password = QStringLiteral("known");
    auto *login = new frmLogin(TestSupport::state());
    login->show();
    login->cmdConfigure->click(); // an empty box, and nothing to compare it with
    // The failed read is reported once, under the name of the routine that reads the current
    // password.
    QCOMPARE(m_reports->reports.size(), 1);
    QCOMPARE(m_reports->reports[0].routine(), QStringLiteral("basBrowser.fstrGetCurrentPassword"));
    QVERIFY(login->isVisible());
    QVERIFY(!login->passwordOK());
    QVERIFY(login->mstrButtonClicked.isEmpty());
    // The refused check leaves the cached password as it was.
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("known"));
}

// A list that went away keeps nobody in the program: Exit takes the password
// the list held when it was last read, and says that it did.
void tst_PasswordDialogs::exitWhileTheListCannotBeRead_data()
{
    QTest::addColumn<QString>("lastRead");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");

    // Text that ends the message when the cached password is taken.
    const QString used = QStringLiteral("The password it held when it was last read was used.");
    // Text that ends the message when the typed password is refused.
    const QString onlyThat =
        QStringLiteral("Only the password it held when it was last read is accepted.");
    QTest::newRow("the last one read") << "secret"
                                       << "secret" << true << used;
    QTest::newRow("with blanks around") << "secret"
                                        << " secret " << true << used;
    QTest::newRow("a wrong one") << "secret"
                                 << "wrong" << false << onlyThat;
    QTest::newRow("an empty box") << "secret"
                                  << "" << false << onlyThat;
    // With no password cached, even an empty box is refused.
    QTest::newRow("none read before, an empty box")
        << ""
        << "" << false
        << "It held no password when it was last read, so none can be accepted until it can be "
           "read again.";
}

void tst_PasswordDialogs::exitWhileTheListCannotBeRead()
{
    QFETCH(QString, lastRead);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    // Stores the row's password, reads it into the state so it becomes the last value read, then
    // deletes the file so frmExit's own read fails.
    storePassword(lastRead);
    QVERIFY(TestSupport::state().readCurrentPassword());
    QVERIFY(QFile::remove(m_folder->configPath()));

    auto *exit = new frmExit(TestSupport::state());
    exit->show();
    exit->txtPassword->setText(typed);
    exit->cmdExit->click();

    QCOMPARE(MsgBox::shown().size(), 1);
    const QString text = MsgBox::shown()[0].text;
    // An accepted password's message opens by saying the list can't be read; a refused one opens
    // with the usual refusal and a carriage return; both end with the row's text.
    QVERIFY2(text.startsWith(accepted ? QStringLiteral("The list of sites cannot be read now (")
                                      : QStringLiteral("Sorry, invalid Password\r")),
             qPrintable(text));
    QVERIFY2(text.endsWith(message), qPrintable(text));
    QCOMPARE(exit->passwordOK(), accepted);
    QCOMPARE(exit->mstrButtonClicked, accepted ? QStringLiteral("Exit") : QString());
    // A refused password keeps the dialog up; an accepted one hides it.
    QCOMPARE(exit->isVisible(), !accepted);
    // Logged, not shown over the question as a report.
    QVERIFY(m_reports->reports.isEmpty());
    // The failed read goes to the log file instead, with the reading routine's name in brackets.
    QFile log(ErrorReport::logPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("(basBrowser.fstrGetCurrentPassword)"));
}

void tst_PasswordDialogs::exitCancelEmptiesTheBox()
{
    storePassword(QStringLiteral("secret"));
    auto *exit = new frmExit(TestSupport::state());
    // The same dialog is shown twice, so the box must be emptied at each showing and not only when
    // the dialog is built.
    for (int showing = 0; showing < 2; ++showing) {
        exit->show();
        QCOMPARE(exit->txtPassword->text(), QString()); // every showing starts empty
        // QTRY because the focus arrives only after the dialog is shown.
        QTRY_COMPARE(QApplication::focusWidget(), exit->txtPassword);
        QTest::keyClicks(exit->txtPassword, QStringLiteral("half"));
        exit->cmdCancel->click();
        QVERIFY(!exit->isVisible());
        QCOMPARE(exit->mstrButtonClicked, QStringLiteral("Cancel"));
        QVERIFY(!exit->passwordOK());
        // Cancel hides frmExit but keeps it loaded, so it can be shown again.
        QVERIFY(Forms::isLoaded(QStringLiteral("frmExit")));
    }
}

void tst_PasswordDialogs::newPasswordOpensWithTheCurrentOne()
{
    storePassword(QStringLiteral("secret"));
    // The header's bytes before OK, compared after it.
    const QByteArray before = ConfigFile::readRecord(m_folder->configPath(), 1).toBytes();
    auto *change = new frmSetPassword(TestSupport::state());
    // Building the dialog, before it is shown, already reads the stored password into the state.
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("secret"));
    // Both boxes open filled and wholly selected, so the first keystroke replaces the old
    // password.
    for (PasswordBox *box : {change->txtPassword, change->txtConfirmPassword}) {
        QCOMPARE(box->text(), QStringLiteral("secret"));
        QCOMPARE(box->selectedText(), QStringLiteral("secret"));
    }
    // OK at once stores the same password again.
    change->show();
    QPointer<frmSetPassword> guard(change);
    change->cmdOK->click();
    // OK unloads frmSetPassword, unlike frmLogin and frmExit, which only hide.
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmSetPassword")));
    // Storing the same password leaves the record's bytes as they were.
    QCOMPARE(ConfigFile::readRecord(m_folder->configPath(), 1).toBytes(), before);
    QVERIFY(MsgBox::shown().isEmpty());
}

void tst_PasswordDialogs::chooseNewPassword_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message"); // empty: accepted
    const QString mismatch = QStringLiteral("Passwords do not match, try again.");
    const QString tooShort = QStringLiteral("Password must be at least 3 characters long.");
    // Both dialogs that choose a password get the same five rows.
    for (const char *dialog : {"frmPreSplash", "frmSetPassword"}) {
        const QString d = QString::fromLatin1(dialog);
        QTest::addRow("%s accepted", dialog) << d << "new pw"
                                             << "new pw" << QString();
        // "abc " in both boxes matches, and trimmed it is "abc", three characters, which is long
        // enough.
        QTest::addRow("%s trailing blank in both", dialog) << d << "abc "
                                                           << "abc " << QString();
        // "ab" and "cd" are too short as well, yet the mismatch is reported, so the boxes are
        // compared before the length is checked.
        QTest::addRow("%s mismatch before length", dialog) << d << "ab"
                                                           << "cd" << mismatch;
        // " abc" and "abc" differ, so the two boxes are compared as typed, blanks included.
        QTest::addRow("%s leading blank in one box", dialog) << d << " abc"
                                                             << "abc" << mismatch;
        // The boxes match, but " ab " trimmed is "ab", two characters, under the minimum of 3.
        QTest::addRow("%s too short", dialog) << d << " ab "
                                              << " ab " << tooShort;
    }
}

void tst_PasswordDialogs::chooseNewPassword()
{
    QFETCH(QString, dialog);
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    // A known old password, which a refused choice must leave in place.
    storePassword(QStringLiteral("old"));
    // The whole file's bytes, so any write at all would show up.
    const QByteArray before = [this] {
        QFile file(m_folder->configPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QWidget *w = open(dialog);
    auto *box = w->findChild<PasswordBox *>(QStringLiteral("txtPassword"));
    box->setText(password);
    w->findChild<PasswordBox *>(QStringLiteral("txtConfirmPassword"))->setText(confirmation);
    w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();

    QFile file(m_folder->configPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    if (message.isEmpty()) {
        QVERIFY(MsgBox::shown().isEmpty());
        QVERIFY(!Forms::isLoaded(dialog));
        // The file holds the trimmed password while the state keeps it as typed: "abc " is stored
        // as "abc" but the state holds "abc ".
        QCOMPARE(ConfigFile::readRecord(m_folder->configPath(), 1).password(), password.trimmed());
        QCOMPARE(TestSupport::state().settings.password, password);
        // Record 1's password field (bytes 13 to 20) is all that changed.
        QCOMPARE(after.left(13), before.left(13));
        QCOMPARE(after.mid(21), before.mid(21));
        return;
    }
    // A refusal shows one information message, keeps the dialog up with focus back in the password
    // box, and leaves both the file and the state's "old" untouched.
    QCOMPARE(MsgBox::shown().size(), 1);
    QCOMPARE(MsgBox::shown()[0].text, message);
    QCOMPARE(MsgBox::shown()[0].icon, MsgBox::Icon::Information);
    QCOMPARE(MsgBox::shown()[0].title, QStringLiteral("Wendora Explorer"));
    QVERIFY(w->isVisible());
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(after, before);
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("old"));
}

void tst_PasswordDialogs::newPasswordOnAnUnwritableFile_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("frmPreSplash") << "frmPreSplash";
    QTest::newRow("frmSetPassword") << "frmSetPassword";
}

void tst_PasswordDialogs::newPasswordOnAnUnwritableFile()
{
    QFETCH(QString, dialog);
    storePassword(QStringLiteral("old"));
    const QByteArray before = ConfigFile::readRecord(m_folder->configPath(), 1).toBytes();
    // Makes the file unwritable for the rest of the case; where the file system can't, the case is
    // skipped.
    TestSupport::UnwritableFile locked(m_folder->configPath());
    if (!locked.ok())
        QSKIP("this file system cannot make a file unwritable");
    QWidget *w = open(dialog);
    for (const char *name : {"txtPassword", "txtConfirmPassword"})
        w->findChild<PasswordBox *>(QString::fromLatin1(name))->setText(QStringLiteral("newer"));
    w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();

    // The refused write is reported once, under the dialog's OK handler, with error number 75.
    QCOMPARE(m_reports->reports.size(), 1);
    QCOMPARE(m_reports->reports[0].routine(), dialog + QStringLiteral(".cmdOK_Click"));
    QCOMPARE(m_reports->reports[0].number(), 75);
    // It says which file, and which account may write it.
    QCOMPARE(m_reports->reports[0].description(),
             WriteRefusal::forFile(m_folder->configPath()).value_or(QStringLiteral("no refusal")));
    // The dialog stays up, and neither the state nor the record takes the new password.
    QVERIFY(w->isVisible());
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("old"));
    QCOMPARE(ConfigFile::readRecord(m_folder->configPath(), 1).toBytes(), before);
}

// frmExit is not listed: it has no Help button.
void tst_PasswordDialogs::helpButtonsOpenTheirPages_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("page");
    QTest::newRow("frmLogin") << "frmLogin"
                              << "WendoraHelp11.htm";
    QTest::newRow("frmSupervisorMode") << "frmSupervisorMode"
                                       << "WendoraHelp13.htm";
    QTest::newRow("frmSetPassword") << "frmSetPassword"
                                    << "WendoraHelp14.htm";
    QTest::newRow("frmPreSplash") << "frmPreSplash"
                                  << "WendoraHelp19.htm";
}

void tst_PasswordDialogs::helpButtonsOpenTheirPages()
{
    QFETCH(QString, dialog);
    QFETCH(QString, page);
    QWidget *w = open(dialog);
    // Text put in the dialog's first line edit must still be there after the Help click.
    auto *box = w->findChild<QLineEdit *>();
    box->setText(QStringLiteral("kept"));

    // No viewer in the test's program folder: its start fails and is reported
    // with the button's tag, after it was tried with the page's address.
    const auto starts = TestSupport::recordProgramStarts();
    w->findChild<QPushButton *>(QStringLiteral("cmdHelp"))->click();

    QCOMPARE(*starts, QList<QStringList>{{QStringLiteral("file://") + m_folder->path() +
                                          QStringLiteral("/html/") + page}});
    QCOMPARE(m_reports->reports.size(), 1);
    QCOMPARE(m_reports->reports[0].routine(), dialog + QStringLiteral(".cmdHelp_Click"));
    QVERIFY(w->isVisible());
    QCOMPARE(box->text(), QStringLiteral("kept"));
}

// Generates main, which creates the application object Qt Test needs; the moc include below
// supplies this class's Q_OBJECT code.
QTEST_MAIN(tst_PasswordDialogs)
#include "tst_passworddialogs.moc"
