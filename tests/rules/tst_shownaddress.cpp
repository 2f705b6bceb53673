#include "rules/ShownAddress.h"

#include <QtTest>

// What the supervisor is shown of an address a page asked for: what the
// address really is, whatever the page made it look like.
class tst_ShownAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void of_data();
    void of();
    void cut_data();
    void cut();
};

void tst_ShownAddress::of_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << "http://kids.example.org/games/p.htm"
                           << "http://kids.example.org/games/p.htm";
    QTest::newRow("encoded path decoded") << "http://kids.example.org/%C3%BCbung/a%20b.htm"
                                          << "http://kids.example.org/übung/a b.htm";
    QTest::newRow("accented host in its letters") << "http://xn--bcher-kva.example/lesen/"
                                                  << "http://bücher.example/lesen/";
    QTest::newRow("host in one other script") << "http://xn--e1afmkfd.xn--p1ai/"
                                              << "http://пример.рф/";
    QTest::newRow("look-alike host mixing scripts") << "http://xn--pple-43d.com/login"
                                                    << "http://xn--pple-43d.com/login";
    QTest::newRow("Japanese name with Latin letters") << "http://xn--abc-7k4bocn.example/"
                                                      << "http://abcテスト.example/";
    QTest::newRow("user name left out") << "http://kids.example.org@evil.example/"
                                        << "http://evil.example/";
    QTest::newRow("user name and password left out") << "http://user:secret@kids.example.org/a"
                                                     << "http://kids.example.org/a";
    QTest::newRow("right-to-left override in the user name")
        << "http://moc.elgoog%E2%80%AE@evil.example/"
        << "http://evil.example/";
    QTest::newRow("right-to-left override in the path") << "http://evil.example/%E2%80%AEmth.exe"
                                                        << "http://evil.example/%E2%80%AEmth.exe";
    QTest::newRow("isolates and marks in the query")
        << "http://evil.example/?q=%E2%81%A6a%E2%80%8F"
        << "http://evil.example/?q=%E2%81%A6a%E2%80%8F";
    QTest::newRow("IPv6 address with a port") << "http://[2001:db8::1]:8080/kids/"
                                              << "http://[2001:db8::1]:8080/kids/";
    QTest::newRow("port kept") << "http://xn--bcher-kva.example:8080/"
                               << "http://bücher.example:8080/";
    QTest::newRow("two million characters")
        << QStringLiteral("http://kids.example.org/") + QString(2000000, u'a')
        << QStringLiteral("http://kids.example.org/") + QString(ShownAddress::MaxShown - 25, u'a') +
               QChar(0x2026);
}

void tst_ShownAddress::of()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QCOMPARE(ShownAddress::of(address), shown);
}

void tst_ShownAddress::cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("cut");
    QTest::newRow("short enough") << "abc" << 3 << "abc";
    QTest::newRow("one too many") << "abcd" << 3 << QStringLiteral("ab") + QChar(0x2026);
    // A character outside the first plane is never split in two.
    QTest::newRow("pair at the cut")
        << QStringLiteral("a\U0001F600bc") << 3 << QStringLiteral("a") + QChar(0x2026);
}

void tst_ShownAddress::cut()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(QString, cut);
    QCOMPARE(ShownAddress::cut(text, max), cut);
}

QTEST_GUILESS_MAIN(tst_ShownAddress)
#include "tst_shownaddress.moc"
