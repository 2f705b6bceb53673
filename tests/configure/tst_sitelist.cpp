/*
 * Checks SiteList's two directions over config.dat. Read turns the file into 199 rows and reports
 * a bad or missing file through an optional failure. RecordsToSave turns 199 rows back into
 * records: it trims and cuts texts, fills in stock pictures and copies a save buffer's header into
 * every record. Text that cannot be stored makes it throw UnstorableCell. Each test builds its own
 * rows or its own ProgramFolder, and init clears the shared test state first.
 */
#include "TestSupport.h"

#include "configure/SiteList.h"
#include "core/ConfigFile.h"
#include "core/basBrowser.h"

#include <QtTest>

using SiteList::Row;

class tst_SiteList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TestSupport::isolateFiles(); }
    void init() { TestSupport::resetState(); }
    void readsAFreshFile();
    void readGoesPastADamagedRecord();
    void readsAShortFile();
    void readReportsAMissingFile();
    void stockPicturesInOrder();
    void stockPicturesGoRound();
    void textsAreCutToTheirFields();
    void everyRecordCarriesTheHeader();
    void unstorableTextNamesItsCell_data();
    void unstorableTextNamesItsCell();
    void writeLeavesLaterRecords();
    void writeToAFileThatCannotBeOpened();
};

namespace {

// Stock picture paths are built on this folder as kFolder + "/images/menuN.gif", so the expected
// paths below start with it.
const QString kFolder = QStringLiteral("/opt/Wendora Explorer");

// 199 default rows, the same count that Read returns and RecordsToSave gives back.
QList<Row> emptyRows()
{
    return QList<Row>(199);
}

// A buffer made from a default header; the header tests below show that its bytes open every saved
// record.
ConfigRecord plainBuffer()
{
    return SiteList::SaveBuffer({});
}

} // namespace

// A fresh folder holds eleven stock sites in rows 0 to 10, each with a DefaultN.gif picture; rows
// 11 to 198 are blank.
void tst_SiteList::readsAFreshFile()
{
    TestSupport::ProgramFolder folder;
    const SiteList::Loaded loaded = SiteList::Read(folder.configPath());
    QVERIFY(!loaded.failure);
    QCOMPARE(loaded.rows.size(), 199);
    QCOMPARE(loaded.rows[0].description, QStringLiteral("Home"));
    QCOMPARE(loaded.rows[0].siteAddress, QStringLiteral("WendoraHelpIntro.htm"));
    QCOMPARE(loaded.rows[0].imageFile, QStringLiteral("Default0.gif"));
    QCOMPARE(loaded.rows[10].description, QStringLiteral("ABCya!"));
    QCOMPARE(loaded.rows[10].imageFile, QStringLiteral("Default10.gif"));
    QVERIFY(loaded.rows[11].description.isEmpty());
    QVERIFY(loaded.rows[198].siteAddress.isEmpty());
}

void tst_SiteList::readGoesPastADamagedRecord()
{
    TestSupport::ProgramFolder folder;
    // Record numbers count from 1, so record 5 comes back as rows[4].
    ConfigRecord damaged = ConfigFile::readRecord(folder.configPath(), 5);
    damaged.strDescription.fill('\0'); // bytes that no text is stored as
    ConfigFile::writeRecord(folder.configPath(), 5, damaged);

    const SiteList::Loaded loaded = SiteList::Read(folder.configPath());
    // Read still returns all 199 rows. Only the unreadable field is left blank: the record's
    // address survives, and the record after it reads normally.
    QVERIFY(loaded.failure);
    QCOMPARE(loaded.failure->number, 5);
    QVERIFY2(loaded.failure->description.endsWith(QStringLiteral("(record 5)")),
             qPrintable(loaded.failure->description));
    QCOMPARE(loaded.rows.size(), 199);
    QVERIFY(loaded.rows[4].description.isEmpty());
    QCOMPARE(loaded.rows[4].siteAddress, QStringLiteral("http://www.nasa.gov/kidsclub/"));
    QCOMPARE(loaded.rows[5].description, QStringLiteral("Starfall"));
}

void tst_SiteList::readsAShortFile()
{
    TestSupport::ProgramFolder folder;
    QFile file(folder.configPath());
    // Records are 302 bytes, so 3 * 302 + 100 = 1006 leaves three whole records and 100 bytes of
    // the fourth. That covers its 69-byte header and 30-byte description (99 bytes) plus one byte
    // of its address.
    QVERIFY(file.resize(3 * 302 + 100));
    const SiteList::Loaded loaded = SiteList::Read(folder.configPath());
    QVERIFY(!loaded.failure);
    QCOMPARE(loaded.rows.size(), 199);
    QCOMPARE(loaded.rows[2].description, QStringLiteral("Sesame Street"));
    // The fourth record is cut short inside its address: it reads as blank.
    QVERIFY(loaded.rows[3].description.isEmpty());
    QVERIFY(loaded.rows[198].description.isEmpty());
}

void tst_SiteList::readReportsAMissingFile()
{
    // Built with false, the folder has no config.dat, so Read fails with number 53 and returns no
    // rows at all.
    TestSupport::ProgramFolder folder(false);
    const SiteList::Loaded loaded = SiteList::Read(folder.configPath());
    QVERIFY(loaded.failure);
    QCOMPARE(loaded.failure->number, 53);
    QVERIFY(loaded.rows.isEmpty());
    QVERIFY2(!QFile::exists(folder.configPath()), "reading creates no file");
}

void tst_SiteList::stockPicturesInOrder()
{
    // The picture rule traced row by row. Row 0 keeps its own picture, and so does the
    // picture-only row 2. Rows 1, 3 and 8 have a description and a blank picture (row 3's picture
    // is only spaces), so they take menu1, menu2 and menu3 in turn. Row 4 has an address but no
    // description, so it gets no picture.
    QList<Row> rows = emptyRows();
    rows[0] = {QStringLiteral("Home"), QStringLiteral("WendoraHelpIntro.htm"),
               QStringLiteral("Default0.gif")};
    rows[1].description = QStringLiteral("Two");
    rows[2].imageFile = QStringLiteral("picture-only.gif");
    rows[3] = {QStringLiteral("Four"), QStringLiteral("http://four/"), QStringLiteral("   ")};
    rows[4].siteAddress = QStringLiteral("http://address-only/");
    rows[8].description = QStringLiteral("Nine");

    const QList<ConfigRecord> records = SiteList::RecordsToSave(rows, plainBuffer(), kFolder);
    QCOMPARE(records.size(), 199);
    QCOMPARE(records[0].imageFile(), QStringLiteral("Default0.gif"));
    QCOMPARE(records[1].imageFile(), QStringLiteral("/opt/Wendora Explorer/images/menu1.gif"));
    QCOMPARE(records[2].imageFile(), QStringLiteral("picture-only.gif"));
    QCOMPARE(records[3].imageFile(), QStringLiteral("/opt/Wendora Explorer/images/menu2.gif"));
    QVERIFY(records[4].imageFile().isEmpty());
    QCOMPARE(records[4].siteAddress(), QStringLiteral("http://address-only/"));
    QCOMPARE(records[8].imageFile(), QStringLiteral("/opt/Wendora Explorer/images/menu3.gif"));
    QVERIFY(records[198].imageFile().isEmpty());
}

void tst_SiteList::stockPicturesGoRound()
{
    QList<Row> rows = emptyRows();
    // Eight described rows and six stock pictures: rows 7 and 8 wrap round to menu1 and menu2.
    for (int r = 0; r < 8; ++r)
        rows[r].description = QStringLiteral("Site %1").arg(r + 1);
    const QList<ConfigRecord> records = SiteList::RecordsToSave(rows, plainBuffer(), kFolder);
    const QStringList expected = {QStringLiteral("menu1.gif"), QStringLiteral("menu2.gif"),
                                  QStringLiteral("menu3.gif"), QStringLiteral("menu4.gif"),
                                  QStringLiteral("menu5.gif"), QStringLiteral("menu6.gif"),
                                  QStringLiteral("menu1.gif"), QStringLiteral("menu2.gif")};
    for (int r = 0; r < 8; ++r)
        QCOMPARE(records[r].imageFile(), kFolder + QStringLiteral("/images/") + expected[r]);
}

void tst_SiteList::textsAreCutToTheirFields()
{
    QList<Row> rows = emptyRows();
    // Fields are cut to 30, 80 and 80 characters: 35 becomes 30, 97 becomes 80 and 95 becomes 80.
    const QString description = QStringLiteral("A description of 35 characters ....");
    QCOMPARE(description.size(), 35);
    const QString address = QStringLiteral("http://") + QString(90, u'a');
    const QString picture = QStringLiteral("/pictures/") + QString(85, u'p');
    rows[0] = {description, address, picture};
    // Spaces at either end are trimmed, and spaces inside are kept.
    rows[1] = {QStringLiteral("  Inner  spaces  "), QStringLiteral(" http://x/ "), QString()};
    const QList<ConfigRecord> records = SiteList::RecordsToSave(rows, plainBuffer(), kFolder);
    QCOMPARE(records[0].description(), description.left(30));
    QCOMPARE(records[0].siteAddress(), address.left(80));
    QCOMPARE(records[0].imageFile(), picture.left(80));
    QCOMPARE(records[1].description(), QStringLiteral("Inner  spaces"));
    QCOMPARE(records[1].siteAddress(), QStringLiteral("http://x/"));
}

void tst_SiteList::everyRecordCarriesTheHeader()
{
    SettingsHeader header;
    // The header layout, as the byte checks below show: flags in bytes 0 to 3, byte 4, reserved2
    // in 5 to 12, reserved3 in 21 to 60 and reserved4 in 61 to 68.
    header.flags = {1, 0, 1, 1};
    header.password = QStringLiteral("secret");
    header.reserved.abytReserved2.fill('2');
    header.flags.wholeSiteNames = '2'; // the run's first byte, as a read header holds it
    header.reserved.abytReserved3.fill('3');
    header.reserved.abytReserved4.fill('4');
    QList<Row> rows = emptyRows();
    rows[0] = {QStringLiteral("Home"), QStringLiteral("http://home/"), QStringLiteral("h.gif")};
    rows[100] = {QStringLiteral("Far"), QStringLiteral("http://far/"), QString()};

    const QList<ConfigRecord> records =
        SiteList::RecordsToSave(rows, SiteList::SaveBuffer(header), kFolder);
    const QByteArray first = records[0].toBytes();
    QCOMPARE(quint8(first[0]), quint8(1));
    QCOMPARE(quint8(first[1]), quint8(0));
    QCOMPARE(quint8(first[2]), quint8(1));
    QCOMPARE(quint8(first[3]), quint8(1));
    // Byte 4 comes out 0 in the saved record, even though wholeSiteNames was set to '2'.
    QCOMPARE(quint8(first[4]), quint8(0));
    QCOMPARE(records[0].password(), QStringLiteral("secret"));
    QCOMPARE(first.mid(5, 8), QByteArray(8, '2'));
    QCOMPARE(first.mid(21, 40), QByteArray(40, '3'));
    QCOMPARE(first.mid(61, 8), QByteArray(8, '4'));
    // Blank rows such as 1 to 99 carry the same 69 header bytes as record 0. The 43 bytes from 259
    // to 301 stay zero, after the 30 + 80 + 80 bytes of text.
    for (const ConfigRecord &record : records) {
        const QByteArray bytes = record.toBytes();
        QCOMPARE(bytes.left(69), first.left(69));
        QCOMPARE(bytes.mid(259), QByteArray(43, '\0'));
    }
}

void tst_SiteList::unstorableTextNamesItsCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("expectedColumn");
    QTest::addColumn<QString>("named");
    // Only the character that cannot be stored is named in the message, so the euro sign before it
    // is accepted.
    const QString foreign = QStringLiteral("Price \u20AC and \u4E2D");
    const QString foreignNamed = QStringLiteral("\"\u4E2D\" (U+4E2D)");
    QTest::newRow("description") << 1 << foreign << kFolder << 1 << foreignNamed;
    QTest::newRow("address") << 2 << foreign << kFolder << 2 << foreignNamed;
    QTest::newRow("picture") << 3 << foreign << kFolder << 3 << foreignNamed;
    // Column 0 leaves the row's texts alone. The stock picture built on this folder is what cannot
    // be stored, so the fault lands on column 3.
    QTest::newRow("stock picture of a program folder the list cannot name")
        << 0 << QString() << QStringLiteral("/opt/\u4E2D") << 3 << foreignNamed;
    // What a stored blank decodes to: kept, it would come back shortened.
    const QString separatorNamed =
        QStringLiteral("\"\x1F\" (U+001F) cannot be stored in config.dat");
    QTest::newRow("description ending in U+001F")
        << 1 << QStringLiteral("Seven\x1F") << kFolder << 1 << separatorNamed;
    QTest::newRow("address holding U+001F")
        << 2 << QStringLiteral("http://seven/\x1Fzoo/") << kFolder << 2 << separatorNamed;
}

void tst_SiteList::unstorableTextNamesItsCell()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, folder);
    QFETCH(int, expectedColumn);
    QFETCH(QString, named);
    QList<Row> rows = emptyRows();
    rows[6] = {QStringLiteral("Seven"), QStringLiteral("http://seven/"), QString()};
    if (column == 1)
        rows[6].description = text;
    else if (column == 2)
        rows[6].siteAddress = text;
    else if (column == 3)
        rows[6].imageFile = text;
    try {
        SiteList::RecordsToSave(rows, plainBuffer(), folder);
        QFAIL("the text was taken");
    } catch (const SiteList::UnstorableCell &e) {
        // Errors count rows from 1, so rows[6] is reported as row 7.
        QCOMPARE(e.row, 7);
        QCOMPARE(e.column, expectedColumn);
        QVERIFY2(e.description.contains(named), qPrintable(e.description));
    }
}

void tst_SiteList::writeLeavesLaterRecords()
{
    TestSupport::ProgramFolder folder;
    ConfigRecord extra = ConfigRecord::blank();
    extra.setDescription(QStringLiteral("Two hundred"));
    // Records past the 199 that the list owns; writing them grows the file to 201 * 302 bytes.
    ConfigFile::writeRecord(folder.configPath(), 200, extra);
    ConfigFile::writeRecord(folder.configPath(), 201, extra);
    QCOMPARE(QFileInfo(folder.configPath()).size(), 201 * 302);

    QList<Row> rows = emptyRows();
    rows[0].description = QStringLiteral("Only");
    TestSupport::saveList(folder.configPath(),
                          SiteList::RecordsToSave(rows, plainBuffer(), kFolder));
    // Saving rewrites records 1 to 199 only, so the file keeps its length and records 200 and 201
    // survive.
    QCOMPARE(QFileInfo(folder.configPath()).size(), 201 * 302);
    QCOMPARE(ConfigFile::readRecord(folder.configPath(), 1).description(), QStringLiteral("Only"));
    QVERIFY(ConfigFile::readRecord(folder.configPath(), 2).description().isEmpty());
    QCOMPARE(ConfigFile::readRecord(folder.configPath(), 200).description(),
             QStringLiteral("Two hundred"));
    QCOMPARE(ConfigFile::readRecord(folder.configPath(), 201).description(),
             QStringLiteral("Two hundred"));
}

void tst_SiteList::writeToAFileThatCannotBeOpened()
{
    QTemporaryDir dir;
    // A folder that is a file: no one, not even root, can open what lies "inside".
    QFile blocker(dir.filePath(QStringLiteral("share")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("share/config.dat"));
    // Opening the path fails, and saveList throws AppError number 75.
    try {
        TestSupport::saveList(path, SiteList::RecordsToSave(emptyRows(), plainBuffer(), kFolder));
        QFAIL("the list was written");
    } catch (const AppError &e) {
        QCOMPARE(e.number, 75);
    }
    // The failed save leaves the blocking file empty.
    QCOMPARE(QFileInfo(blocker.fileName()).size(), 0);
}

// Runs without a GUI, since these tests need no windows.
QTEST_GUILESS_MAIN(tst_SiteList)
#include "tst_sitelist.moc"
