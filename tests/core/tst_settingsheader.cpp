// The settings header: what it reads from record 1 and what it writes into a
// record, byte for byte, and that the two undo each other.
#include "core/AppError.h"
#include "core/SettingsHeader.h"

#include <QtTest>

// Lets SettingsHeader be a QTest data column, so roundTrip_data can hand whole headers to
// roundTrip.
Q_DECLARE_METATYPE(SettingsHeader)

class tst_SettingsHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void writeLeavesTheRestOfTheRecord();
    void damagedPasswordIsRefused();
    void unstorablePasswordWritesNothing();
};

namespace {

// Fills the three reserved runs with reservedFill, reservedFill + 1 and reservedFill + 2 ('a',
// 'b', 'c' for 'a'), so a run written at the wrong offset shows as a wrong byte.
SettingsHeader header(SettingsFlags flags, const QString &password, char reservedFill)
{
    SettingsHeader h;
    h.flags = flags;
    h.password = password;
    // The first byte of run 2 is filled too, but write stores flags.wholeSiteNames there, so the
    // checks skip that byte.
    h.reserved.abytReserved2.fill(reservedFill);
    h.reserved.abytReserved3.fill(char(reservedFill + 1));
    h.reserved.abytReserved4.fill(char(reservedFill + 2));
    return h;
}

// A record whose every byte is set, so a field the header should not touch shows.
ConfigRecord markedRecord()
{
    QByteArray bytes(ConfigRecord::Size, '\0');
    // Byte i holds 'A' + i % 26, so byte 4 is 'E' and byte 27 is 'B', and none is zero.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(0x41 + i % 26);
    return ConfigRecord::fromBytes(bytes);
}

} // namespace

// Each row gives a header to write and the password expected back from reading it.
void tst_SettingsHeader::roundTrip_data()
{
    QTest::addColumn<SettingsHeader>("written");
    QTest::addColumn<QString>("passwordRead");
    QTest::newRow("a fresh list's") << header({0, 1, 1, 1, 1}, QString(), ' ') << QString();
    QTest::newRow("all on") << header({1, 1, 1, 1, 1}, QStringLiteral("secret"), 'a')
                            << QStringLiteral("secret");
    QTest::newRow("all off, zero reserved runs")
        << header({0, 0, 0, 0, 0}, QStringLiteral("abc"), '\0') << QStringLiteral("abc");
    // A byte other than 0 and 1 is off to its readers, and kept as it is.
    QTest::newRow("odd flag bytes kept")
        << header({2, 255, 7, 0, 'x'}, QStringLiteral("pw"), 'x') << QStringLiteral("pw");
    // Twelve letters come back as the first eight, so write shortens the password instead of
    // refusing it.
    QTest::newRow("password of 12 keeps 8")
        << header({1, 0, 1, 0, 0}, QStringLiteral("abcdefghijkl"), 'q')
        << QStringLiteral("abcdefgh");
    // Letters outside ASCII but inside the single-byte code page must survive both write and read.
    QTest::newRow("letters at the top of the code page")
        << header({0, 0, 1, 1, 0}, QStringLiteral("Ærø"), 'r') << QStringLiteral("Ærø");
}

// Run 2 covers bytes 5 to 12, run 3 bytes 21 to 60 and run 4 bytes 61 to 68; bytes 13 to 20 are
// not compared byte by byte.
void tst_SettingsHeader::roundTrip()
{
    QFETCH(SettingsHeader, written);
    QFETCH(QString, passwordRead);
    ConfigRecord record = ConfigRecord::blank();
    written.write(record);
    const QByteArray bytes = record.toBytes();
    QCOMPARE(quint8(bytes[0]), written.flags.disableDesktop);
    QCOMPARE(quint8(bytes[1]), written.flags.disableShortcuts);
    QCOMPARE(quint8(bytes[2]), written.flags.subdomainRestriction);
    QCOMPARE(quint8(bytes[3]), written.flags.passwordToExit);
    // The whole-site setting is the first byte of reserved run 2; the rest is carried.
    QCOMPARE(quint8(bytes[5]), written.flags.wholeSiteNames);
    QCOMPARE(bytes.mid(6, 7), QByteArray(written.reserved.abytReserved2.data() + 1, 7));
    QCOMPARE(bytes.mid(21, 40), QByteArray(written.reserved.abytReserved3.data(), 40));
    QCOMPARE(bytes.mid(61, 8), QByteArray(written.reserved.abytReserved4.data(), 8));

    const SettingsHeader read = SettingsHeader::read(record);
    QCOMPARE(read.flags.disableDesktop, written.flags.disableDesktop);
    QCOMPARE(read.flags.disableShortcuts, written.flags.disableShortcuts);
    QCOMPARE(read.flags.subdomainRestriction, written.flags.subdomainRestriction);
    QCOMPARE(read.flags.passwordToExit, written.flags.passwordToExit);
    // The expected password is passwordRead, not written.password, because a long one is
    // shortened.
    QCOMPARE(read.password, passwordRead);
    QCOMPARE(read.flags.wholeSiteNames, written.flags.wholeSiteNames);
    QCOMPARE(QByteArray(read.reserved.abytReserved2.data() + 1, 7),
             QByteArray(written.reserved.abytReserved2.data() + 1, 7));
    QCOMPARE(read.reserved.abytReserved3, written.reserved.abytReserved3);
    QCOMPARE(read.reserved.abytReserved4, written.reserved.abytReserved4);

    // Written back, what was read gives the same bytes.
    ConfigRecord again = ConfigRecord::blank();
    // Writing the header that was read must give the same bytes, so odd flag values such as 255
    // and all reserved bytes survive reading.
    read.write(again);
    QCOMPARE(again.toBytes(), bytes);
}

// Starting from the marked record shows whether write disturbs byte 4 or anything from byte 69 on.
void tst_SettingsHeader::writeLeavesTheRestOfTheRecord()
{
    const ConfigRecord before = markedRecord();
    ConfigRecord record = before;
    header({1, 1, 1, 1}, QStringLiteral("pw"), '0').write(record);
    const QByteArray was = before.toBytes();
    const QByteArray now = record.toBytes();
    QCOMPARE(now.at(4), was.at(4)); // bytReserved1
    QCOMPARE(now.mid(69), was.mid(69));
    // The first four bytes were 'A' to 'D' and the header sets them to 1, which shows that write
    // did change the record.
    QVERIFY(now.left(4) != was.left(4));
}

void tst_SettingsHeader::damagedPasswordIsRefused()
{
    ConfigRecord record = ConfigRecord::blank();
    record.strPassword.fill('\0'); // moves below code 0
    // read must throw AppError instead of returning a header.
    QVERIFY_THROWS_EXCEPTION(AppError, SettingsHeader::read(record));
}

// When the password cannot be encoded, write must throw and leave every byte of the record, flags
// included, as it was.
void tst_SettingsHeader::unstorablePasswordWritesNothing()
{
    const ConfigRecord before = markedRecord();
    ConfigRecord record = before;
    bool refused = false;
    try {
        header({1, 1, 1, 1}, QStringLiteral("\u4E2Dx"), '0').write(record);
    } catch (const AppError &e) {
        refused = true;
        // The error must name the character; QVERIFY2 prints the whole description if it does not.
        QVERIFY2(e.description.contains(QStringLiteral("\u4E2D")), qPrintable(e.description));
    }
    QVERIFY(refused);
    // The header's flags are 1 while the marked bytes are letters, so an early flag write would
    // show here.
    QCOMPARE(record.toBytes(), before.toBytes());
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_SettingsHeader)
#include "tst_settingsheader.moc"
