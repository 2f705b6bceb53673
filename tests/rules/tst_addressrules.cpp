#include "TestSupport.h"

#include "core/ProgramInfo.h"
#include "core/basBrowser.h"
#include "rules/AddressRules.h"

#include <QtTest>

using namespace basBrowser;

class tst_AddressRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void normalizeAddress_data();
    void normalizeAddress();
    void normalizeRewritesItsArgument();
    void siteRoot_data();
    void siteRoot();
    void filterDecision_data();
    void filterDecision();
    void encodedAndReadableForms_data();
    void encodedAndReadableForms();
    void markersPassOnlyTheirOwnPages_data();
    void markersPassOnlyTheirOwnPages();
    void helpPagesOfOtherProgramFolders_data();
    void helpPagesOfOtherProgramFolders();
    void readableAddress_data();
    void readableAddress();
    void blankEntriesApproveNothing();
    void badInputIsDecided_data();
    void badInputIsDecided();
    void fullListOfSites();
    void preparedListFollowsTheArray();
    void repairNeverApproves_data();
    void repairNeverApproves();
};

namespace {

// The program folder of these tests, as the engine and as a person write it.
const QString kHelpFolder = QStringLiteral("file:///opt/Wendora%20Explorer/html/");
const QString kReadableHelpFolder = QStringLiteral("file:///opt/Wendora Explorer/html/");

SiteArray listOf(const QStringList &entries, int first = 1)
{
    SiteArray sites;
    for (int i = 0; i < entries.size(); ++i)
        sites[std::size_t(first + i)] = entries[i];
    return sites;
}

} // namespace

void tst_AddressRules::initTestCase()
{
    TestSupport::isolateFiles();
    ProgramInfo::setFolderForTesting(QStringLiteral("/opt/Wendora Explorer/"));
}

void tst_AddressRules::normalizeAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("normalized");
    const QString intro = QStringLiteral("/opt/Wendora Explorer/html/WendoraHelpIntro.htm");
    QTest::newRow("doubled http") << "http://http://host/page.htm"
                                  << "http://host/page.htm";
    QTest::newRow("doubled http, capitals") << "HTTP://Http://host/"
                                            << "Http://host/";
    QTest::newRow("http before https") << "http://https://host/dir/"
                                       << "https://host/dir/";
    QTest::newRow("http before file") << "http://file:///home/a/page.htm"
                                      << "file:///home/a/page.htm";
    QTest::newRow("doubled http as the engine writes it") << "http://http//host/page.htm"
                                                          << "http://host/page.htm";
    QTest::newRow("https after http, engine's form") << "http://https//host/"
                                                     << "https://host/";
    QTest::newRow("file after http, engine's form") << "http://file///home/a/p.htm"
                                                    << "file:///home/a/p.htm";
    QTest::newRow("menu link to the intro page") << "http://wendorahelpintro.htm/" << intro;
    QTest::newRow("menu link, other case") << "HTTP://WendoraHelpIntro.HTM/" << intro;
    QTest::newRow("bare intro page name")
        << "WendoraHelpIntro.htm" << QStringLiteral("file://") + intro;
    QTest::newRow("bare name, lower case")
        << "wendorahelpintro.htm" << QStringLiteral("file://") + intro;
    QTest::newRow("intro name without the slash") << "http://wendorahelpintro.htm"
                                                  << "http://wendorahelpintro.htm";
    QTest::newRow("ordinary address unchanged") << "http://pbskids.org/games/"
                                                << "http://pbskids.org/games/";
    QTest::newRow("https unchanged") << "https://pbskids.org/"
                                     << "https://pbskids.org/";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("short") << "http"
                           << "http";
}

void tst_AddressRules::normalizeAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, normalized);
    QCOMPARE(normalizedAddress(address, QStringLiteral("/opt/Wendora Explorer")), normalized);
    QCOMPARE(NormalizeAddress(address), normalized);
}

void tst_AddressRules::normalizeRewritesItsArgument()
{
    QString address = QStringLiteral("http://http://host/");
    NormalizeAddress(address);
    QCOMPARE(address, QStringLiteral("http://host/"));
}

void tst_AddressRules::siteRoot_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("root");
    QTest::newRow("folder with slash") << "http://host/dir/"
                                       << "host/dir/";
    QTest::newRow("page in folder") << "http://host/dir/page.htm"
                                    << "host/dir";
    QTest::newRow("folder without slash") << "http://host/dir"
                                          << "host/dir";
    QTest::newRow("bare host") << "host"
                               << "host";
    QTest::newRow("page at the top") << "http://host/page.htm"
                                     << "host";
    QTest::newRow("file scheme dropped") << "file://host/dir/"
                                         << "host/dir/";
    QTest::newRow("https kept") << "https://host/dir/"
                                << "https://host/dir/";
    QTest::newRow("dot before the last slash only") << "http://www.host.org/dir/"
                                                    << "www.host.org/dir/";
    QTest::newRow("bare scheme") << "http://"
                                 << "";
}

void tst_AddressRules::siteRoot()
{
    QFETCH(QString, entry);
    QFETCH(QString, root);
    QCOMPARE(siteRootOf(entry), root);
    QString copy = entry;
    QCOMPARE(GetSiteRoot(copy), root);
    QCOMPARE(copy, root);
}

void tst_AddressRules::filterDecision_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("approved");
    QTest::newRow("under a folder") << "http://host/dir/"
                                    << "http://host/dir/sub/page.htm" << true;
    QTest::newRow("folder without its slash") << "http://host/dir/"
                                              << "http://host/dir" << false;
    QTest::newRow("beside the folder") << "http://host/dir/"
                                       << "http://host/page.htm" << false;
    QTest::newRow("page entry approves its folder") << "http://host/dir/page.htm"
                                                    << "http://host/dir/sub/page.htm" << true;
    QTest::newRow("page entry, longer folder name") << "http://host/dir/page.htm"
                                                    << "http://host/directory/page.htm" << true;
    QTest::newRow("folder entry without slash") << "http://host/dir"
                                                << "http://host/dir/page.htm" << true;
    QTest::newRow("host contained in another") << "host"
                                               << "http://otherhost/page.htm" << true;
    QTest::newRow("https request of an http entry") << "http://host/page.htm"
                                                    << "https://host/sub/page.htm" << true;
    QTest::newRow("help page of the program")
        << "http://host/" << kHelpFolder + QStringLiteral("WendoraHelpPage.htm") << true;
    QTest::newRow("help name on a web server") << "http://host/"
                                               << "http://evil/wendorahelp.htm" << false;
    QTest::newRow("cancelled-navigation page") << "http://host/"
                                               << "about:NavigationCanceled" << true;
    QTest::newRow("other site") << "http://host/dir/"
                                << "http://elsewhere.org/" << false;
    QTest::newRow("letter case ignored") << "http://Host/Dir/"
                                         << "HTTP://HOST/DIR/x.htm" << true;
    QTest::newRow("entry without scheme") << "host/dir"
                                          << "file://host/dir/x" << true;
    QTest::newRow("bare scheme approves nothing") << "http://"
                                                  << "http://anything/" << false;
}

void tst_AddressRules::filterDecision()
{
    QFETCH(QString, entry);
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    QCOMPARE(IsAddressApproved(requested, listOf({entry}, 7)), approved);
}

// The engine hands addresses on encoded; the list holds them as the supervisor
// typed them.
void tst_AddressRules::encodedAndReadableForms_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("approved");
    const QString blanks = QStringLiteral("http://127.0.0.1:8080/my dir/über/start.htm");
    QTest::newRow("blank and umlaut, the page itself")
        << blanks << "http://127.0.0.1:8080/my%20dir/%C3%BCber/start.htm" << true;
    QTest::newRow("blank and umlaut, a page beneath")
        << blanks << "http://127.0.0.1:8080/my%20dir/%C3%BCber/sub/b.htm" << true;
    QTest::newRow("blank and umlaut, as typed")
        << blanks << "http://127.0.0.1:8080/my dir/über/x" << true;
    QTest::newRow("blank, the folder beside")
        << blanks << "http://127.0.0.1:8080/my%20dir/other/start.htm" << false;
    QTest::newRow("blank, a longer folder name") << "http://host/my dir/"
                                                 << "http://host/my%20dirt/" << false;
    QTest::newRow("non-ASCII host as the engine writes it")
        << "http://bücher.example/kinder/"
        << "http://xn--bcher-kva.example/kinder/a.htm" << true;
    QTest::newRow("non-ASCII host, another folder")
        << "http://bücher.example/kinder/"
        << "http://xn--bcher-kva.example/other/" << false;
    QTest::newRow("punycode entry, encoded request") << "http://xn--bcher-kva.example/"
                                                     << "http://xn--bcher-kva.example/x" << true;
    QTest::newRow("query typed with a blank") << "http://host/search?q=a b"
                                              << "http://host/search?q=a%20b&page=2" << true;
    QTest::newRow("encoded slash in another site's query")
        << "http://host/dir/"
        << "http://elsewhere/?to=host%2Fdir%2F" << true;
    QTest::newRow("other site, encoded") << "http://host/dir/"
                                         << "http://other/%20host/" << false;
    // Letter case is ignored for ASCII letters only: no other character stands
    // for an ASCII one, so a look-alike host never passes for a listed one.
    const QString pbs = QStringLiteral("pbskids.org");
    QTest::newRow("dotless i, encoded") << pbs << "http://xn--pbskds-s9a.org/" << false;
    QTest::newRow("dotless i, readable") << pbs << "http://pbsk\u0131ds.org/" << false;
    QTest::newRow("dotless i in a page entry, encoded")
        << "http://kids.example.org/games/index.htm"
        << "http://xn--kds-jua.example.org/games/" << false;
    QTest::newRow("dotless i in a page entry, readable")
        << "http://kids.example.org/games/index.htm"
        << "http://k\u0131ds.example.org/games/" << false;
    QTest::newRow("sharp s listed, ss requested") << "straße.example"
                                                  << "http://strasse.example/" << false;
    QTest::newRow("sharp s listed, SS requested") << "straße.example"
                                                  << "http://STRASSE.EXAMPLE/" << false;
    QTest::newRow("ss listed, sharp s requested, encoded")
        << "strasse.example"
        << "http://xn--strae-oqa.example/" << false;
    QTest::newRow("ss listed, sharp s requested, readable") << "strasse.example"
                                                            << "http://straße.example/" << false;
    QTest::newRow("sharp s listed and requested, encoded")
        << "straße.example"
        << "http://xn--strae-oqa.example/x" << true;
    QTest::newRow("long s in the path, readable") << "http://host/class/"
                                                  << "http://host/cla\u017Fs/" << false;
    QTest::newRow("long s in the path, encoded") << "http://host/class/"
                                                 << "http://host/cla%C5%BFs/" << false;
    QTest::newRow("Kelvin sign in the path, encoded") << "http://host/kids/"
                                                      << "http://host/%E2%84%AAids/" << false;
    QTest::newRow("ACE label of a plain name") << pbs << "http://xn--pbskids-.org/" << false;
    QTest::newRow("ASCII letters in any case") << "http://PBSKids.org/Games/"
                                               << "HTTP://pbskids.ORG/games/x" << true;
}

void tst_AddressRules::encodedAndReadableForms()
{
    QFETCH(QString, entry);
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    QCOMPARE(IsAddressApproved(requested, listOf({entry}, 2)), approved);
}

// With nothing on the list, the engine's cancel page and the program's own help
// pages pass, and no other address that merely holds their names.
void tst_AddressRules::markersPassOnlyTheirOwnPages_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("approved");
    const auto rows = [](const char *name, const QString &address, bool approved) {
        QTest::newRow(name) << address << approved;
    };
    rows("cancel page", QStringLiteral("about:NavigationCanceled"), true);
    rows("cancel page, other case", QStringLiteral("About:navigationcanceled"), false);
    rows("cancel page with a fragment", QStringLiteral("about:NavigationCanceled#x"), false);
    rows("cancel page, longer name", QStringLiteral("about:NavigationCanceledX"), false);
    rows("cancel name in a query",
         QStringLiteral("http://elsewhere.example/?x=about:NavigationCanceled"), false);
    rows("cancel name in a query, encoded",
         QStringLiteral("http://elsewhere.example/?x=about%3ANavigationCanceled"), false);
    rows("cancel name in a fragment",
         QStringLiteral("http://elsewhere.example/#about:navigationcanceled"), false);
    rows("cancel name in a script", QStringLiteral("javascript:'about:NavigationCanceled'"), false);

    for (const char *page : {"WendoraHelpIntro.htm", "WendoraHelpPage.htm", "WendoraHelp12.htm"}) {
        rows(page, kHelpFolder + QLatin1String(page), true);
        rows(qPrintable(QStringLiteral("%1, readable").arg(QLatin1String(page))),
             kReadableHelpFolder + QLatin1String(page), true);
    }
    rows("help page at a place in it", kHelpFolder + QStringLiteral("WendoraHelpPage.htm#grownups"),
         true);
    rows("help page with a query", kHelpFolder + QStringLiteral("WendoraHelpPage.htm?x=1"), false);
    rows("help name in a query", QStringLiteral("http://elsewhere.example/?x=WendoraHelp"), false);
    rows("help name as a folder", QStringLiteral("http://elsewhere.example/WendoraHelp/"), false);
    rows("help page on a web server",
         QStringLiteral("http://elsewhere.example/opt/Wendora%20Explorer/html/WendoraHelpPage.htm"),
         false);
    rows("help page of a file host",
         QStringLiteral("file://elsewhere.example/opt/Wendora%20Explorer/html/WendoraHelpPage.htm"),
         false);
    rows("help name in a file's fragment", kHelpFolder + QStringLiteral("Other.htm#WendoraHelp"),
         false);
    rows("other page of the help folder", kHelpFolder + QStringLiteral("Other.htm"), false);
    rows("help name in the program folder",
         QStringLiteral("file:///opt/Wendora%20Explorer/WendoraHelpPage.htm"), false);
    rows("help name in another html folder", QStringLiteral("file:///tmp/html/WendoraHelpPage.htm"),
         false);
    rows("folder beginning with html",
         QStringLiteral("file:///opt/Wendora%20Explorer/html2/WendoraHelpPage.htm"), false);
    rows("folder beginning with the program folder's name",
         QStringLiteral("file:///opt/Wendora%20Explorer2/html/WendoraHelpPage.htm"), false);
    rows("a folder beneath html", kHelpFolder + QStringLiteral("sub/WendoraHelpPage.htm"), false);
    rows("up out of a help folder",
         kHelpFolder + QStringLiteral("WendoraHelp/../../../../etc/passwd"), false);
    rows("up out, readable",
         kReadableHelpFolder + QStringLiteral("WendoraHelp/../../../../etc/passwd"), false);
    rows("up out, dots encoded",
         kHelpFolder + QStringLiteral("WendoraHelp/%2E%2E/%2E%2E/secret.htm"), false);
    rows("into html and up again",
         QStringLiteral("file:///opt/Wendora%20Explorer/html/../../../etc/WendoraHelpX"), false);
    rows("encoded slashes", kHelpFolder + QStringLiteral("WendoraHelp%2F..%2F..%2Fsecret.htm"),
         false);
    rows("encoded backslashes", kHelpFolder + QStringLiteral("WendoraHelp%5C..%5C..%5Csecret.htm"),
         false);
    rows("backslashes", kReadableHelpFolder + QStringLiteral("WendoraHelp\\..\\..\\secret.htm"),
         false);
}

void tst_AddressRules::markersPassOnlyTheirOwnPages()
{
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    QCOMPARE(IsAddressApproved(requested, SiteArray()), approved);
    QCOMPARE(
        IsAddressApproved(requested, listOf({QStringLiteral("  "), QStringLiteral("http://")})),
        approved);
    const bool ownPage = isCancelledNavigationPage(requested) ||
                         isHelpPage(requested, QStringLiteral("/opt/Wendora Explorer"));
    QCOMPARE(ownPage, approved);
}

void tst_AddressRules::helpPagesOfOtherProgramFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("helpPage");
    const QString accented = QStringLiteral("/opt/Wend\u00F6ra");
    QTest::newRow("accented folder, encoded")
        << accented << "file:///opt/Wend%C3%B6ra/html/WendoraHelpPage.htm" << true;
    QTest::newRow("accented folder, readable")
        << accented << "file:///opt/Wend\u00F6ra/html/WendoraHelpPage.htm" << true;
    QTest::newRow("accented folder, the plain name beside it")
        << accented << "file:///opt/Wendora/html/WendoraHelpPage.htm" << false;
    QTest::newRow("folder given with its slash") << "/opt/w/"
                                                 << "file:///opt/w/html/WendoraHelp11.htm" << true;
    QTest::newRow("the root folder") << "/"
                                     << "file:///html/WendoraHelp11.htm" << true;
}

void tst_AddressRules::helpPagesOfOtherProgramFolders()
{
    QFETCH(QString, folder);
    QFETCH(QString, address);
    QFETCH(bool, helpPage);
    QCOMPARE(isHelpPage(address, folder), helpPage);
}

void tst_AddressRules::readableAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("readable");
    QTest::newRow("blank and umlaut") << "http://h:81/my%20dir/%C3%BCber/?q=%C3%A4%20b#t%20x"
                                      << "http://h:81/my dir/über/?q=ä b#t x";
    QTest::newRow("punycode host") << "https://xn--bcher-kva.example/"
                                   << "https://bücher.example/";
    QTest::newRow("file address") << "file:///home/a%20b/p.htm"
                                  << "file:///home/a b/p.htm";
    QTest::newRow("user name") << "ftp://a%20b@host/"
                               << "ftp://a b@host/";
    QTest::newRow("no scheme") << "host/a%20b"
                               << "host/a b";
    QTest::newRow("plain") << "http://host/page.htm"
                           << "http://host/page.htm";
}

void tst_AddressRules::readableAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, readable);
    QCOMPARE(basBrowser::readableAddress(address), readable);
}

void tst_AddressRules::blankEntriesApproveNothing()
{
    const SiteArray sites = listOf({QStringLiteral("   "), QString()});
    QVERIFY(!IsAddressApproved(QStringLiteral("http://host/"), sites));
    QVERIFY(!IsAddressApproved(QString(), sites));
    QVERIFY(IsAddressApproved(kHelpFolder + QStringLiteral("WendoraHelpIntro.htm"), sites));
}

void tst_AddressRules::badInputIsDecided_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("approved");
    QTest::newRow("10,000 characters, foreign")
        << QStringLiteral("http://elsewhere.org/") + QString(10000, u'a') << false;
    QTest::newRow("10,000 characters, approved")
        << QStringLiteral("http://pbskids.org/") + QString(10000, u'a') << true;
    QTest::newRow("non-ASCII host") << QStringLiteral("http://bücher.example/") << false;
    QTest::newRow("punycode host") << QStringLiteral("http://xn--bcher-kva.example/") << false;
    QTest::newRow("approved non-ASCII host") << QStringLiteral("http://kinder.ü.example/a") << true;
    QTest::newRow("javascript address") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("data address") << QStringLiteral("data:text/html,<p>x</p>") << false;
}

void tst_AddressRules::badInputIsDecided()
{
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    const SiteArray sites = listOf(
        {QStringLiteral("http://pbskids.org/"), QStringLiteral("http://kinder.ü.example/")}, 2);
    QString normalized = requested;
    NormalizeAddress(normalized);
    QCOMPARE(IsAddressApproved(normalized, sites), approved);
}

void tst_AddressRules::fullListOfSites()
{
    SiteArray sites;
    for (int i = 1; i <= 199; ++i)
        sites[std::size_t(i)] = QStringLiteral("http://site%1.example/dir/").arg(i);
    QVERIFY(IsAddressApproved(QStringLiteral("http://site199.example/dir/page"), sites));
    QVERIFY(IsAddressApproved(QStringLiteral("http://site1.example/dir/"), sites));
    QVERIFY(!IsAddressApproved(QStringLiteral("http://site200.example/other/"), sites));
    // Index 200 is never part of the list.
    sites[200] = QStringLiteral("http://site200.example/");
    QVERIFY(!IsAddressApproved(QStringLiteral("http://site200.example/other/"), sites));
}

// The content pane keeps one prepared list and brings it up to date with the
// site array before every decision.
void tst_AddressRules::preparedListFollowsTheArray()
{
    SiteArray sites = listOf({QStringLiteral("http://old.example/dir/"),
                              QStringLiteral("http://short"), QStringLiteral("ab")});
    ApprovedSites approved;
    approved.update(sites);
    QVERIFY(approved.approves(QStringLiteral("http://old.example/dir/x")));
    QVERIFY(approved.approves(QStringLiteral("http://www.short.example/")));
    QVERIFY(approved.approves(QStringLiteral("http://cab.example/"))); // contains "ab"

    sites[1] = QStringLiteral("http://new.example/");
    sites[3].clear();
    approved.update(sites);
    QVERIFY(!approved.approves(QStringLiteral("http://old.example/dir/x")));
    QVERIFY(approved.approves(QStringLiteral("http://NEW.example/page")));
    QVERIFY(!approved.approves(QStringLiteral("http://cab.example/")));

    // The same text assigned again changes nothing.
    sites[1] = QStringLiteral("http://new.example/");
    approved.update(sites);
    QVERIFY(approved.approves(QStringLiteral("http://new.example/page")));
}

// The content pane decides on the address the engine will fetch: a repaired
// form may refuse it, never approve it.
void tst_AddressRules::repairNeverApproves_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("approved");

    const QStringList none;
    // A host named "file": the engine fetches it over http.
    QTest::newRow("http to a host named file, empty list")
        << "http://file///opt/Wendora%20Explorer/html/WendoraHelp12.htm" << none << false;
    QTest::newRow("http to a host named file, readable folder")
        << "http://file///opt/Wendora Explorer/html/WendoraHelp12.htm" << none << false;
    QTest::newRow("http to a host named file, as typed")
        << "http://file:///opt/Wendora%20Explorer/html/WendoraHelp12.htm" << none << false;
    QTest::newRow("http to a host named file, a site listed")
        << "http://file///opt/Wendora%20Explorer/html/WendoraHelp12.htm"
        << QStringList{QStringLiteral("http://kids.example.org/")} << false;
    QTest::newRow("the help page itself")
        << kHelpFolder + QStringLiteral("WendoraHelp12.htm") << none << true;
    QTest::newRow("the introduction page by its menu link")
        << "http://wendorahelpintro.htm/" << none << false;
    QTest::newRow("doubled prefix of a listed site")
        << "http://http//kids.example.org/games/"
        << QStringList{QStringLiteral("kids.example.org/")} << true;
    QTest::newRow("repair takes the listed root away")
        << "http://http//kids.example.org/" << QStringList{QStringLiteral("http//kids")} << false;
    QTest::newRow("listed site") << "http://kids.example.org/games/"
                                 << QStringList{QStringLiteral("kids.example.org/")} << true;
}

void tst_AddressRules::repairNeverApproves()
{
    QFETCH(QString, reported);
    QFETCH(QStringList, listed);
    QFETCH(bool, approved);
    QCOMPARE(IsReportedAddressApproved(reported, listOf(listed)), approved);
}

QTEST_GUILESS_MAIN(tst_AddressRules)
#include "tst_addressrules.moc"
