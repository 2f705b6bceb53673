#include "TestSupport.h"

#include "core/AppError.h"
#include "core/ConfigFile.h"
#include "core/DefaultSites.h"
#include "core/TextCodec.h"
#include "core/basBrowser.h"

#include <QBuffer>
#include <QtTest>

// A device that fails every read or write after the first `budget` bytes.
class FailDevice : public QBuffer
{
public:
    FailDevice(QByteArray *data, qint64 budget) : QBuffer(data), m_budget(budget) {}

protected:
    qint64 readData(char *out, qint64 max) override
    {
        if (pos() + max > m_budget)
            return -1;
        return QBuffer::readData(out, max);
    }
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
    try {
        body();
    } catch (const AppError &e) {
        return e;
    }
    return AppError(0, QString());
}

class tst_ConfigFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }
    void init() { TestSupport::resetGlobals(); }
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
};

void tst_ConfigFile::freshFileHeader()
{
    TestSupport::ProgramFolder folder;
    QFile file(folder.configPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    QCOMPARE(all.size(), 60098);

    const QByteArray r1 = all.left(302);
    QCOMPARE(r1.left(5), QByteArray("\x00\x01\x01\x01\x00", 5));
    QCOMPARE(r1.mid(5, 8), QByteArray(8, '\0'));
    QCOMPARE(r1.mid(13, 8), QByteArray(8, ' '));
    QCOMPARE(r1.mid(21, 40), QByteArray(40, ' '));
    QCOMPARE(r1.mid(61, 8), QByteArray(8, ' '));
    QCOMPARE(r1.mid(259, 3), QByteArray(3, '\0'));
    QCOMPARE(r1.mid(262, 40), QByteArray(40, ' '));

    const ConfigRecord home = ConfigRecord::fromBytes(r1);
    QCOMPARE(home.description(), QStringLiteral("Home"));
    QCOMPARE(home.siteAddress(), QStringLiteral("WendoraHelpIntro.htm"));
    QCOMPARE(home.imageFile(), QStringLiteral("Default0.gif"));
    QCOMPARE(home.password(), QString());
    QVERIFY(basBrowser::gstrPassword.isEmpty());
}

void tst_ConfigFile::freshFileSites()
{
    TestSupport::ProgramFolder folder;
    QSet<QString> addresses;
    for (int n = 2; n <= 11; ++n) {
        const ConfigRecord r = ConfigFile::readRecord(folder.configPath(), n);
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
    QCOMPARE(addresses.size(), 10);
}

void tst_ConfigFile::freshFileEmptySlots()
{
    TestSupport::ProgramFolder folder;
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
    QByteArray data = site.toBytes() + site.toBytes().left(100);
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(ConfigFile::readRecord(buffer, 1).description(), QStringLiteral("Only"));
    // The second record stops inside its address: the rest reads as empty.
    QCOMPARE(ConfigFile::readRecord(buffer, 2).description(), QString());
    QCOMPARE(ConfigFile::readRecord(buffer, 199).toBytes(), ConfigRecord::blank().toBytes());
}

void tst_ConfigFile::writingOneRecordLeavesTheRest()
{
    TestSupport::ProgramFolder folder;
    QFile file(folder.configPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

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
    ConfigFile::writeRecord(buffer, 4, site);
    QCOMPARE(data.size(), 4 * 302);
    QCOMPARE(ConfigFile::readRecord(buffer, 1).toBytes().left(140), site.toBytes().left(140));
    QCOMPARE(ConfigFile::readRecord(buffer, 1).description(), QString());
    QCOMPARE(ConfigFile::readRecord(buffer, 2).toBytes(), ConfigRecord::blank().toBytes());
    QCOMPARE(ConfigFile::readRecord(buffer, 4).description(), QStringLiteral("Far"));
}

void tst_ConfigFile::failingDevice()
{
    QByteArray data = ConfigRecord::blank().toBytes().repeated(3);
    FailDevice device(&data, 400);
    QVERIFY(device.open(QIODevice::ReadWrite));
    QCOMPARE(ConfigFile::readRecord(device, 1).toBytes(), ConfigRecord::blank().toBytes());
    try {
        ConfigFile::readRecord(device, 2);
        QFAIL("reading past the budget should fail");
    } catch (const AppError &e) {
        QCOMPARE(e.number, ErrorNumber::DeviceIO);
    }
    QVERIFY_THROWS_EXCEPTION(AppError, ConfigFile::writeRecord(device, 3, ConfigRecord::blank()));
}

void tst_ConfigFile::openFailures_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<bool>("forWriting");
    QTest::addColumn<int>("number");
    QTest::newRow("missing file, reading") << "config.dat" << false << 53;
    QTest::newRow("missing folder, writing") << "nowhere/config.dat" << true << 75;
    QTest::newRow("a folder, reading") << "." << false << 52;
}

void tst_ConfigFile::openFailures()
{
    QFETCH(QString, relativePath);
    QFETCH(bool, forWriting);
    QFETCH(int, number);
    QTemporaryDir dir;
    const QString path = dir.path() + u'/' + relativePath;
    try {
        if (forWriting)
            ConfigFile::writeRecord(path, 1, ConfigRecord::blank());
        else
            ConfigFile::readRecord(path, 1);
        QFAIL("opening should have failed");
    } catch (const AppError &e) {
        QCOMPARE(e.number, number);
        QVERIFY(!e.description.isEmpty());
    }
    QVERIFY(!QFileInfo(dir.path() + QStringLiteral("/nowhere")).exists());
}

void tst_ConfigFile::damagedHeader_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty file") << 0;
    QTest::newRow("settings and password only") << 69;
    QTest::newRow("one byte short") << 301;
}

void tst_ConfigFile::damagedHeader()
{
    QFETCH(int, size);
    TestSupport::ProgramFolder folder;
    const QString path = folder.configPath();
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
    basBrowser::gstrPassword = QStringLiteral("before");
    QCOMPARE(basBrowser::fstrGetCurrentPassword(), QString());
    QCOMPARE(spy.reports.size(), 1);
    QCOMPARE(spy.reports[0].number(), ErrorNumber::InvalidFileFormat);
    QCOMPARE(spy.reports[0].routine(), QStringLiteral("basBrowser.fstrGetCurrentPassword"));
    ConfigFile::Handle file(path, ConfigFile::Access::ReadWrite);
    QCOMPARE(failureOf([&] { basBrowser::LoadSiteArrays(file); }).number,
             ErrorNumber::InvalidFileFormat);
    QCOMPARE(failureOf([&] { file.read(1); }).number, ErrorNumber::InvalidFileFormat);
    file.close();
    QCOMPARE(basBrowser::gstrPassword, QStringLiteral("before"));
    QCOMPARE(QFileInfo(path).size(), qint64(size));

    // The other records of a short file still read as empty slots.
    QCOMPARE(ConfigFile::readRecord(path, 2).toBytes(), ConfigRecord::blank().toBytes());
}

QTEST_GUILESS_MAIN(tst_ConfigFile)
#include "tst_configfile.moc"
