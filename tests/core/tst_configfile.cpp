/*
 * Tests ConfigFile, the store of fixed 302-byte records behind the site list, where record 1 holds
 * the settings and supervisor password and each later record one site slot, up to record 199.
 * Records are reached by number through Handle, the static readRecord and writeRecord helpers,
 * NewFile, which replaces a file only on commit, and RangeLock, which holds a byte-range lock over
 * a run of records. FailDevice, failureOf, lockSeenOn and contentsOf support the checks, and tests
 * that need a second program start CONFIGFILE_CHILD. cleanup resets the lock-failure, lock-wait
 * and wait-step hooks so each test starts with real locking and the default wait.
 */
#include "TestSupport.h"
#include "configfile_versions.h"

#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/DefaultSites.h"
#include "core/TextCodec.h"
#include "core/basBrowser.h"

#include <QBuffer>
#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// A device that fails every read or write after the first `budget` bytes.
class FailDevice : public QBuffer
{
public:
    // budget is an absolute byte offset into the buffer, not a count of bytes still allowed.
    FailDevice(QByteArray *data, qint64 budget) : QBuffer(data), m_budget(budget) {}

protected:
    // Fails when the requested span would end past the budget, even if part of it fits: with the
    // budget of 400 in failingDevice, record 1 (bytes 0 to 301) reads, record 2 (302 to 603)
    // fails.
    qint64 readData(char *out, qint64 max) override
    {
        if (pos() + max > m_budget)
            return -1;
        return QBuffer::readData(out, max);
    }
    // The same rule for writes: writing record 3, which starts at byte 604, fails in that test.
    qint64 writeData(const char *in, qint64 len) override
    {
        if (pos() + len > m_budget)
            return -1;
        return QBuffer::writeData(in, len);
    }

private:
    qint64 m_budget;
};

// The failure that body throws; number 0 when it throws none.
template <class Body> static AppError failureOf(Body &&body)
{
    // Catches only AppError; any other exception leaves failureOf, and a normal return yields the
    // number-0 error built below.
    try {
        body();
    } catch (const AppError &e) {
        return e;
    }
    return AppError(0, QString());
}

// The lock that another opening of the file meets on record n: F_UNLCK for none,
// F_RDLCK or F_WRLCK, -1 when it cannot be asked.
static int lockSeenOn(const QString &path, int n)
{
    // A separate open gives a separate open file description, so the probe also meets locks held
    // through the test's own handle.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    if (fd < 0)
        return -1;
    struct flock probe = {};
    // Asking with F_WRLCK conflicts with any lock, so fcntl reports the lock it meets, or sets
    // l_type to F_UNLCK when there is none; record n covers 302 bytes from (n - 1) × 302, so
    // record 3 starts at 604.
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = qint64(n - 1) * ConfigRecord::Size;
    probe.l_len = ConfigRecord::Size;
    // F_OFD_GETLK only queries: the probe takes no lock, and the descriptor is closed before
    // returning.
    const int result = fcntl(fd, F_OFD_GETLK, &probe);
    ::close(fd);
    return result == 0 ? probe.l_type : -1;
}

static QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, so comparing with a saved copy also
    // catches a file that disappeared.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class tst_ConfigFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateFiles(); }
    void init() { TestSupport::resetState(); }
    void cleanup()
    {
        // Turns off the injected lock failures, restores the default lock wait with -1 and removes
        // the wait step, whose lambda captures locals of the test that set it.
        ConfigFile::failLocksForTesting(0, 0);
        ConfigFile::setLockWaitForTesting(-1);
        ConfigFile::setLockWaitStep(nullptr);
    }
    void freshFileHeader();
    void freshFileSites();
    void freshFileEmptySlots();
    void shortFileReadsAsEmptySlots();
    void writingOneRecordLeavesTheRest();
    void writingPastTheEndFillsWithEmptySlots();
    void failingDevice();
    void openFailures_data();
    void openFailures();
    void damagedHeader_data();
    void damagedHeader();
    void newFileReplacesOnlyWhenComplete();
    void crashWhileCreating_data();
    void crashWhileCreating();
    void rangeLockHeldToItsEnd_data();
    void rangeLockHeldToItsEnd();
    void lockMisuseIsRefused();
    void refusedLocksLeaveTheFileUsable_data();
    void refusedLocksLeaveTheFileUsable();
    void noTornRecordBetweenTwoPrograms();
    void lockHeldByAnotherProgram_data();
    void lockHeldByAnotherProgram();
    void lockReleasedWhileWaitingIsTaken();
};

void tst_ConfigFile::freshFileHeader()
{
    TestSupport::ProgramFolder folder;
    QFile file(folder.configPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    // 199 records of 302 bytes.
    QCOMPARE(all.size(), 60098);

    const QByteArray r1 = all.left(302);
    QCOMPARE(r1.left(5), QByteArray("\x00\x01\x01\x01\x00", 5));
    // A fresh list matches whole site names: the first byte of reserved run 2.
    QCOMPARE(r1.mid(5, 8), QByteArray("\x01\0\0\0\0\0\0\0", 8));
    // Bytes 13 to 20 hold the password as eight spaces when none is set, which reads back as an
    // empty password.
    QCOMPARE(r1.mid(13, 8), QByteArray(8, ' '));
    QCOMPARE(r1.mid(21, 40), QByteArray(40, ' '));
    QCOMPARE(r1.mid(61, 8), QByteArray(8, ' '));
    QCOMPARE(r1.mid(259, 3), QByteArray(3, '\0'));
    QCOMPARE(r1.mid(262, 40), QByteArray(40, ' '));

    // Record 1 also carries the Home site in its site fields.
    const ConfigRecord home = ConfigRecord::fromBytes(r1);
    QCOMPARE(home.description(), QStringLiteral("Home"));
    QCOMPARE(home.siteAddress(), QStringLiteral("WendoraHelpIntro.htm"));
    QCOMPARE(home.imageFile(), QStringLiteral("Default0.gif"));
    QCOMPARE(home.password(), QString());
    QVERIFY(TestSupport::state().settings.password.isEmpty());
}

void tst_ConfigFile::freshFileSites()
{
    TestSupport::ProgramFolder folder;
    QSet<QString> addresses;
    for (int n = 2; n <= 11; ++n) {
        const ConfigRecord r = ConfigFile::readRecord(folder.configPath(), n);
        // Record n holds default site n - 2 and image Default(n - 1).gif, and that image must
        // exist in the program folder.
        const DefaultSite &site = kDefaultSites[std::size_t(n - 2)];
        QCOMPARE(r.description(), QString::fromLatin1(site.description));
        QVERIFY(r.description().size() <= 30);
        QCOMPARE(r.siteAddress(), QString::fromLatin1(site.address));
        QVERIFY(r.siteAddress().startsWith(QStringLiteral("http://")));
        QVERIFY(r.siteAddress().size() <= 80);
        QCOMPARE(r.imageFile(), QStringLiteral("Default%1.gif").arg(n - 1));
        QVERIFY(QFile::exists(folder.path() + QStringLiteral("/images/") + r.imageFile()));
        // Every record carries the same header bytes as record 1.
        QCOMPARE(r.toBytes().left(69),
                 ConfigFile::readRecord(folder.configPath(), 1).toBytes().left(69));
        addresses.insert(r.siteAddress());
    }
    // Ten distinct addresses: no default site is listed twice.
    QCOMPARE(addresses.size(), 10);
}

void tst_ConfigFile::freshFileEmptySlots()
{
    TestSupport::ProgramFolder folder;
    // One handle serves all 188 reads; each empty slot keeps record 1's first 69 bytes and has its
    // 190 bytes of site text blank.
    ConfigFile::Handle file(folder.configPath(), ConfigFile::Access::Read);
    const QByteArray header = file.read(1).toBytes().left(69);
    for (int n = 12; n <= 199; ++n) {
        const QByteArray bytes = file.read(n).toBytes();
        QCOMPARE(bytes.left(69), header);
        QCOMPARE(bytes.mid(69, 190), QByteArray(190, ' '));
    }
}

void tst_ConfigFile::shortFileReadsAsEmptySlots()
{
    ConfigRecord site = ConfigRecord::blank();
    site.setDescription(QStringLiteral("Only"));
    // 402 bytes: a whole record and the first 100 bytes of a second.
    QByteArray data = site.toBytes() + site.toBytes().left(100);
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(ConfigFile::readRecord(buffer, 1).description(), QStringLiteral("Only"));
    // The second record stops inside its address: the rest reads as empty.
    QCOMPARE(ConfigFile::readRecord(buffer, 2).description(), QString());
    // Record 199 lies wholly past the end and reads as a blank record, not an error.
    QCOMPARE(ConfigFile::readRecord(buffer, 199).toBytes(), ConfigRecord::blank().toBytes());
}

void tst_ConfigFile::writingOneRecordLeavesTheRest()
{
    TestSupport::ProgramFolder folder;
    QFile file(folder.configPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // Record 5 spans bytes 1208 to 1509; the checks below compare everything before and after that
    // span.
    ConfigRecord changed = ConfigFile::readRecord(folder.configPath(), 5);
    changed.setDescription(QStringLiteral("Changed"));
    ConfigFile::writeRecord(folder.configPath(), 5, changed);

    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(4 * 302), before.left(4 * 302));
    QCOMPARE(after.mid(5 * 302), before.mid(5 * 302));
    QCOMPARE(ConfigFile::readRecord(folder.configPath(), 5).description(),
             QStringLiteral("Changed"));
}

void tst_ConfigFile::writingPastTheEndFillsWithEmptySlots()
{
    ConfigRecord site = ConfigRecord::blank();
    site.setDescription(QStringLiteral("Far"));
    QByteArray data = site.toBytes().left(140); // a record cut short in its address
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadWrite));
    // Writing record 4 pads from byte 140 up to byte 906, where record 4 begins, and the buffer
    // then ends at 1208.
    ConfigFile::writeRecord(buffer, 4, site);
    QCOMPARE(data.size(), 4 * 302);
    // The kept bytes of record 1 are unchanged, yet it reads with no description, and record 2 is
    // a blank record.
    QCOMPARE(ConfigFile::readRecord(buffer, 1).toBytes().left(140), site.toBytes().left(140));
    QCOMPARE(ConfigFile::readRecord(buffer, 1).description(), QString());
    QCOMPARE(ConfigFile::readRecord(buffer, 2).toBytes(), ConfigRecord::blank().toBytes());
    QCOMPARE(ConfigFile::readRecord(buffer, 4).description(), QStringLiteral("Far"));
}

void tst_ConfigFile::failingDevice()
{
    QByteArray data = ConfigRecord::blank().toBytes().repeated(3);
    // Budget 400 over three records: record 1 fits, while record 2 and the write of record 3 cross
    // it.
    FailDevice device(&data, 400);
    QVERIFY(device.open(QIODevice::ReadWrite));
    QCOMPARE(ConfigFile::readRecord(device, 1).toBytes(), ConfigRecord::blank().toBytes());
    try {
        ConfigFile::readRecord(device, 2);
        QFAIL("reading past the budget should fail");
    } catch (const AppError &e) {
        // A device failure surfaces as DeviceIO rather than as a short or blank record.
        QCOMPARE(e.number, ErrorNumber::DeviceIO);
    }
    QVERIFY_THROWS_EXCEPTION(AppError, ConfigFile::writeRecord(device, 3, ConfigRecord::blank()));
}

void tst_ConfigFile::openFailures_data()
{
    using ConfigFile::Access;
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("number");
    QTest::newRow("missing file, reading") << "config.dat" << int(Access::Read) << 53;
    QTest::newRow("missing folder, writing")
        << "nowhere/config.dat" << int(Access::ReadWrite) << 75;
    QTest::newRow("a folder, reading") << "." << int(Access::Read) << 52;
    // An update never makes the file it changes.
    QTest::newRow("missing file, updating") << "config.dat" << int(Access::Update) << 53;
    // Update on a missing folder fails the way a missing file does, not the way ReadWrite does.
    QTest::newRow("missing folder, updating") << "nowhere/config.dat" << int(Access::Update) << 53;
}

void tst_ConfigFile::openFailures()
{
    QFETCH(QString, relativePath);
    QFETCH(int, access);
    QFETCH(int, number);
    QTemporaryDir dir;
    const QString path = dir.path() + u'/' + relativePath;
    try {
        // The error may come from the constructor or from the first read or write, so both are
        // inside the try.
        ConfigFile::Handle file(path, ConfigFile::Access(access));
        if (ConfigFile::Access(access) == ConfigFile::Access::Read)
            file.read(1);
        else
            file.write(1, ConfigRecord::blank());
        QFAIL("opening should have failed");
    } catch (const AppError &e) {
        QCOMPARE(e.number, number);
        QVERIFY(!e.description.isEmpty());
    }
    // A failed open leaves neither the file nor the missing folder behind.
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/config.dat")));
    QVERIFY(!QFileInfo(dir.path() + QStringLiteral("/nowhere")).exists());
    QVERIFY(!QFileInfo(dir.path() + QStringLiteral("/nowhere")).exists());
}

void tst_ConfigFile::damagedHeader_data()
{
    QTest::addColumn<int>("size");
    // Each size is short of the 302 bytes record 1 needs.
    QTest::newRow("empty file") << 0;
    QTest::newRow("settings and password only") << 69;
    QTest::newRow("one byte short") << 301;
}

void tst_ConfigFile::damagedHeader()
{
    QFETCH(int, size);
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
    // Truncates the fresh file to the row's size.
    QVERIFY(QFile::resize(path, size));

    const AppError error = failureOf([&] { ConfigFile::readRecord(path, 1); });
    QCOMPARE(error.number, ErrorNumber::InvalidFileFormat);
    QCOMPARE(error.description,
             QStringLiteral("The configuration file %1 is damaged: it holds %2 bytes, too few for "
                            "its first record (302 bytes: the settings and the supervisor "
                            "password)")
                 .arg(path)
                 .arg(size));

    // Every reader of record 1 meets it, none goes on with empty settings.
    TestSupport::ReportSpy spy;
    TestSupport::state().settings.password = QStringLiteral("before");
    // Reading the password gives nothing and reports once, and the password already in memory is
    // left as it was.
    QCOMPARE(TestSupport::state().readCurrentPassword().value_or(QString()), QString());
    QCOMPARE(spy.reports.size(), 1);
    QCOMPARE(spy.reports[0].number(), ErrorNumber::InvalidFileFormat);
    QCOMPARE(spy.reports[0].routine(), QStringLiteral("basBrowser.fstrGetCurrentPassword"));
    // A ReadWrite handle on the short file opens, but loading the sites or reading record 1
    // through it fails the same way, and the file keeps its size.
    ConfigFile::Handle file(path, ConfigFile::Access::ReadWrite);
    QCOMPARE(failureOf([&] { TestSupport::state().loadSites(file); }).number,
             ErrorNumber::InvalidFileFormat);
    QCOMPARE(failureOf([&] { file.read(1); }).number, ErrorNumber::InvalidFileFormat);
    file.close();
    QCOMPARE(TestSupport::state().settings.password, QStringLiteral("before"));
    QCOMPARE(QFileInfo(path).size(), qint64(size));

    // The other records of a short file still read as empty slots.
    QCOMPARE(ConfigFile::readRecord(path, 2).toBytes(), ConfigRecord::blank().toBytes());
}

void tst_ConfigFile::newFileReplacesOnlyWhenComplete()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.dat"));
    const QByteArray damaged(100, 'x');
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(damaged);
    old.close();

    {
        // Dropped without commit(): the old contents stay and no work file is left in the folder.
        ConfigFile::NewFile file(path);
        file.write(1, ConfigRecord::blank());
    } // given up before commit()
    QCOMPARE(contentsOf(path), damaged);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("config.dat")});

    TestSupport::state().configPath = path;
    // The default file then replaces the damaged one whole: 199 records, 60098 bytes.
    basBrowser::CreateDefaultConfigFile(TestSupport::state().configPath);
    QCOMPARE(QFileInfo(path).size(), qint64(199 * 302));
    QCOMPARE(ConfigFile::readRecord(path, 1).description(), QStringLiteral("Home"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("config.dat")});
}

void tst_ConfigFile::crashWhileCreating_data()
{
    QTest::addColumn<bool>("listBefore");
    QTest::newRow("no list yet") << false;
    QTest::newRow("a supervisor's list") << true;
}

void tst_ConfigFile::crashWhileCreating()
{
    QFETCH(bool, listBefore);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.dat"));
    QByteArray before;
    if (listBefore) {
        TestSupport::state().configPath = path;
        basBrowser::CreateDefaultConfigFile(TestSupport::state().configPath);
        ConfigRecord mine = ConfigFile::readRecord(path, 12);
        mine.setDescription(QStringLiteral("Mine"));
        ConfigFile::writeRecord(path, 12, mine);
        before = contentsOf(path);
    }

    // The child is asked to create the file and die part way; the test expects exit code 3 from
    // it.
    QProcess creator;
    creator.start(QStringLiteral(CONFIGFILE_CHILD), {QStringLiteral("create-and-die"), path});
    QVERIFY(creator.waitForFinished(30000));
    QCOMPARE(creator.exitCode(), 3);

    // No half-written file that "--if-missing" would then keep.
    QCOMPARE(QFile::exists(path), listBefore);
    // Whether or not a list existed, the file is exactly as before: absent, or the supervisor's
    // edited list.
    QCOMPARE(contentsOf(path), before);
}

void tst_ConfigFile::rangeLockHeldToItsEnd_data()
{
    QTest::addColumn<bool>("exclusive");
    QTest::newRow("shared, reading the list") << false;
    QTest::newRow("exclusive, writing the list") << true;
}

void tst_ConfigFile::rangeLockHeldToItsEnd()
{
    QFETCH(bool, exclusive);
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
    // The kernel lock type each mode should produce.
    const auto mode = exclusive ? ConfigFile::LockMode::Exclusive : ConfigFile::LockMode::Shared;
    const int held = exclusive ? F_WRLCK : F_RDLCK;
    ConfigFile::Handle file(path, ConfigFile::Access::ReadWrite);
    {
        // Locks records 2 to 10, so records 2 and 10 show the lock and 1 and 11 on either side do
        // not.
        const ConfigFile::RangeLock lock(file, 2, 10, mode);
        QCOMPARE(lockSeenOn(path, 2), held);
        QCOMPARE(lockSeenOn(path, 10), held);
        QCOMPARE(lockSeenOn(path, 1), F_UNLCK);
        QCOMPARE(lockSeenOn(path, 11), F_UNLCK);

        // Reading and writing inside the range leave it whole; a record outside it
        // is locked for its one call.
        const ConfigRecord five = file.read(5);
        if (exclusive)
            file.write(6, five);
        {
            // A narrower, weaker range inside the held one is accepted, and its end does not
            // unlock records 5 and 6.
            const ConfigFile::RangeLock inner(file, 5, 6, ConfigFile::LockMode::Shared);
            file.read(6);
        }
        // Record 11 lies outside the range, so it is locked only for the write and is unlocked
        // again afterwards.
        file.write(11, file.read(1));
        for (const int n : {2, 5, 6, 10})
            QCOMPARE(lockSeenOn(path, n), held);
        QCOMPARE(lockSeenOn(path, 1), F_UNLCK);
        QCOMPARE(lockSeenOn(path, 11), F_UNLCK);
    }
    for (const int n : {2, 5, 6, 10})
        QCOMPARE(lockSeenOn(path, n), F_UNLCK);
    // After the one range, the handle may lock another.
    const ConfigFile::RangeLock next(file, 1, 199, ConfigFile::LockMode::Shared);
    QCOMPARE(lockSeenOn(path, 199), F_RDLCK);
}

void tst_ConfigFile::lockMisuseIsRefused()
{
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
    const QByteArray before = contentsOf(path);
    ConfigFile::Handle reader(path, ConfigFile::Access::Read);
    QCOMPARE(failureOf([&] {
                 // An exclusive lock needs write access, so a handle opened for reading is
                 // refused.
                 ConfigFile::RangeLock lock(reader, 1, 199, ConfigFile::LockMode::Exclusive);
             }).description,
             QStringLiteral("config.dat is open for reading only"));

    ConfigFile::Handle file(path, ConfigFile::Access::ReadWrite);
    const ConfigFile::RangeLock lock(file, 1, 10, ConfigFile::LockMode::Shared);
    // A shared range forbids writes inside it.
    QCOMPARE(failureOf([&] { file.write(5, ConfigRecord::blank()); }).description,
             QStringLiteral("Record 5 of config.dat is locked for reading only and cannot be "
                            "written"));
    const QString alreadyLocked =
        QStringLiteral("Records 1 to 10 of config.dat are already locked");
    // While a range is held, a wider range or a stronger mode over part of it is refused, naming
    // the range held.
    QCOMPARE(failureOf([&] {
                 ConfigFile::RangeLock wider(file, 5, 20, ConfigFile::LockMode::Shared);
             }).description,
             alreadyLocked);
    QCOMPARE(failureOf([&] {
                 ConfigFile::RangeLock stronger(file, 2, 3, ConfigFile::LockMode::Exclusive);
             }).description,
             alreadyLocked);
    // The refused attempts changed neither the locks held nor the file.
    QCOMPARE(lockSeenOn(path, 5), F_RDLCK);
    QCOMPARE(lockSeenOn(path, 20), F_UNLCK);
    QCOMPARE(contentsOf(path), before);
}

void tst_ConfigFile::refusedLocksLeaveTheFileUsable_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("held");
    // ENOLCK and EINVAL, failed on every try, leave the range unlocked yet reads and writes still
    // go through; EINTR failed three times is retried until the shared lock takes.
    QTest::newRow("file system without record locks") << ENOLCK << 1000 << int(F_UNLCK);
    QTest::newRow("kernel without this kind of lock") << EINVAL << 1000 << int(F_UNLCK);
    QTest::newRow("interrupted waits are tried again") << EINTR << 3 << int(F_RDLCK);
}

void tst_ConfigFile::refusedLocksLeaveTheFileUsable()
{
    QFETCH(int, error);
    QFETCH(int, failures);
    QFETCH(int, held);
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
    ConfigFile::failLocksForTesting(error, failures);

    ConfigFile::Handle file(path, ConfigFile::Access::ReadWrite);
    {
        const ConfigFile::RangeLock lock(file, 1, 10, ConfigFile::LockMode::Shared);
        QCOMPARE(lockSeenOn(path, 1), held);
        QCOMPARE(file.read(2).description(), QString::fromLatin1(kDefaultSites[0].description));
    }
    // Record 12 is outside the earlier range; it is written and the handle closed with no lock
    // left behind.
    ConfigRecord changed = file.read(12);
    changed.setDescription(QStringLiteral("Changed"));
    file.write(12, changed);
    file.close();
    QCOMPARE(ConfigFile::readRecord(path, 12).description(), QStringLiteral("Changed"));
    QCOMPARE(lockSeenOn(path, 1), F_UNLCK);
}

void tst_ConfigFile::noTornRecordBetweenTwoPrograms()
{
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
    // Records 13 to 15; record 14 straddles the first page boundary of the file, where
    // an unlocked read meets half of a write soonest.
    const int first = 13;
    // Record 14 covers bytes 3926 to 4227, across byte 4096.
    const int last = 15;
    QProcess writer;
    // The child rewrites records 13 to 15 with the two versions, 100000 times.
    writer.start(QStringLiteral(CONFIGFILE_CHILD),
                 {QStringLiteral("rewrite"), path, QString::number(first), QString::number(last),
                  QStringLiteral("100000")});
    QVERIFY(writer.waitForReadyRead(30000)); // "ready": each record holds one version

    // Every read must equal one whole version; anything else mixes the two.
    const QByteArray versions[] = {versionRecord(0).toBytes(), versionRecord(1).toBytes()};
    // The last bytes seen per slot, to count changes; an empty entry means the slot was not yet
    // read.
    QByteArray previous[last - first + 1];
    ConfigFile::Handle file(path, ConfigFile::Access::Read);
    int reads = 0;
    int changes = 0;
    bool writing = true;
    // Some thousands of reads, and on while the writer runs until it has been seen at work.
    while (reads < 10000 || (writing && changes < 100)) {
        // Slots are taken in turn: reads 0, 1 and 2 read records 13, 14 and 15.
        const int slot = reads % (last - first + 1);
        const QByteArray bytes = file.read(first + slot).toBytes();
        if (bytes != versions[0] && bytes != versions[1]) {
            // The writer is stopped before QFAIL returns, so it does not outlive the test.
            writer.kill();
            writer.waitForFinished();
            QFAIL(qPrintable(QStringLiteral("record %1 torn at read %2: %3")
                                 .arg(first + slot)
                                 .arg(reads)
                                 .arg(QString::fromLatin1(bytes))));
        }
        if (!previous[slot].isEmpty() && previous[slot] != bytes)
            ++changes;
        previous[slot] = bytes;
        // Every 500 reads, checks without waiting whether the writer has ended.
        if (++reads % 500 == 0)
            writing = !writer.waitForFinished(0);
    }
    writer.kill();
    writer.waitForFinished();
    // With no change the test would show nothing, since the reads never met a write.
    QVERIFY2(changes > 0, "the writer changed no record while they were read");
}

void tst_ConfigFile::lockHeldByAnotherProgram_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("heldFirst");
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("refused");
    // Rows with heldFirst 1 lock records 1 to SiteRecordLimit in the other program, covering the
    // reads of 1 to 4 and the writes of 2 to 4; with 6 the locked records start past both, and
    // only a read under a read lock is let through where they overlap.
    QTest::newRow("read under a write lock") << "exclusive" << 1 << false << true;
    QTest::newRow("write under a write lock") << "exclusive" << 1 << true << true;
    QTest::newRow("write under a read lock") << "shared" << 1 << true << true;
    QTest::newRow("read under a read lock") << "shared" << 1 << false << false;
    QTest::newRow("read beside a write lock") << "exclusive" << 6 << false << false;
    QTest::newRow("write beside a write lock") << "exclusive" << 6 << true << false;
}

// A lock another program keeps is waited for a bounded time, with the wait
// step given the time between tries; then the operation fails naming the file,
// and nothing is written.
void tst_ConfigFile::lockHeldByAnotherProgram()
{
    QFETCH(QString, held);
    QFETCH(int, heldFirst);
    QFETCH(bool, write);
    QFETCH(bool, refused);
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
    const QByteArray before = contentsOf(path);
    // Starts the child holding a lock of the given mode on records heldFirst to SiteRecordLimit
    // until released.
    TestSupport::LockHolder holder(QStringLiteral(CONFIGFILE_CHILD), path, heldFirst,
                                   ConfigFile::SiteRecordLimit, held);
    QVERIFY(holder.locked());

    constexpr int waitMs = 400;
    // 400 ms is what the message reports as 0.4 seconds.
    ConfigFile::setLockWaitForTesting(waitMs);
    int waited = 0;
    // The step adds up the time it is asked to sleep, so the test can tell whether any waiting
    // happened.
    ConfigFile::setLockWaitStep([&](int ms) {
        waited += ms;
        QThread::msleep(std::uint64_t(ms));
    });
    ConfigRecord record = ConfigRecord::blank();
    record.setDescription(QStringLiteral("Written"));
    QElapsedTimer clock;
    clock.start();
    const AppError failure = failureOf([&] {
        // Update access opens without creating; writeRange writes records 2 to 4 and readRange
        // reads 1 to 4.
        ConfigFile::Handle file(path, ConfigFile::Access::Update);
        if (write)
            file.writeRange(2, {record, record, record});
        else
            file.readRange(1, 4);
        file.close();
    });
    if (!refused) {
        // Not refused: done with no error and nothing waited.
        QCOMPARE(failure.number, 0);
        QCOMPARE(waited, 0);
        return;
    }
    QCOMPARE(failure.number, ErrorNumber::FileLocked);
    QCOMPARE(failure.description,
             QStringLiteral("The list of sites %1 is in use by another program, which has kept "
                            "it locked for more than 0.4 seconds. Nothing was read or written; "
                            "try again in a moment.")
                 .arg(path));
    // It waited its time, between tries, before giving up.
    QVERIFY(clock.elapsed() >= waitMs);
    QVERIFY(waited > 0);
    QCOMPARE(contentsOf(path), before);
    // The refused operation holds none of the records: once the other program
    // is gone, another write goes through.
    holder.release();
    // Record 3 is one of those the refused write would have changed.
    ConfigFile::writeRecord(path, 3, record);
    QCOMPARE(ConfigFile::readRecord(path, 3).description(), QStringLiteral("Written"));
}

void tst_ConfigFile::lockReleasedWhileWaitingIsTaken()
{
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
    TestSupport::LockHolder holder(QStringLiteral(CONFIGFILE_CHILD), path, 1,
                                   ConfigFile::SiteRecordLimit, QStringLiteral("exclusive"));
    QVERIFY(holder.locked());
    int steps = 0;
    // The third wait step releases the other program's lock; the write then succeeds and no step
    // follows.
    ConfigFile::setLockWaitStep([&](int ms) {
        if (++steps == 3)
            holder.release();
        QThread::msleep(std::uint64_t(ms));
    });
    ConfigRecord record = ConfigRecord::blank();
    record.setDescription(QStringLiteral("After the wait"));
    ConfigFile::writeRecord(path, 2, record);
    QCOMPARE(ConfigFile::readRecord(path, 2).description(), QStringLiteral("After the wait"));
    // Exactly three steps: the try after the release takes the lock.
    QCOMPARE(steps, 3);
}

QTEST_GUILESS_MAIN(tst_ConfigFile)
#include "tst_configfile.moc"
