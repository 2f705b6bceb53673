/*
 * Tests TextCodec, which turns text into stored bytes and back. encode maps each character to its
 * code in the single-byte code page and adds TextCodec::Shift, and decode reverses that and drops
 * outer spaces. The round-trip rows give what decode returns for encode's output. Other tests pin
 * the exact stored bytes, check that encode refuses with InvalidProcedureCall a character whose
 * stored byte cannot exist or would read as fill, and check that decode refuses a byte with no
 * character.
 */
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
};

// The second column is what comes back, which differs from the input only by leading and trailing
// spaces.
void tst_TextCodec::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("plain") << QStringLiteral("PBS KIDS") << QStringLiteral("PBS KIDS");
    QTest::newRow("empty") << QString() << QString();
    // Four spaces come back as an empty string, because the round trip drops outer spaces.
    QTest::newRow("only spaces") << QStringLiteral("    ") << QString();
    QTest::newRow("outer spaces dropped, inner kept")
        << QStringLiteral("  a  b ") << QStringLiteral("a  b");
    QTest::newRow("address") << QStringLiteral("http://www.nasa.gov/kidsclub/index.html")
                             << QStringLiteral("http://www.nasa.gov/kidsclub/index.html");
    QTest::newRow("Western European letters")
        << QStringLiteral("Café Über Øre ñ") << QStringLiteral("Café Über Øre ñ");
    // These are characters that Windows-1252 places in 0x80 to 0x9F, where Latin-1 has control
    // codes, so a Latin-1 mapping would lose them.
    QTest::newRow("Windows-1252 extras")
        << QStringLiteral("€ “quotes” — Š") << QStringLiteral("€ “quotes” — Š");
    QTest::newRow("umlauts") << QStringLiteral("Zürich Müller") << QStringLiteral("Zürich Müller");
    QTest::newRow("Danish") << QStringLiteral("Ærø") << QStringLiteral("Ærø");
    // These are 0xFB to 0xFE in the code page and are stored as 0xFC to 0xFF, the highest bytes a
    // shift of 1 leaves room for.
    QTest::newRow("top of the code page") << QStringLiteral("ûüýþ") << QStringLiteral("ûüýþ");
}

void tst_TextCodec::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(TextCodec::decode(TextCodec::encode(text)), decoded);
}

// Pins the stored bytes themselves, not just the round trip.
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

// The second column is a fragment the error must contain: the character in quotes and its U+ code
// point.
void tst_TextCodec::unstorableCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("named");
    QTest::newRow("Cyrillic") << QStringLiteral("Жук") << QStringLiteral("\"Ж\" (U+0416)");
    QTest::newRow("CJK") << QStringLiteral("中文") << QStringLiteral("\"中\" (U+4E2D)");
    // In a QString the emoji is two UTF-16 units, but the error must name it as one character with
    // its full code point.
    QTest::newRow("emoji, named whole")
        << QStringLiteral("fun 😀") << QStringLiteral("\"😀\" (U+1F600)");
    // ÿ is 0xFF in the code page, and 0xFF plus the shift of 1 is 0x100, which does not fit in a
    // byte.
    QTest::newRow("code moves past 255")
        << QStringLiteral("Haÿ") << QStringLiteral("\"ÿ\" (U+00FF) cannot be stored in config.dat");
    // What a stored space decodes to: it would be lost at either end, and taken
    // for the field fill.
    const QString unitSeparator =
        QStringLiteral("\"\x1F\" (U+001F) cannot be stored in config.dat");
    QTest::newRow("stored as a space, first") << QStringLiteral("\x1Fx") << unitSeparator;
    // It is refused inside the text too, where trimming could not lose it, so the rule depends on
    // the character and not on its position.
    QTest::newRow("stored as a space, inside") << QStringLiteral("x\x1Fy") << unitSeparator;
    QTest::newRow("stored as a space, last") << QStringLiteral("x\x1F") << unitSeparator;
    QTest::newRow("stored as a space, alone") << QStringLiteral("\x1F") << unitSeparator;
}

// If encode returns at all the row fails; a refusal must carry InvalidProcedureCall, and QVERIFY2
// prints the full description when the fragment is absent.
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

// Each call must throw AppError instead of returning a string.
void tst_TextCodec::damagedBytes()
{
    // A byte below the shift (only 0) stands for no character: a damaged field, not a crash.
    QVERIFY_THROWS_EXCEPTION(AppError, TextCodec::decode(QByteArray("ab\0cd", 5)));
    // A field made only of zero bytes is also refused, not read as empty text.
    QVERIFY_THROWS_EXCEPTION(AppError, TextCodec::decode(QByteArray(30, '\0')));
}

QTEST_GUILESS_MAIN(tst_TextCodec)
#include "tst_textcodec.moc"
