// Run by the package test in the child's account, on an X server of its own,
// over the installed list, which belongs to the supervisor and the list's group:
// every change the supervisor password opens on the configuration screen and
// in Supervisor Mode lands in the list through the installed list writer, and
// a wrong password changes nothing.
// Usage: child_session <list> <list writer> <supervisor password>
#include "ConfigureFixture.h"

#include "configure/frmAdvancedOptions.h"
#include "configure/frmConfigure.h"
#include "configure/frmRefusedSites.h"
#include "core/ConfigFile.h"
#include "core/RefusedSites.h"
#include "core/basBrowser.h"
#include "platform/FlexGrid.h"
#include "platform/ListWrites.h"
#include "platform/MessageBox.h"
#include "supervisor/Favourites.h"
#include "supervisor/PasswordBox.h"
#include "supervisor/frmFavoriteDetails.h"
#include "supervisor/frmSetPassword.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QtTest>

using namespace basBrowser;

namespace {
// Set once in main from the command line. QTest runs the slots in the order they are declared, so
// g_password, changed at the end of changePassword, is the key for every test after it.
QString g_list;
QString g_writer;
QString g_password;
} // namespace

class tst_ChildSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void thisAccountCannotWriteTheList();
    void changePassword();
    void advancedOptions();
    void refusedSiteAddedAndSaved();
    void supervisorModeAdd();
    void wrongPasswordChangesNothing();

private:
    QByteArray listBytes() const { return ConfigureFixture::fileBytes(g_list); }

    FakeProgram m_program;
};

void tst_ChildSession::initTestCase()
{
    TestSupport::isolate();
}

void tst_ChildSession::init()
{
    TestSupport::resetState();
    // Every test works on the installed list given on the command line.
    TestSupport::state().configPath = g_list;
    ConfigureFixture::loadHeader();
    // Writes go through the installed writer because this account cannot open the list for
    // writing, as the first test checks.
    ListWrites::setWriterPathForTesting(g_writer);
    MsgBox::clearShown();
}

void tst_ChildSession::cleanup()
{
    TestSupport::deleteWindows();
    TestSupport::resetSeams();
}

void tst_ChildSession::thisAccountCannotWriteTheList()
{
    QFile list(g_list);
    // If this account could open the list for writing, the later tests would prove nothing about
    // the writer.
    QVERIFY(!list.open(QIODevice::ReadWrite));
}

void tst_ChildSession::changePassword()
{
    // The screen is opened as Setup opens it, with the password typed there.
    frmConfigure screen(m_program, nullptr, g_password);
    const auto shown = TestSupport::whenShown<frmSetPassword>(
        QStringLiteral("frmSetPassword"), [](frmSetPassword *change) {
            change->txtPassword->setText(QStringLiteral("newer"));
            change->txtConfirmPassword->setText(QStringLiteral("newer"));
            change->cmdOK->click();
        });
    screen.mnuChangePassword->trigger();
    QVERIFY(*shown);
    // Read back from the file itself, so the change went through the writer and not just into
    // memory.
    QCOMPARE(ConfigFile::readRecord(g_list, 1).password(), QStringLiteral("newer"));

    // The new password is the screen's key from now on: the next change saves.
    const auto options = TestSupport::whenShown<frmAdvancedOptions>(
        QStringLiteral("frmAdvancedOptions"),
        [](frmAdvancedOptions *dialog) { dialog->cmdSave->click(); });
    screen.mnuAdvancedOptions->trigger();
    QVERIFY(*options);
    QVERIFY(MsgBox::shown().isEmpty());
    // Later test functions open the screen with g_password. Without this they would be refused
    // with the old password.
    g_password = QStringLiteral("newer");
}

void tst_ChildSession::advancedOptions()
{
    frmConfigure screen(m_program, nullptr, g_password);
    const quint8 before = ConfigFile::readRecord(g_list, 1).bytPasswordToExit;
    const auto shown = TestSupport::whenShown<frmAdvancedOptions>(
        QStringLiteral("frmAdvancedOptions"), [](frmAdvancedOptions *options) {
            options->chkPasswordToExit->toggle();
            options->cmdSave->click();
        });
    screen.mnuAdvancedOptions->trigger();
    QVERIFY(*shown);
    QVERIFY(MsgBox::shown().isEmpty());
    // Compared with the flipped value read before, so the test passes whichever way the flag
    // started.
    QCOMPARE(ConfigFile::readRecord(g_list, 1).bytPasswordToExit, quint8(before == 1 ? 0 : 1));
}

void tst_ChildSession::refusedSiteAddedAndSaved()
{
    RefusedSites::record(
        RefusedSites::path(),
        {TestSupport::refusal(QStringLiteral("http://farm.example/animals/cows.htm"),
                              QStringLiteral("http://start.example/"),
                              QDateTime::currentDateTimeUtc())});
    frmConfigure screen(m_program, nullptr, g_password);
    const auto shown = TestSupport::whenShown<frmRefusedSites>(
        QStringLiteral("frmRefusedSites"),
        [](frmRefusedSites *window) { window->cmdAdd->click(); });
    screen.mnuRefusedSites->trigger();
    QVERIFY(*shown);
    // Saving writes through the writer. No message box means the password opened the list.
    screen.mnuSave->trigger();
    QVERIFY(MsgBox::shown().isEmpty());

    ConfigFile::Handle file(g_list, ConfigFile::Access::Read);
    TestSupport::state().loadSites(file);
    QVERIFY(std::find(TestSupport::state().addresses.begin(), TestSupport::state().addresses.end(),
                      QStringLiteral("farm.example/animals/")) !=
            TestSupport::state().addresses.end());
}

void tst_ChildSession::supervisorModeAdd()
{
    // The key is made from the current supervisor password. Through this path the address lands in
    // the list as given, scheme included.
    const SupervisorKey key(g_password);
    const auto shown = TestSupport::whenShown<frmFavoriteDetails>(
        QStringLiteral("frmFavoriteDetails"),
        [](frmFavoriteDetails *details) { details->cmdOK->click(); });
    AddToFavourites(m_program, QStringLiteral("http://zoo.example/lions/"), QStringLiteral("Zoo"),
                    nullptr, key);
    QVERIFY(*shown);
    QVERIFY(MsgBox::shown().isEmpty());

    ConfigFile::Handle file(g_list, ConfigFile::Access::Read);
    TestSupport::state().loadSites(file);
    QVERIFY(std::find(TestSupport::state().addresses.begin(), TestSupport::state().addresses.end(),
                      QStringLiteral("http://zoo.example/lions/")) !=
            TestSupport::state().addresses.end());
}

void tst_ChildSession::wrongPasswordChangesNothing()
{
    const QByteArray before = listBytes();
    // The wrong password gets exactly one message, and the list's bytes stay the same.
    frmConfigure screen(m_program, nullptr, QStringLiteral("wrong"));
    screen.mnuSave->trigger();
    QCOMPARE(MsgBox::shown().size(), 1);
    QVERIFY2(MsgBox::shown().first().text.contains(
                 QStringLiteral("The supervisor password does not open the list")),
             qPrintable(MsgBox::shown().first().text));
    QCOMPARE(listBytes(), before);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Fewer than three arguments exits with 2, before any test runs.
    if (args.size() < 4) {
        qWarning("usage: child_session <list> <list writer> <supervisor password>");
        return 2;
    }
    g_list = args[1];
    g_writer = args[2];
    g_password = args[3];
    tst_ChildSession test;
    // Only the program name goes to qExec, so the list, writer and password are not taken as test
    // options or function names.
    return QTest::qExec(&test, QStringList{args[0]});
}

#include "child_session.moc"
