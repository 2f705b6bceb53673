#include "core/ConfigRecord.h"
#include "core/TextCodec.h"

#include <QtTest>

class tst_ConfigRecord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldOffsets_data();
    void fieldOffsets();
    void fromBytesReadsEveryField();
    void textFieldsAreCutAndFilled_data();
    void textFieldsAreCutAndFilled();
    void shortRecordIsCompletedAsEmpty();
};

// A record with every byte distinct per field, so a shifted field shows.
static ConfigRecord markedRecord()
{
    ConfigRecord r;
    r.bytDisableDesktop = 0xA1;
    r.bytDisableShortcuts = 0xA2;
    r.bytSubdomainRestriction = 0xA3;
    r.bytPasswordToExit = 0xA4;
    r.bytReserved1 = 0xA5;
    r.abytReserved2.fill(char(0xB2));
    r.strPassword.fill(char(0xC0));
    r.abytReserved3.fill(char(0xB3));
    r.abytReserved4.fill(char(0xB4));
    r.strSiteAddress.fill(char(0xC1));
    r.strDescription.fill(char(0xC2));
    r.strImageFile.fill(char(0xC3));
    r.abytReserved5.fill(char(0xB5));
    r.abytReserved6.fill(char(0xB6));
    return r;
}

void tst_ConfigRecord::fieldOffsets_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("marker");
    QTest::newRow("bytDisableDesktop") << 0 << 1 << 0xA1;
    QTest::newRow("bytDisableShortcuts") << 1 << 1 << 0xA2;
    QTest::newRow("bytSubdomainRestriction") << 2 << 1 << 0xA3;
    QTest::newRow("bytPasswordToExit") << 3 << 1 << 0xA4;
    QTest::newRow("bytReserved1") << 4 << 1 << 0xA5;
    QTest::newRow("abytReserved2") << 5 << 8 << 0xB2;
    QTest::newRow("strPassword") << 13 << 8 << 0xC0;
    QTest::newRow("abytReserved3") << 21 << 40 << 0xB3;
    QTest::newRow("abytReserved4") << 61 << 8 << 0xB4;
    QTest::newRow("strSiteAddress") << 69 << 80 << 0xC1;
    QTest::newRow("strDescription") << 149 << 30 << 0xC2;
    QTest::newRow("strImageFile") << 179 << 80 << 0xC3;
    QTest::newRow("abytReserved5") << 259 << 3 << 0xB5;
    QTest::newRow("abytReserved6") << 262 << 40 << 0xB6;
}

void tst_ConfigRecord::fieldOffsets()
{
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(int, marker);
    const QByteArray bytes = markedRecord().toBytes();
    QCOMPARE(bytes.size(), 302);
    QCOMPARE(bytes.mid(offset, width), QByteArray(width, char(marker)));
    if (offset + width < 302)
        QVERIFY(quint8(bytes.at(offset + width)) != marker);
}

void tst_ConfigRecord::fromBytesReadsEveryField()
{
    const QByteArray bytes = markedRecord().toBytes();
    QCOMPARE(ConfigRecord::fromBytes(bytes).toBytes(), bytes);
}

void tst_ConfigRecord::textFieldsAreCutAndFilled_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    const QString long90(90, u'a');
    QTest::newRow("password of 12 keeps 8")
        << "password" << QStringLiteral("abcdefghijkl") << QStringLiteral("abcdefgh");
    QTest::newRow("empty password") << "password" << QString() << QString();
    QTest::newRow("description cut at 30")
        << "description" << QStringLiteral("A description much longer than thirty characters")
        << QStringLiteral("A description much longer than");
    QTest::newRow("address cut at 80") << "address" << long90 << QString(80, u'a');
    QTest::newRow("picture cut at 80") << "image" << long90 << QString(80, u'a');
    QTest::newRow("letters at the top of the code page")
        << "description" << QStringLiteral("Zürich Müller Ærø")
        << QStringLiteral("Zürich Müller Ærø");
    QTest::newRow("surrounding spaces not stored")
        << "description" << QStringLiteral("  Home  ") << QStringLiteral("Home");
}

void tst_ConfigRecord::textFieldsAreCutAndFilled()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    ConfigRecord r = ConfigRecord::blank();
    QByteArray stored;
    QString decoded;
    if (field == u"password") {
        r.setPassword(text);
        stored = ConfigRecord::field(r.strPassword);
        decoded = r.password();
    } else if (field == u"description") {
        r.setDescription(text);
        stored = ConfigRecord::field(r.strDescription);
        decoded = r.description();
    } else if (field == u"address") {
        r.setSiteAddress(text);
        stored = ConfigRecord::field(r.strSiteAddress);
        decoded = r.siteAddress();
    } else {
        r.setImageFile(text);
        stored = ConfigRecord::field(r.strImageFile);
        decoded = r.imageFile();
    }
    QCOMPARE(decoded, readBack);
    const QByteArray scrambled = TextCodec::encode(readBack);
    QCOMPARE(stored.left(scrambled.size()), scrambled);
    QCOMPARE(stored.mid(scrambled.size()), QByteArray(stored.size() - scrambled.size(), ' '));
}

void tst_ConfigRecord::shortRecordIsCompletedAsEmpty()
{
    ConfigRecord full = ConfigRecord::blank();
    full.bytDisableShortcuts = 1;
    full.setDescription(QStringLiteral("Kept"));
    const QByteArray cut = full.toBytes().left(170);
    const ConfigRecord read = ConfigRecord::fromBytes(cut);
    QCOMPARE(read.bytDisableShortcuts, quint8(1));
    QCOMPARE(read.description(), QStringLiteral("Kept"));
    QCOMPARE(read.imageFile(), QString());
    QCOMPARE(ConfigRecord::fromBytes(QByteArray()).toBytes(), ConfigRecord::blank().toBytes());
}

QTEST_GUILESS_MAIN(tst_ConfigRecord)
#include "tst_configrecord.moc"
