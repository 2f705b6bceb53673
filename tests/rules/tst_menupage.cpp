#include "rules/MenuPage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_MenuPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void framePieces();
    void siteEntry_data();
    void siteEntry();
    void picturePath_data();
    void picturePath();
};

void tst_MenuPage::framePieces()
{
    QCOMPARE(MenuPage::openingPieces(),
             QStringList({QStringLiteral("<html>"), QStringLiteral("<body bgcolor=#FFFFFF>")}));
    QCOMPARE(MenuPage::closingPieces(),
             QStringList({QStringLiteral("</body>"), QStringLiteral("</html>")}));
}

void tst_MenuPage::siteEntry_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("entry");
    const QString font =
        QStringLiteral("\"><BR><font face=\"ms sans serif\", \"arial\", \"verdana\" size=1>");
    QTest::newRow("ordinary") << "www.nasa.gov/kidsclub/"
                              << "NASA Kids' Club"
                              << QStringLiteral(
                                     "<a href=\"http://www.nasa.gov/kidsclub/\"><img border=0 "
                                     "src=\"file:///opt/w/images/Default4.gif") +
                                     font + QStringLiteral("NASA Kids' Club</font></a><BR><BR>");
    QTest::newRow("address with a scheme is prefixed all the same")
        << "http://pbskids.org/"
        << "PBS KIDS"
        << QStringLiteral("<a href=\"http://http://pbskids.org/\"><img border=0 "
                          "src=\"file:///opt/w/images/Default4.gif") +
               font + QStringLiteral("PBS KIDS</font></a><BR><BR>");
    QTest::newRow("intro page name")
        << "WendoraHelpIntro.htm"
        << "Home"
        << QStringLiteral("<a href=\"http://WendoraHelpIntro.htm\"><img border=0 "
                          "src=\"file:///opt/w/images/Default4.gif") +
               font + QStringLiteral("Home</font></a><BR><BR>");
    QTest::newRow("markup in a caption shows as text")
        << "x.org/?a=1&b=\"2\""
        << "<b>Tom & Jerry</b><img src=x onerror=alert(1)>"
        << QStringLiteral("<a href=\"http://x.org/?a=1&amp;b=&quot;2&quot;\"><img border=0 "
                          "src=\"file:///opt/w/images/Default4.gif") +
               font +
               QStringLiteral("&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;&lt;img src=x "
                              "onerror=alert(1)&gt;</font></a><BR><BR>");
}

void tst_MenuPage::siteEntry()
{
    QFETCH(QString, address);
    QFETCH(QString, description);
    QFETCH(QString, entry);
    QCOMPARE(
        MenuPage::siteEntry(address, QStringLiteral("/opt/w/images/Default4.gif"), description),
        entry);
}

void tst_MenuPage::picturePath_data()
{
    QTest::addColumn<QString>("imageFile");
    QTest::addColumn<QString>(
        "expected"); // relative to the program folder; "ABS:" for the absolute file
    QTest::newRow("bare name in images") << "Default3.gif"
                                         << "/images/Default3.gif";
    QTest::newRow("empty name: first stock picture") << ""
                                                     << "/images/menu1.gif";
    QTest::newRow("missing file: first stock picture") << "gone.gif"
                                                       << "/images/menu1.gif";
    QTest::newRow("full path used as it is") << "ABS"
                                             << "ABS:";
    QTest::newRow("missing full path") << "/nowhere/x.gif"
                                       << "/images/menu1.gif";
}

void tst_MenuPage::picturePath()
{
    QFETCH(QString, imageFile);
    QFETCH(QString, expected);
    QTemporaryDir program;
    QTemporaryDir elsewhere;
    QDir().mkpath(program.filePath(QStringLiteral("images")));
    for (const char *name : {"images/Default3.gif", "images/menu1.gif"}) {
        QFile f(program.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString absolute = elsewhere.filePath(QStringLiteral("my picture.gif"));
    QFile f(absolute);
    QVERIFY(f.open(QIODevice::WriteOnly));
    if (imageFile == u"ABS")
        imageFile = absolute;
    const QString result = MenuPage::picturePath(imageFile, program.path());
    QCOMPARE(result, expected == u"ABS:" ? absolute : program.path() + expected);
}

QTEST_GUILESS_MAIN(tst_MenuPage)
#include "tst_menupage.moc"
