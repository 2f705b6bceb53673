#include "core/AppError.h"
#include "core/TextCodec.h"

#include <QtTest>

class tst_TextCodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void shiftsEveryCode();
    void unstorableCharacters_data();
    void unstorableCharacters();
    void damagedBytes();
    void spaceAtTheEdgeIsLost();
};

void tst_TextCodec::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("plain") << QStringLiteral("PBS KIDS") << QStringLiteral("PBS KIDS");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("only spaces") << QStringLiteral("    ") << QString();
    QTest::newRow("outer spaces dropped, inner kept")
        << QStringLiteral("  a  b ") << QStringLiteral("a  b");
    QTest::newRow("address") << QStringLiteral("http://www.nasa.gov/kidsclub/index.html")
                             << QStringLiteral("http://www.nasa.gov/kidsclub/index.html");
    QTest::newRow("Western European letters")
        << QStringLiteral("Café Über Øre ñ") << QStringLiteral("Café Über Øre ñ");
    QTest::newRow("Windows-1252 extras")
        << QStringLiteral("€ “quotes” — Š") << QStringLiteral("€ “quotes” — Š");
    QTest::newRow("umlauts") << QStringLiteral("Zürich Müller") << QStringLiteral("Zürich Müller");
    QTest::newRow("Danish") << QStringLiteral("Ærø") << QStringLiteral("Ærø");
    QTest::newRow("top of the code page") << QStringLiteral("ûüýþ") << QStringLiteral("ûüýþ");
}

void tst_TextCodec::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(TextCodec::decode(TextCodec::encode(text)), decoded);
}

void tst_TextCodec::shiftsEveryCode()
{
    QCOMPARE(TextCodec::encode(QStringLiteral("Aa0")),
             QByteArray("Bb1")); // each code moved by the shift of 1
    // The euro sign is 0x80 in the code page; its stored byte is moved like any other.
    QCOMPARE(TextCodec::encode(QStringLiteral("€")), QByteArray(1, char(0x80 + TextCodec::Shift)));
    // Field fill (plain spaces) is not part of the text.
    QCOMPARE(TextCodec::decode(TextCodec::encode(QStringLiteral("ab")) + QByteArray(20, ' ')),
             QStringLiteral("ab"));
}

void tst_TextCodec::unstorableCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::newRow("Cyrillic") << QStringLiteral("Жук") << QStringLiteral("\"Ж\" (U+0416)");
    QTest::newRow("CJK") << QStringLiteral("中文") << QStringLiteral("\"中\" (U+4E2D)");
    QTest::newRow("emoji, named whole")
        << QStringLiteral("fun 😀") << QStringLiteral("\"😀\" (U+1F600)");
    QTest::newRow("code moves past 255")
        << QStringLiteral("Haÿ") << QStringLiteral("\"ÿ\" (U+00FF) cannot be stored in config.dat");
}

void tst_TextCodec::unstorableCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, named);
    try {
        TextCodec::encode(text);
        QFAIL("encoding should have failed");
    } catch (const AppError &e) {
        QCOMPARE(e.number, ErrorNumber::InvalidProcedureCall);
        QVERIFY2(e.description.contains(named), qPrintable(e.description));
    }
}

void tst_TextCodec::damagedBytes()
{
    // A byte below the shift (only 0) stands for no character: a damaged field, not a crash.
    QVERIFY_THROWS_EXCEPTION(AppError, TextCodec::decode(QByteArray("ab\0cd", 5)));
    QVERIFY_THROWS_EXCEPTION(AppError, TextCodec::decode(QByteArray(30, '\0')));
}

void tst_TextCodec::spaceAtTheEdgeIsLost()
{
    // A character whose stored byte is a space is lost when it stands first or last.
    const QChar movesOntoSpace(0x20 - TextCodec::Shift);
    QCOMPARE(TextCodec::encode(QString(movesOntoSpace) + QStringLiteral("x")).size(), 1);
    QCOMPARE(TextCodec::decode(
                 TextCodec::encode(QStringLiteral("x") + movesOntoSpace + QStringLiteral("y"))),
             QStringLiteral("x") + movesOntoSpace + QStringLiteral("y"));
}

QTEST_GUILESS_MAIN(tst_TextCodec)
#include "tst_textcodec.moc"
