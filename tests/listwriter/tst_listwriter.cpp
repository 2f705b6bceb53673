// The list writer serves requests in this process: its checks of the file,
// the password and the request, and what each change writes.
#include "TestSupport.h"

#include "core/ConfigFile.h"
#include "core/ListWriterProtocol.h"
#include "listwriter/ListWriter.h"

#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using ListWriterProtocol::Request;
using Outcome = basBrowser::FreeRecord::Outcome;

// Each test gets a fresh program folder from init. Its list file is made group-writable and has
// the password "secret" in record 1. Requests are served in this process, with pauses and log
// lines captured in fields instead of carried out.
class tst_ListWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests.
    void initTestCase() { TestSupport::isolateFiles(); }
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void lockedListIsRefusedUnchanged();
    void changesWithThePassword_data();
    void changesWithThePassword();
    void firstPasswordOnlyOnce();
    void addsIntoTheFirstFreeRecord();

private:
    // Serves raw request bytes as if the caller ran in the given group. The pause and log hooks
    // only append to m_pauses and m_logged, so a wrong-password delay costs the test no time and
    // can be checked afterwards.
    QByteArray serve(const QByteArray &request, gid_t group);
    // Encodes the request and serves it with this process's effective group, so the group check
    // can fail only when a test passes another id.
    QByteArray serve(const Request &request) { return serve(encode(request), ::getegid()); }
    QByteArray encode(const Request &request) { return ListWriterProtocol::encode(request); }
    // The whole list file, or an empty array if it cannot be opened; used to prove that a refused
    // request left every byte as it was.
    QByteArray bytes() const;
    void setPassword(const QString &password);

    // Owned per test: made in init and dropped in cleanup, so no test sees another's files.
    std::unique_ptr<TestSupport::ProgramFolder> m_folder;
    QString m_list;
    // Milliseconds passed to each pause, in order.
    QList<int> m_pauses;
    // Lines given to the log hook, in order.
    QStringList m_logged;
};

// The group write bit is added because the writer refuses a list its group may not write; the
// "mode" row takes it away again. The password is set only after the folder exists, since it is
// written into record 1 of its list.
void tst_ListWriter::init()
{
    m_folder = std::make_unique<TestSupport::ProgramFolder>();
    m_list = m_folder->configPath();
    QFile::setPermissions(m_list, QFile::permissions(m_list) | QFile::WriteGroup);
    setPassword(QStringLiteral("secret"));
    m_pauses.clear();
    m_logged.clear();
}

void tst_ListWriter::cleanup()
{
    // The lock wait is set to -1 after every test, so the 100 ms wait of the locked-list test is
    // not the one later tests run with.
    ConfigFile::setLockWaitForTesting(-1);
    m_folder.reset();
}

QByteArray tst_ListWriter::serve(const QByteArray &request, gid_t group)
{
    ListWriter::System system;
    system.group = group;
    system.pause = [this](int ms) { m_pauses.append(ms); };
    system.log = [this](const QString &line) { m_logged.append(line); };
    return ListWriter::serve(request, system);
}

QByteArray tst_ListWriter::bytes() const
{
    QFile file(m_list);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads record 1, changes only its password and writes it back, so the record's other fields stay
// as they were.
void tst_ListWriter::setPassword(const QString &password)
{
    ConfigRecord record1 = ConfigFile::readRecord(m_list, 1);
    record1.setPassword(password);
    ConfigFile::writeRecord(m_list, 1, record1);
}

// A change that writes one blank record, described "Changed", at record 2; changesWithThePassword
// reads it back from there.
static ListChange::Change someChange()
{
    ConfigRecord record = ConfigRecord::blank();
    record.setDescription(QStringLiteral("Changed"));
    return ListChange::WriteRecords{2, {record}};
}

// setUp names the case that refusals prepares. answer must start the reply, followed by a newline.
// says must appear somewhere in the reply. pauses tells whether the two-second delay and log line
// are expected.
void tst_ListWriter::refusals_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("pauses");

    // Only the three password rows expect the delay; file and request checks refuse without it.
    QTest::newRow("wrong password") << "" << QByteArray("75 failed")
                                    << "The supervisor password does not open the list" << true;
    QTest::newRow("empty password") << "empty password" << QByteArray("75 failed")
                                    << "The supervisor password does not open the list" << true;
    QTest::newRow("first password when one is set")
        << "first password" << QByteArray("75 failed")
        << "The supervisor password does not open the list" << true;
    QTest::newRow("symbolic link")
        << "link" << QByteArray("75 refused") << "it is a symbolic link" << false;
    QTest::newRow("another group") << "group" << QByteArray("75 refused")
                                   << "does not belong to the list writer's group" << false;
    QTest::newRow("not writable by the group")
        << "mode" << QByteArray("75 refused") << "its group may not write it" << false;
    QTest::newRow("not called config.dat")
        << "name" << QByteArray("75 refused") << "it writes only files called config.dat" << false;
    QTest::newRow("relative path")
        << "relative" << QByteArray("75 refused") << "the path is not absolute" << false;
    QTest::newRow("a folder") << "folder" << QByteArray("52 failed") << "Bad file name" << false;
    QTest::newRow("a pipe") << "fifo" << QByteArray("75 refused") << "it is not an ordinary file"
                            << false;
    QTest::newRow("missing list") << "missing" << QByteArray("53 failed") << "File not found"
                                  << false;
    QTest::newRow("short list") << "short" << QByteArray("321 failed") << "is damaged" << false;
    QTest::newRow("request cut short")
        << "cut" << QByteArray("5 failed") << "it was cut short" << false;
    QTest::newRow("records left over")
        << "extra" << QByteArray("5 failed") << "more bytes follow the change" << false;
    QTest::newRow("a new password too short")
        << "short password" << QByteArray("5 failed") << "3 to 8 characters" << false;
    QTest::newRow("not a request")
        << "garbage" << QByteArray("5 failed") << "does not begin with" << false;
}

void tst_ListWriter::refusals()
{
    QFETCH(QString, setUp);
    QFETCH(QByteArray, answer);
    QFETCH(QString, says);
    QFETCH(bool, pauses);

    // The default password "wrong" fails at the password check. Rows about the file set "secret"
    // so that the password cannot be what refuses them. The relative, folder, missing, cut, extra
    // and garbage rows keep "wrong" yet get their own answers, so those checks come before the
    // password check.
    Request request{m_list, QStringLiteral("wrong"), someChange()};
    gid_t group = ::getegid();
    // For the "name" row this becomes the copy that the request points at.
    QString target = m_list; // the file that must stay as it is
    const QString folder = m_folder->path();
    if (setUp == u"empty password") {
        request.password.clear();
    } else if (setUp == u"first password") {
        request.password.clear();
        request.change = ListChange::SetPassword{QStringLiteral("mine")};
    } else if (setUp == u"link") {
        request.path = folder + QStringLiteral("/link/config.dat");
        QVERIFY(QDir(folder).mkdir(QStringLiteral("link")));
        QVERIFY(QFile::link(m_list, request.path));
        request.password = QStringLiteral("secret");
    } else if (setUp == u"group") {
        // Any id other than the effective group stands for a caller from another group.
        group += 1;
        request.password = QStringLiteral("secret");
    } else if (setUp == u"mode") {
        // Owner read and write plus group read only: the group write bit is gone.
        QFile::setPermissions(m_list, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        request.password = QStringLiteral("secret");
    } else if (setUp == u"name") {
        target = folder + QStringLiteral("/other.dat");
        QVERIFY(QFile::copy(m_list, target));
        request.path = target;
        request.password = QStringLiteral("secret");
    } else if (setUp == u"relative") {
        request.path = QStringLiteral("config.dat");
    } else if (setUp == u"folder") {
        QVERIFY(QDir(folder).mkpath(QStringLiteral("sub/config.dat")));
        request.path = folder + QStringLiteral("/sub/config.dat");
    } else if (setUp == u"fifo") {
        QVERIFY(QDir(folder).mkdir(QStringLiteral("pipe")));
        request.path = folder + QStringLiteral("/pipe/config.dat");
        // mkfifo returns 0 on success; 0664 gives the group write bit, so only the file type can
        // cause the refusal.
        QCOMPARE(::mkfifo(QFile::encodeName(request.path).constData(), 0664), 0);
        request.password = QStringLiteral("secret");
    } else if (setUp == u"missing") {
        request.path = folder + QStringLiteral("/gone/config.dat");
    } else if (setUp == u"short") {
        QFile file(m_list);
        // Truncates the list to 100 bytes while keeping the path, group and mode.
        QVERIFY(file.resize(100));
        request.password = QStringLiteral("secret");
    } else if (setUp == u"short password") {
        request.password = QStringLiteral("secret");
        request.change = ListChange::SetPassword{QStringLiteral("ab")};
    }
    // The request is encoded first; the next three rows then alter the bytes rather than the
    // request.
    QByteArray sent = encode(request);
    if (setUp == u"cut") {
        // Dropping the last byte leaves a change that is one byte short.
        sent.chop(1);
    } else if (setUp == u"extra") {
        // One blank record's bytes after a complete change.
        sent.append(ConfigRecord::blank().toBytes());
    } else if (setUp == u"garbage") {
        // Text that is not a request at all.
        sent = QByteArrayLiteral("GET / HTTP/1.0\n\n\n\n\n");
    }
    // Snapshot of the file that must not change, taken after each setUp and before serving.
    QFile before(target);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray unchanged = before.readAll();
    before.close();

    const QByteArray got = serve(sent, group);

    QVERIFY2(got.startsWith(answer + '\n'), got.constData());
    QVERIFY2(QString::fromUtf8(got).contains(says), got.constData());
    QFile after(target);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), unchanged);
    // A wrong password costs two seconds and a line in the system log.
    QCOMPARE(m_pauses, pauses ? QList<int>{2000} : QList<int>{});
    // Exactly one log line for a wrong password, and it names the list path.
    QCOMPARE(m_logged.size(), pauses ? 1 : 0);
    if (pauses)
        QVERIFY(m_logged.first().contains(m_list));
}

void tst_ListWriter::lockedListIsRefusedUnchanged()
{
    // 100 ms, so the refusal comes quickly while the lock stays held.
    ConfigFile::setLockWaitForTesting(100);
    const QByteArray before = bytes();
    // Locks of another opening of the file hold against this one too.
    ConfigFile::Handle other(m_list, ConfigFile::Access::ReadWrite);
    // Lives until the end of the test, so the lock is held all through serve.
    const ConfigFile::RangeLock held(other, 1, 1, ConfigFile::LockMode::Exclusive);

    const QByteArray got = serve({m_list, QStringLiteral("secret"), someChange()});

    // Even with the right password the locked list is refused and keeps every byte.
    QVERIFY2(got.startsWith("70 failed\n"), got.constData());
    QVERIFY(QString::fromUtf8(got).contains(QStringLiteral("is in use by another program")));
    QCOMPARE(bytes(), before);
}

void tst_ListWriter::changesWithThePassword_data()
{
    QTest::addColumn<QString>("typed");
    // As the password dialogs compare: blanks around it do not count.
    QTest::newRow("as stored") << QStringLiteral("secret");
    // The stored password with a blank on each side must open the list too.
    QTest::newRow("with blanks") << QStringLiteral(" secret ");
}

void tst_ListWriter::changesWithThePassword()
{
    QFETCH(QString, typed);
    SettingsFlags flags;
    flags.passwordToExit = 1;
    flags.subdomainRestriction = 1;

    // Both changes answer "0 written 0".
    QCOMPARE(serve({m_list, typed, someChange()}), QByteArray("0 written 0\n"));
    QCOMPARE(serve({m_list, typed, ListChange::SetFlags{flags}}), QByteArray("0 written 0\n"));

    QCOMPARE(ConfigFile::readRecord(m_list, 2).description(), QStringLiteral("Changed"));
    const ConfigRecord record1 = ConfigFile::readRecord(m_list, 1);
    QCOMPARE(record1.bytPasswordToExit, quint8(1));
    QCOMPARE(record1.bytSubdomainRestriction, quint8(1));
    // SetFlags writes the flags given: the two set to 1, and one left at its default 0.
    QCOMPARE(record1.bytDisableDesktop, quint8(0));
    // Setting the flags keeps the password in record 1.
    QCOMPARE(record1.password(), QStringLiteral("secret"));

    QCOMPARE(serve({m_list, typed, ListChange::SetPassword{QStringLiteral("newer")}}),
             QByteArray("0 written 0\n"));
    QCOMPARE(ConfigFile::readRecord(m_list, 1).password(), QStringLiteral("newer"));
    // Neither form of the password cost a delay.
    QVERIFY(m_pauses.isEmpty());
}

void tst_ListWriter::firstPasswordOnlyOnce()
{
    // An empty password stands for a list that has none.
    setPassword(QString());
    const QByteArray fresh = bytes();
    // Without a password only the first one may be set, whatever was typed.
    const QByteArray refused = serve({m_list, QString(), someChange()});
    QVERIFY2(refused.startsWith("75 failed\n"), refused.constData());
    QVERIFY(QString::fromUtf8(refused).contains(QStringLiteral("only the first password")));
    // The refused change wrote nothing.
    QCOMPARE(bytes(), fresh);

    QCOMPARE(serve({m_list, QString(), ListChange::SetPassword{QStringLiteral("first")}}),
             QByteArray("0 written 0\n"));
    QCOMPARE(ConfigFile::readRecord(m_list, 1).password(), QStringLiteral("first"));
    const QByteArray set = bytes();

    // Once set, it takes the password to change it.
    const QByteArray again =
        serve({m_list, QString(), ListChange::SetPassword{QStringLiteral("second")}});
    QVERIFY2(again.startsWith("75 failed\n"), again.constData());
    // The second SetPassword without the password changed nothing.
    QCOMPARE(bytes(), set);
}

void tst_ListWriter::addsIntoTheFirstFreeRecord()
{
    ConfigRecord favourite = ConfigRecord::blank();
    favourite.setSiteAddress(QStringLiteral("http://new.example/"));
    favourite.setDescription(QStringLiteral("New"));
    // Site records 1 to SiteRecordLimit, read into a list indexed from 0.
    const QList<ConfigRecord> before = ConfigFile::Handle(m_list, ConfigFile::Access::Read)
                                           .readRange(1, ConfigFile::SiteRecordLimit);
    int firstFree = 0;
    // Finds the first record whose address is blank after trimming. If records 1 to 3 have
    // addresses and record 4 is blank, firstFree ends at 3 and expected is 4, since records count
    // from 1.
    while (!before[firstFree].siteAddress().trimmed().isEmpty())
        ++firstFree;
    const int expected = firstFree + 1;

    const Request add{m_list, QStringLiteral("secret"), ListChange::AddSite{favourite}};
    QCOMPARE(serve(add), "0 written " + QByteArray::number(expected) + '\n');
    QCOMPARE(ConfigFile::readRecord(m_list, expected).siteAddress(),
             QStringLiteral("http://new.example/"));
    const QByteArray added = bytes();
    // The same site added again is answered "duplicate" with the record that already holds it, and
    // the file stays byte for byte.
    QCOMPARE(serve(add), "0 duplicate " + QByteArray::number(expected) + '\n');
    QCOMPARE(bytes(), added);
}

QTEST_GUILESS_MAIN(tst_ListWriter)
#include "tst_listwriter.moc"
