// The package's shell code run on its own: the check of the supervisor's
// account (against a passwd database and a login.defs of the test's own) and
// what the session script lets through to the program.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class tst_PackagingScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void supervisorAccount_data();
    void supervisorAccount();
    void maintainerScriptsCheckTheAccount_data();
    void maintainerScriptsCheckTheAccount();
    void sessionEnvironment_data();
    void sessionEnvironment();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

const QString kSource = QStringLiteral(WENDORA_SOURCE_DIR);
const QString kDebian = QStringLiteral(WENDORA_DEBIAN_DIR);

// The accounts the stand-in getent knows.
const QByteArray kPasswd = "root:x:0:0:root:/root:/bin/bash\n"
                           "daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n"
                           "lightdm:x:108:115:Light Display Manager:/var/lib/lightdm:/bin/false\n"
                           "carol:x:999:999::/home/carol:/bin/bash\n"
                           "alice:x:1000:1000::/home/alice:/bin/bash\n"
                           "bob:x:60001:60001::/home/bob:/bin/bash\n"
                           "nobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/nologin\n";

// A failing QVERIFY here marks the current test failed but returns only from this helper, so the
// caller goes on.
void writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    if (executable)
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

// Runs the shell code with the stand-ins of `bin` first on the PATH; the exit
// code, or -1 when it did not run.
int runShell(const QString &code, const QStringList &args, const QString &bin,
             QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
{
    environment.insert(QStringLiteral("PATH"),
                       bin + u':' + environment.value(QStringLiteral("PATH")));
    QProcess shell;
    shell.setProcessEnvironment(environment);
    shell.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // With sh -c, the first argument after the code becomes $0 and the rest $1, $2 and so on. For
    // example, {script, "alice", defs} gives $0 the script, $1 "alice" and $2 defs.
    shell.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), code} + args);
    // A timeout after 30 seconds or a crash gives -1, which matches none of the codes the tests
    // expect.
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit)
        return -1;
    return shell.exitCode();
}

} // namespace

void tst_PackagingScripts::init()
{
    // Each test function gets a fresh directory, so a login.defs written for one row is gone
    // before the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("bin")));
    writeFile(m_dir->filePath(QStringLiteral("passwd")), kPasswd);
    // getent passwd [--] KEY: the entry of that name or that user id.
    writeFile(
        m_dir->filePath(QStringLiteral("bin/getent")),
        "#!/bin/sh\n"
        "[ \"$1\" = passwd ] || exit 2\nshift\n"
        "case $1 in --) shift ;; -*) cat \"" +
            QFile::encodeName(m_dir->filePath(QStringLiteral("passwd"))) +
            "\"; exit 0 ;; esac\n"
            "awk -F: -v k=\"$1\" '$1 == k || $3 == k { print; found = 1 } END { exit !found }' "
            "\"" +
            QFile::encodeName(m_dir->filePath(QStringLiteral("passwd"))) + "\"\n",
        true);
}

void tst_PackagingScripts::supervisorAccount_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("loginDefs"); // empty: no such file
    QTest::addColumn<bool>("accepted");

    // Tabs and a comment line, in the layout of a real login.defs.
    const QByteArray debian = "# the system's\nUID_MIN\t\t\t 1000\nUID_MAX\t\t\t60000\n";
    QTest::newRow("a person's account") << "alice" << debian << true;
    QTest::newRow("no login.defs: 1000 to 60000") << "alice" << QByteArray() << true;
    QTest::newRow("root") << "root" << debian << false;
    QTest::newRow("daemon") << "daemon" << debian << false;
    QTest::newRow("nobody") << "nobody" << debian << false;
    QTest::newRow("the display manager's") << "lightdm" << debian << false;
    QTest::newRow("user id 0") << "0" << debian << false;
    QTest::newRow("user id 65534") << "65534" << debian << false;
    QTest::newRow("a person's user id") << "1000" << debian << false;
    QTest::newRow("-i lists every account") << "-i" << debian << false;
    QTest::newRow("--help") << "--help" << debian << false;
    QTest::newRow("unknown") << "mallory" << debian << false;
    QTest::newRow("empty") << "" << debian << false;
    QTest::newRow("a blank inside") << "alice bob" << debian << false;
    QTest::newRow("a colon inside") << "alice:x" << debian << false;
    // carol's user id is 999 and bob's is 60001, just outside 1000 to 60000. The two rows after
    // these move the bounds to take them in.
    QTest::newRow("below UID_MIN") << "carol" << debian << false;
    QTest::newRow("above UID_MAX") << "bob" << debian << false;
    QTest::newRow("UID_MIN of this system") << "carol" << QByteArray("UID_MIN 500\n") << true;
    QTest::newRow("UID_MAX of this system") << "bob" << QByteArray("UID_MAX 65000\n") << true;
    // The commented line has to be ignored: UID_MIN 1000 applies, and carol at 999 is turned down.
    QTest::newRow("a commented-out setting")
        << "carol" << QByteArray("#UID_MIN 500\nUID_MIN 1000\n") << false;
}

void tst_PackagingScripts::supervisorAccount()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, loginDefs);
    QFETCH(bool, accepted);
    const QString defs = m_dir->filePath(QStringLiteral("login.defs"));
    // For an empty column no file is written, but its path is still passed, so the script finds no
    // file there.
    if (!loginDefs.isEmpty())
        writeFile(defs, loginDefs);
    // The code sources the script given as $0 and calls the function with the answer and the
    // login.defs path. Exit 0 means accepted and 1 refused.
    const int code =
        runShell(QStringLiteral(". \"$0\" && is_supervisor_account \"$1\" \"$2\""),
                 {kSource + QStringLiteral("/packaging/supervisor-account.sh"), answer, defs},
                 m_dir->filePath(QStringLiteral("bin")));
    QCOMPARE(code, accepted ? 0 : 1);
}

// The maintainer scripts as the package holds them carry the same check.
void tst_PackagingScripts::maintainerScriptsCheckTheAccount_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("config") << "config";
    QTest::newRow("postinst") << "postinst";
}

void tst_PackagingScripts::maintainerScriptsCheckTheAccount()
{
    QFETCH(QString, script);
    QFile file(kDebian + u'/' + script);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray text = file.readAll();
    // The function has to be present and the placeholder filled in. Then sh -n parses the script
    // without running it.
    QVERIFY(text.contains("is_supervisor_account() {"));
    QVERIFY(!text.contains("@supervisor_account_check@"));
    QCOMPARE(runShell(QStringLiteral("sh -n \"$0\""), {file.fileName()},
                      m_dir->filePath(QStringLiteral("bin"))),
             0);
}

void tst_PackagingScripts::sessionEnvironment_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    // What the program gets; empty: the variable is not set.
    QTest::addColumn<QString>("passed");

    // Each row is made for both sessions, named with the session first, for example "x11 HOME".
    for (const QString &session : {QStringLiteral("x11"), QStringLiteral("wayland")}) {
        // Returns the new row, so the remaining columns can be chained onto it.
        const auto row = [&session](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(session + u' ' + QLatin1String(name))) << session;
        };
        row("LD_PRELOAD") << "LD_PRELOAD"
                          << "/nonexistent/libspy.so"
                          << "";
        row("LD_LIBRARY_PATH") << "LD_LIBRARY_PATH"
                               << "/tmp/libs"
                               << "";
        row("QT_PLUGIN_PATH") << "QT_PLUGIN_PATH"
                              << "/tmp/plugins"
                              << "";
        row("QT_QPA_PLATFORM_PLUGIN_PATH") << "QT_QPA_PLATFORM_PLUGIN_PATH"
                                           << "/tmp/platforms"
                                           << "";
        row("QT_QPA_PLATFORMTHEME") << "QT_QPA_PLATFORMTHEME"
                                    << "gtk3"
                                    << "";
        row("QTWEBENGINE_CHROMIUM_FLAGS") << "QTWEBENGINE_CHROMIUM_FLAGS"
                                          << "--remote-debugging-port=9222"
                                          << "";
        row("QTWEBENGINE_REMOTE_DEBUGGING") << "QTWEBENGINE_REMOTE_DEBUGGING"
                                            << "9222"
                                            << "";
        row("QTWEBENGINE_PROCESS_PATH") << "QTWEBENGINE_PROCESS_PATH"
                                        << "/tmp/QtWebEngineProcess"
                                        << "";
        // Of these variables, only QTWEBENGINE_DISABLE_SANDBOX and HOME reach the program
        // unchanged. The rest must arrive unset.
        row("QTWEBENGINE_DISABLE_SANDBOX") << "QTWEBENGINE_DISABLE_SANDBOX"
                                           << "1"
                                           << "1";
        row("HOME") << "HOME"
                    << "/home/child"
                    << "/home/child";
    }
    // The script sets QT_QPA_PLATFORM itself, whatever the caller passed: xcb for x11 and
    // "wayland;xcb" for wayland.
    QTest::newRow("x11 QT_QPA_PLATFORM") << "x11"
                                         << "QT_QPA_PLATFORM"
                                         << "offscreen"
                                         << "xcb";
    QTest::newRow("wayland QT_QPA_PLATFORM") << "wayland"
                                             << "QT_QPA_PLATFORM"
                                             << "offscreen"
                                             << "wayland;xcb";
}

void tst_PackagingScripts::sessionEnvironment()
{
    QFETCH(QString, session);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, passed);

    // The session script in a program folder whose program writes down its
    // environment, and a cage that runs what follows "--".
    const QString folder = m_dir->filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(folder));
    const QString script = folder + QStringLiteral("/wendora-session");
    QVERIFY(QFile::copy(kSource + QStringLiteral("/packaging/session/wendora-session"), script));
    const QString seen = m_dir->filePath(QStringLiteral("environment"));
    writeFile(folder + QStringLiteral("/WendoraExplorer"),
              "#!/bin/sh\nenv > \"" + QFile::encodeName(seen) + "\"\n", true);
    writeFile(m_dir->filePath(QStringLiteral("bin/cage")),
              "#!/bin/sh\nwhile [ \"$1\" != -- ]; do shift; done\nshift\nexec \"$@\"\n", true);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only this one variable is added to the test's own environment for the script.
    environment.insert(variable, value);
    QCOMPARE(runShell(QStringLiteral("sh \"$0\" \"$1\""), {script, session},
                      m_dir->filePath(QStringLiteral("bin")), environment),
             0);

    QFile file(seen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString got;
    // A line matches only on "NAME=", so for QT_QPA_PLATFORM the line "QT_QPA_PLATFORMTHEME=gtk3"
    // is skipped. When no line matches, got stays empty, which is how an unset variable is
    // compared.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(variable.toUtf8() + '='))
            got = QString::fromUtf8(line.mid(variable.size() + 1));
    }
    QCOMPARE(got, passed);
}

// The test runs shell code only, so it needs no display.
QTEST_GUILESS_MAIN(tst_PackagingScripts)
#include "tst_packagingscripts.moc"
