/*
 * Tests the Help commands, which start the viewer, replace a running one, report a viewer that
 * cannot start, build paths for a program in the root folder, and open the maker's web page. Most
 * tests make a ProgramFolder under a subfolder with blanks in its name and put a shell script
 * there as Help.exe. The script appends its argument count, its arguments and its process id to
 * files beside it. The tests read those files back with QTRY, because the viewer runs as a
 * separate process. cleanup resets the state, the seams, the message log and the session variable
 * after every test.
 */
#include "WindowTests.h"

#include "core/AppError.h"
#include "core/ProgramInfo.h"
#include "core/basBrowser.h"
#include "help/HelpLauncher.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>

#include <signal.h>

// The Help commands start Help.exe from the program folder with the page address
// as the one argument. A fake viewer script records what it was given.
class tst_HelpLauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void eachHelpCommandStartsTheViewerWithItsPage_data();
    void eachHelpCommandStartsTheViewerWithItsPage();
    void aSecondHelpReplacesTheFirst();
    void aViewerThatCannotStartIsReportedWithTheTag_data();
    void aViewerThatCannotStartIsReportedWithTheTag();
    void aProgramInTheRootFolderGetsNoDoubleSeparator();
    void makerHomePageOpensInTheUsersBrowser_data();
    void makerHomePageOpensInTheUsersBrowser();
};

namespace {

// The blank in the folder name is what shows that the page address reaches the viewer as one
// argument and is not split.
const QString kProgramSubfolder = QStringLiteral("Program Files/Wendora Explorer");

QString callsFile(const TestSupport::ProgramFolder &folder)
{
    return folder.path() + QStringLiteral("/viewer-calls.txt");
}

// A stand-in for Help.exe that appends "argc=N" and one "arg=..." line per
// argument, and its process id to viewer-pids.txt; one that stays open runs
// on as a viewer does, until it is ended.
void installFakeViewer(const TestSupport::ProgramFolder &folder, bool staysOpen = false)
{
    QFile script(folder.path() + QStringLiteral("/Help.exe"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each run appends one argc line, one arg line per argument and the shell's pid ($$). Because
    // both files are appended to, a second run adds to the first run's lines instead of replacing
    // them.
    script.write(
        "#!/bin/sh\n"
        "out=\"$(dirname \"$0\")/viewer-calls.txt\"\n"
        "{ printf 'argc=%s\\n' \"$#\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; }"
        " >> \"$out\"\n"
        "echo $$ >> \"$(dirname \"$0\")/viewer-pids.txt\"\n");
    // exec replaces the shell with sleep under the same pid, so the recorded pid belongs to the
    // process that keeps running for up to 60 seconds.
    if (staysOpen)
        script.write("exec sleep 60\n");
    script.close();
    // Without the owner's execute bit, the start would fail as in the "not a program" case.
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
}

QList<qint64> viewerPids(const TestSupport::ProgramFolder &folder)
{
    QFile file(folder.path() + QStringLiteral("/viewer-pids.txt"));
    QList<qint64> pids;
    if (file.open(QIODevice::ReadOnly)) {
        // Blank lines are skipped, such as the one after the final newline, so each recorded pid
        // counts once.
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                pids.append(line.toLongLong());
        }
    }
    return pids;
}

bool isRunning(qint64 pid)
{
    // Signal 0 sends nothing and only checks that the process exists and may be signalled, so a
    // return of 0 means it is still there.
    return ::kill(pid_t(pid), 0) == 0;
}

QStringList recordedCalls(const TestSupport::ProgramFolder &folder)
{
    QFile file(callsFile(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the trailing newline. Two lines written therefore
    // give a list of exactly two.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

void tst_HelpLauncher::initTestCase()
{
    TestSupport::isolate();
}

void tst_HelpLauncher::cleanup()
{
    TestSupport::resetState();
    TestSupport::resetSeams();
    MsgBox::clearShown();
    qunsetenv("WENDORA_SESSION");
}

void tst_HelpLauncher::eachHelpCommandStartsTheViewerWithItsPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("routine");
    QTest::newRow("frmLogin") << "WendoraHelp11.htm"
                              << "frmLogin.cmdHelp_Click";
    QTest::newRow("frmConfigure") << "WendoraHelp12.htm"
                                  << "frmConfigure.mnuHelp_Click";
    QTest::newRow("frmSupervisorMode") << "WendoraHelp13.htm"
                                       << "frmSupervisorMode.cmdHelp_Click";
    QTest::newRow("frmSetPassword") << "WendoraHelp14.htm"
                                    << "frmSetPassword.cmdHelp_Click";
    QTest::newRow("frmAdvancedOptions") << "WendoraHelp15.htm"
                                        << "frmAdvancedOptions.cmdHelp_Click";
    QTest::newRow("frmRefusedSites") << "WendoraHelp16.htm"
                                     << "frmRefusedSites.cmdHelp_Click";
    QTest::newRow("frmTimeLimits") << "WendoraHelp17.htm"
                                   << "frmTimeLimits.cmdHelp_Click";
    QTest::newRow("frmPreSplash") << "WendoraHelp19.htm"
                                  << "frmPreSplash.cmdHelp_Click";
}

void tst_HelpLauncher::eachHelpCommandStartsTheViewerWithItsPage()
{
    QFETCH(QString, page);
    QFETCH(QString, routine);
    TestSupport::ReportSpy reports;
    TestSupport::ProgramFolder folder(false, kProgramSubfolder);
    installFakeViewer(folder);

    // The routine name is the tag that would go into an error report. This test expects no report
    // at all.
    QVERIFY(Help::ShowHelpPage(page, routine.toLatin1().constData()));

    const QString address =
        QStringLiteral("file://") + folder.path() + QStringLiteral("/html/") + page;
    // One argument, blanks of the folder and all, exactly as built.
    QTRY_COMPARE(recordedCalls(folder),
                 QStringList({QStringLiteral("argc=1"), QStringLiteral("arg=") + address}));
    // The address must point at a page that really exists in the folder's html directory.
    QVERIFY2(QFileInfo(folder.path() + QStringLiteral("/html/") + page).isFile(),
             "the page is installed");
    QVERIFY(reports.reports.isEmpty());
}

// The program never runs more than one viewer of its own: the second Help
// ends the first viewer, still open, and starts one with its own page.
void tst_HelpLauncher::aSecondHelpReplacesTheFirst()
{
    TestSupport::ProgramFolder folder(false, kProgramSubfolder);
    installFakeViewer(folder, true);

    QVERIFY(Help::ShowHelpPage(QStringLiteral("WendoraHelp11.htm"), "frmLogin.cmdHelp_Click"));
    // Waits for the first viewer to write its pid before the second Help is asked for. Otherwise
    // the second start could race the first.
    QTRY_COMPARE(viewerPids(folder).size(), 1);
    const qint64 first = viewerPids(folder)[0];
    QVERIFY(isRunning(first));

    QVERIFY(
        Help::ShowHelpPage(QStringLiteral("WendoraHelp14.htm"), "frmSetPassword.cmdHelp_Click"));
    QTRY_COMPARE(viewerPids(folder).size(), 2);
    // The first viewer has ended and only the newest one runs. The last recorded argument is the
    // second page.
    QVERIFY(!isRunning(first));
    QVERIFY(isRunning(viewerPids(folder)[1]));
    QVERIFY(recordedCalls(folder).constLast().endsWith(QStringLiteral("/WendoraHelp14.htm")));
}

void tst_HelpLauncher::aViewerThatCannotStartIsReportedWithTheTag_data()
{
    QTest::addColumn<bool>("viewerPresent");
    QTest::addColumn<int>("number");
    // A missing Help.exe and a file that is present but not executable lead to different error
    // numbers.
    QTest::newRow("missing") << false << int(ErrorNumber::FileNotFound);
    QTest::newRow("not a program") << true << int(ErrorNumber::PathFileAccess);
}

void tst_HelpLauncher::aViewerThatCannotStartIsReportedWithTheTag()
{
    QFETCH(bool, viewerPresent);
    QFETCH(int, number);
    TestSupport::ReportSpy reports;
    TestSupport::ProgramFolder folder(false, kProgramSubfolder);
    if (viewerPresent) {
        // Written without execute permission, so the start is tried and refused.
        QFile notAProgram(folder.path() + QStringLiteral("/Help.exe"));
        QVERIFY(notAProgram.open(QIODevice::WriteOnly));
        notAProgram.write("plain text, not executable\n");
    }

    // Records each program start that is tried, so the test can see the address that was passed
    // even though the viewer never ran.
    const auto starts = TestSupport::recordProgramStarts();
    QVERIFY(!Help::ShowHelpPage(QStringLiteral("WendoraHelp15.htm"),
                                "frmAdvancedOptions.cmdHelp_Click"));

    // Exactly one report is raised. It carries the calling routine's tag, the error number for the
    // case and the full viewer path in its text.
    QCOMPARE(reports.reports.size(), 1);
    QCOMPARE(reports.reports.first().routine(), QStringLiteral("frmAdvancedOptions.cmdHelp_Click"));
    QCOMPARE(reports.reports.first().number(), number);
    QVERIFY(reports.reports.first().lines.join(u'\n').contains(folder.path() +
                                                               QStringLiteral("/Help.exe")));
    // The start was tried with the page's address.
    QCOMPARE(starts->size(), 1);
    QVERIFY(starts->first().first().endsWith(QStringLiteral("/html/WendoraHelp15.htm")));
}

void tst_HelpLauncher::aProgramInTheRootFolderGetsNoDoubleSeparator()
{
    ProgramInfo::setFolderForTesting(QStringLiteral("/"));
    // The scope guard restores the folder even when a QCOMPARE below returns early.
    const auto restoreFolder = qScopeGuard([] { ProgramInfo::setFolderForTesting(QString()); });
    const QString address = Help::HelpPageAddress(QStringLiteral("WendoraHelp11.htm"));
    const QString viewer = Help::HelpViewerPath();

    // With the folder "/", the address has exactly three slashes and the viewer path one, with no
    // "//" where the separator is added.
    QCOMPARE(address, QStringLiteral("file:///html/WendoraHelp11.htm"));
    QCOMPARE(viewer, QStringLiteral("/Help.exe"));
}

void tst_HelpLauncher::makerHomePageOpensInTheUsersBrowser_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<bool>("opened");
    QTest::newRow("a desktop") << QByteArray() << true;
    // The child's own session: a browser started there would stay after Setup.
    QTest::newRow("the child's session") << QByteArray("kiosk") << false;
}

void tst_HelpLauncher::makerHomePageOpensInTheUsersBrowser()
{
    QFETCH(QByteArray, session);
    QFETCH(bool, opened);
    // WENDORA_SESSION is set only for the kiosk row. cleanup unsets it again.
    if (!session.isEmpty())
        qputenv("WENDORA_SESSION", session);
    TestSupport::ReportSpy reports;
    QList<QUrl> openedUrls;
    // The desktop's answer is not looked at: a browser that fails shows no message.
    Launcher::setOpenWebAddressForTesting([&](const QUrl &url) {
        openedUrls.append(url);
        return false;
    });

    Help::ShowMakerHomePage("frmConfigure.mnuWeb_Click");

    const QUrl page(QStringLiteral("http://www.brandivar.com/"));
    QCOMPARE(openedUrls, opened ? QList<QUrl>{page} : QList<QUrl>{});
    const QList<MsgBox::Shown> shown = MsgBox::shown();
    // In the child's session nothing is opened and exactly one message gives the address instead.
    // On a desktop, the page opens once and no message appears.
    QCOMPARE(shown.size(), opened ? 0 : 1);
    if (!opened)
        QVERIFY(shown.first().text.startsWith(
            QStringLiteral("Brandivar's web site is at http://www.brandivar.com/.")));
    QVERIFY(reports.reports.isEmpty());
}

QTEST_MAIN(tst_HelpLauncher)
#include "tst_helplauncher.moc"
