/*
 * Checks the rules that decide which addresses a pane may load. NormalizeAddress repairs doubled
 * scheme prefixes and menu links to the intro help page. GetSiteRoot cuts a list entry to the root
 * text that the Contains rule searches for. IsAddressApproved, approvesWholeSite and the prepared
 * ApprovedSites list decide a requested address against a SiteArray, under either Contains or
 * WholeSiteName. Most table rows go through checkBothRules, which puts the same question to every
 * entry point, so all of them must agree. initTestCase runs first and sets the program folder that
 * the help-page and normalization rows rely on.
 */
#include "TestSupport.h"

#include "core/ProgramInfo.h"
#include "core/basBrowser.h"
#include "rules/AddressRules.h"

#include <QtTest>

using namespace basBrowser;

// Each slot with a _data twin runs once for every row that twin adds; the other slots run once.
class tst_AddressRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before every other slot. NormalizeAddress, which takes no folder argument,
    // must give the same result as normalizedAddress given the folder set here.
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
    void preparedListFollowsTheRule();
    void repairNeverApproves_data();
    void repairNeverApproves();
};

namespace {

// The program folder of these tests, as the engine and as a person write it.
const QString kHelpFolder = QStringLiteral("file:///opt/Wendora%20Explorer/html/");
// The same folder with its blank unencoded. The marker rows expect a help page in either form to
// count as being in the help folder.
const QString kReadableHelpFolder = QStringLiteral("file:///opt/Wendora Explorer/html/");

// Puts entries into consecutive slots, starting at index first, and leaves every other slot empty.
// For example, listOf({a, b}, 2) fills sites[2] and sites[3]. The default start of 1 matches the
// 1-to-199 range that fullListOfSites fills.
SiteArray listOf(const QStringList &entries, int first = 1)
{
    SiteArray sites;
    for (int i = 0; i < entries.size(); ++i)
        sites[std::size_t(first + i)] = entries[i];
    return sites;
}

// Both rules decide alike in every form: the plain function, the prepared list
// (also switched from the other rule, and with 198 other sites around the
// entry) and, for the whole-site rule, the single-entry form. And the
// whole-site rule never approves what Contains refuses.
void checkBothRules(const QString &entry, const QString &requested, bool approved, bool wholeSite,
                    int at = 7)
{
    // Checks the table itself. A row saying the whole-site rule approves while Contains refuses
    // breaks the rule that WholeSiteName only narrows Contains, so such a row fails here before
    // any call is made.
    QVERIFY2(approved || !wholeSite, "the table says the whole-site rule approves more");
    // The entry stands alone at index at (7 by default), so a decision cannot rely on the entry
    // being in the first slot.
    const SiteArray sites = listOf({entry}, at);
    // The call without a rule must agree with the explicit Contains call, which is what makes
    // Contains the default.
    QCOMPARE(IsAddressApproved(requested, sites), approved);
    QCOMPARE(IsAddressApproved(requested, sites, SiteMatch::Contains), approved);
    QCOMPARE(IsAddressApproved(requested, sites, SiteMatch::WholeSiteName), wholeSite);
    // approvesWholeSite takes a single entry rather than an array, and must give the same decision
    // as the array form under WholeSiteName.
    QCOMPARE(approvesWholeSite(requested, entry), wholeSite);

    // One prepared list is switched to WholeSiteName, then Contains, then WholeSiteName again over
    // the same array. Each answer must follow the rule of the latest update, so nothing left
    // behind by the other rule may change a decision.
    ApprovedSites prepared;
    prepared.update(sites, SiteMatch::WholeSiteName);
    QCOMPARE(prepared.approves(requested), wholeSite);
    prepared.update(sites);
    QCOMPARE(prepared.approves(requested), approved);
    prepared.update(sites, SiteMatch::WholeSiteName);
    QCOMPARE(prepared.approves(requested), wholeSite);

    // Every slot from 1 to 199 holds an unrelated site folder, then slot 99 is replaced by the
    // entry. The decision must come out as it does with the entry alone, whether it sits among 198
    // others or not.
    SiteArray full;
    for (int i = 1; i <= 199; ++i)
        full[std::size_t(i)] = QStringLiteral("http://site%1.example.org/dir/").arg(i);
    full[99] = entry;
    QCOMPARE(IsAddressApproved(requested, full), approved);
    QCOMPARE(IsAddressApproved(requested, full, SiteMatch::WholeSiteName), wholeSite);
}

} // namespace

// Runs before every other slot.
void tst_AddressRules::initTestCase()
{
    TestSupport::isolateFiles();
    // The blank in this folder is why the help rows check both the %20 form in kHelpFolder and the
    // readable form.
    ProgramInfo::setFolderForTesting(QStringLiteral("/opt/Wendora Explorer/"));
}

// Each row pairs an address with its normalized form. A doubled scheme prefix keeps only the inner
// scheme, whether the inner one is written with its colon or without it, as the engine writes it.
// The intro help page's name becomes a path in the program's html folder.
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
    // A menu link is the page name written as a host with a closing '/'. The letters are matched
    // in any case, and the result is the local path without any scheme.
    QTest::newRow("menu link to the intro page") << "http://wendorahelpintro.htm/" << intro;
    QTest::newRow("menu link, other case") << "HTTP://WendoraHelpIntro.HTM/" << intro;
    QTest::newRow("bare intro page name")
        << "WendoraHelpIntro.htm" << QStringLiteral("file://") + intro;
    QTest::newRow("bare name, lower case")
        << "wendorahelpintro.htm" << QStringLiteral("file://") + intro;
    // Without the closing '/', the address is not read as the menu link and stays as it is.
    QTest::newRow("intro name without the slash") << "http://wendorahelpintro.htm"
                                                  << "http://wendorahelpintro.htm";
    QTest::newRow("ordinary address unchanged") << "http://pbskids.org/games/"
                                                << "http://pbskids.org/games/";
    QTest::newRow("https unchanged") << "https://pbskids.org/"
                                     << "https://pbskids.org/";
    // Empty and too-short input come back unchanged instead of failing.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("short") << "http"
                           << "http";
}

// Both forms are checked: normalizedAddress with the folder given, and NormalizeAddress, which
// must find the same folder through initTestCase.
void tst_AddressRules::normalizeAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, normalized);
    QCOMPARE(normalizedAddress(address, QStringLiteral("/opt/Wendora Explorer")), normalized);
    QCOMPARE(NormalizeAddress(address), normalized);
}

// NormalizeAddress rewrites the QString passed to it in place, not only its return value.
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
    // https stays in the root. This is why the filter rows later have an https entry refuse both
    // http requests and subdomains.
    QTest::newRow("https kept") << "https://host/dir/"
                                << "https://host/dir/";
    QTest::newRow("dot before the last slash only") << "http://www.host.org/dir/"
                                                    << "www.host.org/dir/";
    // With only a scheme the root is empty, and the filter rows expect an empty root to approve
    // nothing.
    QTest::newRow("bare scheme") << "http://"
                                 << "";
}

// GetSiteRoot both returns the root and overwrites its argument with it, while siteRootOf leaves
// its input alone.
void tst_AddressRules::siteRoot()
{
    QFETCH(QString, entry);
    QFETCH(QString, root);
    QCOMPARE(siteRootOf(entry), root);
    QString copy = entry;
    QCOMPARE(GetSiteRoot(copy), root);
    QCOMPARE(copy, root);
}

// Each row gives both rules' decisions: "approved" for Contains (the default),
// "wholeSite" for WholeSiteName, which only ever narrows it.
void tst_AddressRules::filterDecision_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("wholeSite");
    // Builds one row from C strings read as UTF-8, so the non-ASCII entries below reach the rules
    // as the characters written in the source.
    const auto row = [](const char *name, const char *entry, const char *requested, bool approved,
                        bool wholeSite) {
        QTest::newRow(name) << QString::fromUtf8(entry) << QString::fromUtf8(requested) << approved
                            << wholeSite;
    };
    // The root 'host/dir/' appears in the request, and the request lies in that folder, so both
    // rules approve.
    row("under a folder", "http://host/dir/", "http://host/dir/sub/page.htm", true, true);
    // Under the whole-site rule "/dir" is the folder itself, but Contains wants
    // the "/" written in the entry, and the whole-site rule never approves more.
    row("folder without its slash", "http://host/dir/", "http://host/dir", false, false);
    row("beside the folder", "http://host/dir/", "http://host/page.htm", false, false);
    // A page entry's root is its folder without the slash, 'host/dir', so any request under that
    // folder passes both rules.
    row("page entry approves its folder", "http://host/dir/page.htm",
        "http://host/dir/sub/page.htm", true, true);
    // 'host/dir' is a substring of 'host/directory/page.htm', so Contains approves. The whole-site
    // rule ends the folder at '/' and refuses.
    row("page entry, longer folder name", "http://host/dir/page.htm",
        "http://host/directory/page.htm", true, false);
    row("folder entry without slash", "http://host/dir", "http://host/dir/page.htm", true, true);
    // The root 'host' lies inside 'otherhost', so Contains approves. The whole-site rule compares
    // host names and refuses.
    row("host contained in another", "host", "http://otherhost/page.htm", true, false);
    // The http entry's root has no scheme, so an https request under the same host and folder
    // passes both rules.
    row("https request of an http entry", "http://host/page.htm", "https://host/sub/page.htm", true,
        true);
    // The program's own help page passes even though the list does not name it.
    QTest::newRow("help page of the program")
        << "http://host/" << kHelpFolder + QStringLiteral("WendoraHelpPage.htm") << true << true;
    // Only a file address in the program's html folder counts as help. The same name on a web
    // server does not.
    row("help name on a web server", "http://host/", "http://evil/wendorahelp.htm", false, false);
    row("cancelled-navigation page", "http://host/", "about:NavigationCanceled", true, true);
    row("other site", "http://host/dir/", "http://elsewhere.org/", false, false);
    row("letter case ignored", "http://Host/Dir/", "HTTP://HOST/DIR/x.htm", true, true);
    // An entry without a scheme is an http site: not a file: address.
    row("entry without scheme", "host/dir", "file://host/dir/x", true, false);
    row("bare scheme approves nothing", "http://", "http://anything/", false, false);

    // The design's worked examples: the listed site named elsewhere in the address.
    const char *kids = "http://kids.example/";
    // The root 'kids.example/' appears in the query, so Contains approves. The whole-site rule
    // reads the host 'share.example' and refuses.
    row("listed site in a sharing link's query", kids,
        "http://share.example/share?u=http://kids.example/", true, false);
    row("ad frame naming the listed page", kids,
        "http://ads.example/frame?ref=http://kids.example/page", true, false);
    row("host ending in the listed host", kids, "http://xkids.example/", true, false);
    row("listed host as another site's folder", kids, "http://other.example/kids.example/", true,
        false);
    row("listed host with a slash in a fragment", kids, "http://other.example/#kids.example/", true,
        false);
    // Without the closing "/" of the entry the host alone is its root.
    row("listed host in a fragment", "kids.example", "http://other.example/#kids.example", true,
        false);
    // The root is 'kids.example/', and the fragment lacks the '/', so even Contains refuses.
    row("listed host in a fragment, entry with its slash", kids,
        "http://other.example/#kids.example", false, false);
    // The listed name appears as the user name, so Contains finds it. The whole-site rule takes
    // the real host after the '@'.
    row("listed host as the user name", "kids.example", "http://kids.example@other.example/", true,
        false);
    row("listed host as user name and password", "kids.example",
        "http://kids.example:pw@other.example/", true, false);
    row("listed host as the user name, entry with its slash", kids,
        "http://kids.example@other.example/", false, false);
    // Contains finds the entry at the start of the host. The whole-site rule needs the host to
    // equal the listed name or end in '.' followed by it.
    row("listed host as the start of another host", "kids.example",
        "http://kids.example.evil.example/", true, false);
    row("the site itself", kids, "http://kids.example/", true, true);
    row("the site over https", kids, "https://kids.example/a/b", true, true);
    // Under the whole-site rule, subdomains pass at any depth.
    row("a subdomain", kids, "http://www.kids.example/x", true, true);
    row("a subdomain of a subdomain", kids, "https://a.b.kids.example/c/d.htm", true, true);
    row("a deeper page", kids, "http://kids.example/a/b/c/page.htm?x=1#top", true, true);
    // An entry for a subdomain does not approve its parent domain: the host must end in the listed
    // name, not the other way round.
    row("the parent domain of a listed subdomain", "www.kids.example/", "http://kids.example/",
        false, false);
    // The whole-site rule ignores user information before the '@' when the host after it is the
    // listed one.
    row("a user name on the listed host", kids, "http://user@kids.example/", true, true);
    row("user name and password on the listed host", kids, "http://user:pw@kids.example/x", true,
        true);
    // A foreign address in the query does not stop the listed host from approving.
    row("another site in the query", kids, "http://kids.example/?to=http://other.example/", true,
        true);

    // Host names: any case, a trailing dot. The trailing dot takes the entry's
    // closing "/" away from the address, so Contains needs an entry without it.
    row("host in capitals with a trailing dot", "kids.example", "http://KIDS.EXAMPLE./", true,
        true);
    row("subdomain with a trailing dot", "kids.example", "https://www.kids.example./games/", true,
        true);
    // 'KIDS.EXAMPLE./' does not contain 'kids.example/', because the dot stands before the '/'. So
    // Contains refuses, and the whole-site rule, which is never wider, refuses too.
    row("trailing dot, entry with its slash", kids, "http://KIDS.EXAMPLE./", false, false);
    row("trailing dot in the entry", "kids.example./", "http://kids.example./x", true, true);
    // A trailing dot in the entry does not make it match the form without the dot.
    row("trailing dot in the entry, address without", "kids.example./", "http://kids.example/x",
        false, false);

    // Ports. The scheme's default port is no port; an entry without a port
    // approves the default port only.
    row("listed port", "http://kids.example:8080/", "http://kids.example:8080/x", true, true);
    // A port in the entry carries over to https, because the root has dropped the http scheme.
    row("listed port, https", "http://kids.example:8080/", "https://kids.example:8080/x", true,
        true);
    row("listed port, subdomain", "kids.example:8080/", "http://www.kids.example:8080/", true,
        true);
    // 'kids.example:8080/' is not in 'kids.example/', so once a port is listed, a request on the
    // default port is refused.
    row("listed port, default requested", "http://kids.example:8080/", "http://kids.example/",
        false, false);
    row("listed port, another port requested", "http://kids.example:8080/",
        "http://kids.example:9090/", false, false);
    // Contains finds 'kids.example' inside 'kids.example:8080'. The whole-site rule allows an
    // entry without a port only the scheme's default port.
    row("no port listed, a port requested", "kids.example", "http://kids.example:8080/", true,
        false);
    // Naming the default port counts as naming no port: ':80' for http and ':443' for https.
    row("no port listed, http's default named", "kids.example", "http://kids.example:80/", true,
        true);
    row("no port listed, https's default named", "kids.example", "https://kids.example:443/", true,
        true);
    // 80 is not https's default, so here it is a port the entry did not list.
    row("no port listed, http's port over https", "kids.example", "https://kids.example:80/", true,
        false);
    row("default port listed, named again", "http://kids.example:80/", "http://kids.example:80/x",
        true, true);
    // The entry keeps ':80' in its root, and a request without a port does not contain that text,
    // so both rules refuse.
    row("default port listed, none requested", "http://kids.example:80/", "http://kids.example/x",
        false, false);

    // Folders end at a "/"; "." and ".." are read as the engine reads them.
    const char *games = "http://site.example/games/index.htm";
    // The root of this page entry is 'site.example/games'. The folder without its slash still
    // passes the whole-site rule, which reads it as the folder.
    row("page entry, the folder without its slash", games, "http://site.example/games", true, true);
    row("page entry, the folder", games, "http://site.example/games/", true, true);
    row("page entry, a page of the folder", games, "http://site.example/games/x", true, true);
    row("page entry, a longer folder name", games, "http://site.example/gamesevil/", true, false);
    // 'games.htm' contains the root text but is a page beside the folder, not inside it.
    row("page entry, a page named as the folder", games, "http://site.example/games.htm", true,
        false);
    row("folder in capitals", games, "http://site.example/GAMES/x", true, true);
    // Contains sees the root text and approves. The whole-site rule resolves '..' first, which
    // lands in '/evil/', outside the folder.
    row("up out of the folder", games, "http://site.example/games/../evil/", true, false);
    // The whole-site rule takes percent-encoded dots, fully or partly encoded, as dot segments,
    // just like plain dots.
    row("up out of the folder, dots encoded", games, "http://site.example/games/%2E%2E/evil/", true,
        false);
    row("up out of the folder, dots half encoded", games, "http://site.example/games/.%2e/evil/",
        true, false);
    // 'games/x/..' resolves to 'games/', the folder itself, so both rules approve.
    row("up to the folder itself", games, "http://site.example/games/x/..", true, true);
    row("a dot segment inside the folder", games, "http://site.example/games/./x/../y", true, true);
    // Resolved, this address lies under /games/. But the address as written holds
    // 'site.example/evil', not the root text, so Contains refuses and the whole-site rule follows
    // it.
    row("into the folder from beside it", games, "http://site.example/evil/../games/x", false,
        false);
    // Backslashes are read as slashes, so the '..' segments lead out of the folder.
    row("up out with backslashes", games, "http://site.example/games/..\\..\\evil", true, false);
    // Under a folder, an encoded slash inside a segment makes the whole-site rule refuse, even
    // though the folder name matches.
    row("an encoded slash in the folder", games, "http://site.example/games/a%2Fb", true, false);
    row("an encoded slash, up out", games, "http://site.example/games/x%2F..%2F..%2Fevil", true,
        false);
    // When the entry is the whole site with no folder, an encoded slash in the path still passes.
    row("an encoded slash under the site's root", kids, "http://kids.example/a%2Fb", true, true);
    // Dot segments in the query are not path segments, so they do not lead out of the folder.
    row("folder and query", games, "http://site.example/games/?q=../../evil", true, true);
    row("entry without a path", "http://kids.example", "http://kids.example", true, true);
    // The whole-site rule reads this entry's folder as '/games/': 'x' inside it passes, while
    // 'gamesevil' beside it does not.
    row("entry ending in dots, its folder", "kids.example/games/..", "http://kids.example/games/x",
        true, true);
    row("entry ending in dots, a longer folder name", "kids.example/games/..",
        "http://kids.example/gamesevil/", true, false);
    // Entry and request both carry 'a/../games/', and the whole-site rule approves the folder they
    // resolve to.
    row("entry with dot segments", "kids.example/a/../games/", "http://kids.example/a/../games/x",
        true, true);
    // The query repeats the entry's text, which satisfies Contains. The path resolves to
    // '/gamesevil/', so the whole-site rule refuses.
    row("entry with dot segments, beside", "kids.example/a/../games/",
        "http://kids.example/a/../gamesevil/?kids.example/a/../games/", true, false);

    // Names outside ASCII: compared in their ASCII form, and as Contains
    // compares them (the punycode entry needs the punycode address).
    row("IDN listed, punycode requested", "bücher.example", "http://xn--bcher-kva.example/", true,
        true);
    row("IDN listed, a subdomain in punycode", "bücher.example",
        "http://www.xn--bcher-kva.example/lesen/", true, true);
    // The readable request passes as well as the punycode one.
    row("IDN listed, readable requested", "bücher.example", "http://bücher.example/", true, true);
    // A punycode entry does not approve the readable form: Contains needs the same text, and the
    // whole-site rule never approves more.
    row("punycode listed, readable requested", "xn--bcher-kva.example", "http://bücher.example/",
        false, false);
    row("punycode listed, punycode requested", "xn--bcher-kva.example",
        "http://xn--bcher-kva.example/x", true, true);
    // Contains approves because the request holds the entry's ASCII form. The whole-site rule sees
    // another host that only begins with it.
    row("IDN listed, punycode look-alike host", "bücher.example",
        "http://xn--bcher-kva.example.evil.example/", true, false);
    // An entry with a capital non-ASCII letter matches nothing here. Case is ignored only for
    // ASCII letters, so even Contains refuses.
    row("IDN listed in capitals", "BÜCHER.example", "http://xn--bcher-kva.example/", false, false);
    // Full-width letters are not taken as their ASCII look-alikes.
    row("full-width letters requested", "kids.example", "http://\uFF4B\uFF49\uFF44\uFF53.example/",
        false, false);

    // Other schemes.
    row("ftp address", "kids.example", "ftp://kids.example/", true, false);
    // The site's name inside an ftp, script or data address satisfies Contains. The whole-site
    // rule refuses each of them.
    row("script naming the site", "kids.example", "javascript:'kids.example'", true, false);
    row("data address naming the site", "kids.example", "data:text/html,kids.example", true, false);

    // http and https.
    row("https entry, https requested", "https://kids.example/", "https://kids.example/a", true,
        true);
    // Contains keeps "https://" in the root: such an entry is for https only,
    // and not for its subdomains either.
    row("https entry, http requested", "https://kids.example/", "http://kids.example/a", false,
        false);
    row("https entry, a subdomain", "https://kids.example/", "https://www.kids.example/", false,
        false);
    row("http entry, https requested", "http://kids.example/games/", "https://kids.example/games/x",
        true, true);
    row("entry without scheme, http", "kids.example/games/", "http://kids.example/games/x", true,
        true);
    row("entry without scheme, https", "kids.example/games/", "https://kids.example/games/x", true,
        true);
    row("entry without scheme, beside", "kids.example/games/", "http://kids.example/other/", false,
        false);
    // Blanks around an entry are ignored.
    row("entry with spaces around", "  kids.example/games/ ", "https://kids.example/games/", true,
        true);

    // Literal addresses: the address itself, no "subdomains".
    row("IPv4 site", "127.0.0.1:8080/kids/", "http://127.0.0.1:8080/kids/a", true, true);
    // A literal address has no subdomains: '1.127.0.0.1' contains the entry's text, but it is
    // another host.
    row("IPv4 site under another number", "127.0.0.1:8080/kids/", "http://1.127.0.0.1:8080/kids/a",
        true, false);
    // IPv6 literals keep their brackets and port in the root.
    row("IPv6 site", "[2001:db8::1]:8080/kids/", "http://[2001:db8::1]:8080/kids/a", true, true);

    // Local folders: file: entries without a host.
    const char *stories = "file:///home/kids/stories/";
    row("file entry, a page", stories, "file:///home/kids/stories/a.htm", true, true);
    row("file entry, a folder beneath", stories, "file:///home/kids/stories/x/b.htm", true, true);
    row("file entry, a longer folder name", "file:///home/kids/stories/index.htm",
        "file:///home/kids/storiesevil/a.htm", true, false);
    row("file entry, up out", stories, "file:///home/kids/stories/../secret.htm", true, false);
    row("file entry, on another computer", stories, "file://server/home/kids/stories/a.htm", true,
        false);
    // The same path on a web site passes Contains, whose root has dropped the file scheme, but it
    // fails the whole-site rule.
    row("file entry, the folder on a web site", stories,
        "http://evil.example/home/kids/stories/a.htm", true, false);
    // A file entry that names a host approves nothing under the whole-site rule, not even a page
    // in its own folder.
    row("file entry with a host", "file://host/dir/", "file://host/dir/x", true, false);
}

// Each row runs through checkBothRules with the entry at its default index, 7.
void tst_AddressRules::filterDecision()
{
    QFETCH(QString, entry);
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    QFETCH(bool, wholeSite);
    checkBothRules(entry, requested, approved, wholeSite);
}

// The engine hands addresses on encoded; the list holds them as the supervisor
// typed them.
void tst_AddressRules::encodedAndReadableForms_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("wholeSite");
    // The entry has a blank and an umlaut written readably. The engine's request has them
    // percent-encoded, and both rules treat the two forms alike.
    const QString blanks = QStringLiteral("http://127.0.0.1:8080/my dir/über/start.htm");
    QTest::newRow("blank and umlaut, the page itself")
        << blanks << "http://127.0.0.1:8080/my%20dir/%C3%BCber/start.htm" << true << true;
    QTest::newRow("blank and umlaut, a page beneath")
        << blanks << "http://127.0.0.1:8080/my%20dir/%C3%BCber/sub/b.htm" << true << true;
    // The readable form of the request passes as well.
    QTest::newRow("blank and umlaut, as typed")
        << blanks << "http://127.0.0.1:8080/my dir/über/x" << true << true;
    QTest::newRow("blank, the folder beside")
        << blanks << "http://127.0.0.1:8080/my%20dir/other/start.htm" << false << false;
    // Encoded, 'my dir/' is 'my%20dir/', and that text is not in 'my%20dirt/'.
    QTest::newRow("blank, a longer folder name") << "http://host/my dir/"
                                                 << "http://host/my%20dirt/" << false << false;
    QTest::newRow("non-ASCII host as the engine writes it")
        << "http://bücher.example/kinder/"
        << "http://xn--bcher-kva.example/kinder/a.htm" << true << true;
    QTest::newRow("non-ASCII host, another folder")
        << "http://bücher.example/kinder/"
        << "http://xn--bcher-kva.example/other/" << false << false;
    QTest::newRow("punycode entry, encoded request")
        << "http://xn--bcher-kva.example/"
        << "http://xn--bcher-kva.example/x" << true << true;
    // A query in the entry is matched against the encoded request, so extra parameters after it
    // still pass.
    QTest::newRow("query typed with a blank")
        << "http://host/search?q=a b"
        << "http://host/search?q=a%20b&page=2" << true << true;
    // Contains approves because the encoded slashes are read as the root 'host/dir/'. The
    // whole-site rule reads the host 'elsewhere'.
    QTest::newRow("encoded slash in another site's query")
        << "http://host/dir/"
        << "http://elsewhere/?to=host%2Fdir%2F" << true << false;
    QTest::newRow("other site, encoded") << "http://host/dir/"
                                         << "http://other/%20host/" << false << false;
    // Letter case is ignored for ASCII letters only: no other character stands
    // for an ASCII one, so a look-alike host never passes for a listed one.
    const QString pbs = QStringLiteral("pbskids.org");
    // A dotless i, encoded or readable, is never folded to i, so the look-alike host is refused.
    QTest::newRow("dotless i, encoded") << pbs << "http://xn--pbskds-s9a.org/" << false << false;
    QTest::newRow("dotless i, readable") << pbs << "http://pbsk\u0131ds.org/" << false << false;
    QTest::newRow("dotless i in a page entry, encoded")
        << "http://kids.example.org/games/index.htm"
        << "http://xn--kds-jua.example.org/games/" << false << false;
    QTest::newRow("dotless i in a page entry, readable")
        << "http://kids.example.org/games/index.htm"
        << "http://k\u0131ds.example.org/games/" << false << false;
    // ß and ss are never taken as the same letters, in any case and on either side, so each of
    // these pairs is refused.
    QTest::newRow("sharp s listed, ss requested") << "straße.example"
                                                  << "http://strasse.example/" << false << false;
    QTest::newRow("sharp s listed, SS requested") << "straße.example"
                                                  << "http://STRASSE.EXAMPLE/" << false << false;
    QTest::newRow("ss listed, sharp s requested, encoded")
        << "strasse.example"
        << "http://xn--strae-oqa.example/" << false << false;
    QTest::newRow("ss listed, sharp s requested, readable")
        << "strasse.example"
        << "http://straße.example/" << false << false;
    // ß on both sides, readable in the entry and encoded in the request, does match.
    QTest::newRow("sharp s listed and requested, encoded")
        << "straße.example"
        << "http://xn--strae-oqa.example/x" << true << true;
    // Under full Unicode case folding, the long s and the Kelvin sign fold to ASCII letters. Here
    // they stay different characters, in the path as well as in the host.
    QTest::newRow("long s in the path, readable") << "http://host/class/"
                                                  << "http://host/cla\u017Fs/" << false << false;
    QTest::newRow("long s in the path, encoded") << "http://host/class/"
                                                 << "http://host/cla%C5%BFs/" << false << false;
    QTest::newRow("Kelvin sign in the path, encoded")
        << "http://host/kids/"
        << "http://host/%E2%84%AAids/" << false << false;
    // An 'xn--' label built from the plain name is not taken as that name.
    QTest::newRow("ACE label of a plain name")
        << pbs << "http://xn--pbskids-.org/" << false << false;
    QTest::newRow("ASCII letters in any case") << "http://PBSKids.org/Games/"
                                               << "HTTP://pbskids.ORG/games/x" << true << true;
}

void tst_AddressRules::encodedAndReadableForms()
{
    QFETCH(QString, entry);
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    QFETCH(bool, wholeSite);
    // Here the entry goes at index 2 instead of 7.
    checkBothRules(entry, requested, approved, wholeSite, 2);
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
    // The cancel page must match exactly, case included. A different case, a fragment, a longer
    // name, or the name inside another address are all refused.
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

    // Each help page passes both in the encoded folder form and in the readable one.
    for (const char *page : {"WendoraHelpIntro.htm", "WendoraHelpPage.htm", "WendoraHelp12.htm"}) {
        rows(page, kHelpFolder + QLatin1String(page), true);
        rows(qPrintable(QStringLiteral("%1, readable").arg(QLatin1String(page))),
             kReadableHelpFolder + QLatin1String(page), true);
    }
    // A fragment on a help page passes, while a query does not.
    rows("help page at a place in it", kHelpFolder + QStringLiteral("WendoraHelpPage.htm#grownups"),
         true);
    rows("help page with a query", kHelpFolder + QStringLiteral("WendoraHelpPage.htm?x=1"), false);
    rows("help name in a query", QStringLiteral("http://elsewhere.example/?x=WendoraHelp"), false);
    rows("help name as a folder", QStringLiteral("http://elsewhere.example/WendoraHelp/"), false);
    // The help folder's path on a web host or on a file host is refused: only a local file address
    // counts.
    rows("help page on a web server",
         QStringLiteral("http://elsewhere.example/opt/Wendora%20Explorer/html/WendoraHelpPage.htm"),
         false);
    rows("help page of a file host",
         QStringLiteral("file://elsewhere.example/opt/Wendora%20Explorer/html/WendoraHelpPage.htm"),
         false);
    rows("help name in a file's fragment", kHelpFolder + QStringLiteral("Other.htm#WendoraHelp"),
         false);
    // Only the help pages pass. Another page in the html folder does not.
    rows("other page of the help folder", kHelpFolder + QStringLiteral("Other.htm"), false);
    rows("help name in the program folder",
         QStringLiteral("file:///opt/Wendora%20Explorer/WendoraHelpPage.htm"), false);
    rows("help name in another html folder", QStringLiteral("file:///tmp/html/WendoraHelpPage.htm"),
         false);
    // The html folder must sit directly in the program folder, with neither folder name made
    // longer, and a folder beneath html does not count.
    rows("folder beginning with html",
         QStringLiteral("file:///opt/Wendora%20Explorer/html2/WendoraHelpPage.htm"), false);
    rows("folder beginning with the program folder's name",
         QStringLiteral("file:///opt/Wendora%20Explorer2/html/WendoraHelpPage.htm"), false);
    rows("a folder beneath html", kHelpFolder + QStringLiteral("sub/WendoraHelpPage.htm"), false);
    // Paths that begin like a help page but lead out through '..' are refused, whether the dots
    // and slashes are plain, encoded or backslashes.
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

// Each row is asked of an empty list and of a list holding only a blank entry and a bare scheme,
// under both rules and in the reported form. So a marker's decision never depends on the list.
void tst_AddressRules::markersPassOnlyTheirOwnPages()
{
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    const SiteArray blanks = listOf({QStringLiteral("  "), QStringLiteral("http://")});
    for (const SiteMatch match : {SiteMatch::Contains, SiteMatch::WholeSiteName}) {
        QCOMPARE(IsAddressApproved(requested, SiteArray(), match), approved);
        QCOMPARE(IsAddressApproved(requested, blanks, match), approved);
        QCOMPARE(IsReportedAddressApproved(requested, SiteArray(), match), approved);
    }
    // An empty entry and a bare scheme also give the same decision through approvesWholeSite.
    QCOMPARE(approvesWholeSite(requested, QString()), approved);
    QCOMPARE(approvesWholeSite(requested, QStringLiteral("http://")), approved);
    // The markers' own checks, given the program folder explicitly, must agree with the filter's
    // decision. So only these two tests let an address pass without a list.
    const bool ownPage = isCancelledNavigationPage(requested) ||
                         isHelpPage(requested, QStringLiteral("/opt/Wendora Explorer"));
    QCOMPARE(ownPage, approved);
}

// Tries isHelpPage with other program folders: a non-ASCII folder name in both forms, a folder
// given with its closing slash, and '/' itself, where html sits at the top.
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
    // The plain name beside the accented folder is a different folder.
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

// readableAddress decodes percent escapes in the path, query, fragment and user name, and turns a
// punycode host into its readable form. Addresses without a scheme are decoded as well.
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

// Blank and empty entries leave only the built-in pages. Neither rule approves an ordinary host or
// an empty address, while the intro help page still passes.
void tst_AddressRules::blankEntriesApproveNothing()
{
    const SiteArray sites = listOf({QStringLiteral("   "), QString()});
    QVERIFY(!IsAddressApproved(QStringLiteral("http://host/"), sites));
    QVERIFY(!IsAddressApproved(QString(), sites));
    QVERIFY(IsAddressApproved(kHelpFolder + QStringLiteral("WendoraHelpIntro.htm"), sites));
    // The range-for walks every slot of the SiteArray, whether filled or not.
    for (const QString &entry : sites)
        QVERIFY(!approvesWholeSite(QStringLiteral("http://host/"), entry));
    QVERIFY(!IsAddressApproved(QStringLiteral("http://host/"), sites, SiteMatch::WholeSiteName));
    QVERIFY(!IsAddressApproved(QString(), sites, SiteMatch::WholeSiteName));
    QVERIFY(IsAddressApproved(kHelpFolder + QStringLiteral("WendoraHelpIntro.htm"), sites,
                              SiteMatch::WholeSiteName));
}

// Very long or odd input still gets a definite decision, checked against two listed sites after
// NormalizeAddress has run, as the pane would see it.
void tst_AddressRules::badInputIsDecided_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("wholeSite");
    // A long foreign address is refused, while a long address under a listed site is approved, so
    // length alone decides nothing.
    QTest::newRow("10,000 characters, foreign")
        << QStringLiteral("http://elsewhere.org/") + QString(10000, u'a') << false << false;
    QTest::newRow("10,000 characters, approved")
        << QStringLiteral("http://pbskids.org/") + QString(10000, u'a') << true << true;
    // 10,000 leading labels make a deep subdomain of the listed host, which the whole-site rule
    // still approves.
    QTest::newRow("10,000 labels in the host")
        << QStringLiteral("http://") + QStringLiteral("a.").repeated(10000) +
               QStringLiteral("pbskids.org/")
        << true << true;
    // '..' segments cannot climb above the root, so the path still resolves under the listed site.
    QTest::newRow("10,000 dot segments")
        << QStringLiteral("http://pbskids.org") + QStringLiteral("/..").repeated(10000) +
               QStringLiteral("/x")
        << true << true;
    // Neither list entry names these hosts, in either form.
    QTest::newRow("non-ASCII host") << QStringLiteral("http://bücher.example/") << false << false;
    QTest::newRow("punycode host")
        << QStringLiteral("http://xn--bcher-kva.example/") << false << false;
    // The second listed entry is a non-ASCII host, and it passes both readable and encoded.
    QTest::newRow("approved non-ASCII host")
        << QStringLiteral("http://kinder.ü.example/a") << true << true;
    QTest::newRow("approved non-ASCII host, encoded")
        << QStringLiteral("http://kinder.xn--tda.example/a") << true << true;
    QTest::newRow("javascript address") << QStringLiteral("javascript:alert(1)") << false << false;
    QTest::newRow("data address") << QStringLiteral("data:text/html,<p>x</p>") << false << false;
    QTest::newRow("empty") << QString() << false << false;
    // With three slashes the host is empty, and the listed site's text sits in the path. Contains
    // finds it, but the whole-site rule has no host to match.
    QTest::newRow("no host") << QStringLiteral("http:///pbskids.org/") << true << false;
    // Both rules refuse an empty port and a port above 65535.
    QTest::newRow("empty port") << QStringLiteral("http://pbskids.org:/") << false << false;
    QTest::newRow("port out of range")
        << QStringLiteral("http://pbskids.org:99999/") << false << false;
}

void tst_AddressRules::badInputIsDecided()
{
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    QFETCH(bool, wholeSite);
    // The entries sit in slots 2 and 3, which is why approvesWholeSite is asked of exactly those
    // two.
    const SiteArray sites = listOf(
        {QStringLiteral("http://pbskids.org/"), QStringLiteral("http://kinder.ü.example/")}, 2);
    QString normalized = requested;
    NormalizeAddress(normalized);
    QCOMPARE(IsAddressApproved(normalized, sites), approved);
    QCOMPARE(IsAddressApproved(normalized, sites, SiteMatch::WholeSiteName), wholeSite);
    QCOMPARE(approvesWholeSite(normalized, sites[2]) || approvesWholeSite(normalized, sites[3]),
             wholeSite);
}

// All 199 slots are filled, and every listed site must still be found, including the last one.
void tst_AddressRules::fullListOfSites()
{
    SiteArray sites;
    for (int i = 1; i <= 199; ++i)
        sites[std::size_t(i)] = QStringLiteral("http://site%1.example/dir/").arg(i);
    for (const SiteMatch match : {SiteMatch::Contains, SiteMatch::WholeSiteName}) {
        QVERIFY(IsAddressApproved(QStringLiteral("http://site199.example/dir/page"), sites, match));
        QVERIFY(IsAddressApproved(QStringLiteral("http://site1.example/dir/"), sites, match));
        QVERIFY(IsAddressApproved(QStringLiteral("https://www.site42.example/dir/"), sites, match));
        QVERIFY(!IsAddressApproved(QStringLiteral("http://site200.example/other/"), sites, match));
    }
    // "site1.example/dir/" is in "site11.example/dir/"; only Contains sees it.
    QVERIFY(IsAddressApproved(QStringLiteral("http://site11.example/dir/"), sites));
    // Contains finds the root 'site1.example/dir/' inside 'xsite1.example/dir/'. The whole-site
    // rule needs the host to equal 'site1.example' or end in '.site1.example'.
    QVERIFY(IsAddressApproved(QStringLiteral("http://xsite1.example/dir/"), sites));
    QVERIFY(!IsAddressApproved(QStringLiteral("http://xsite1.example/dir/"), sites,
                               SiteMatch::WholeSiteName));
    // Index 200 is never part of the list.
    sites[200] = QStringLiteral("http://site200.example/");
    QVERIFY(!IsAddressApproved(QStringLiteral("http://site200.example/other/"), sites));
    QVERIFY(!IsAddressApproved(QStringLiteral("http://site200.example/other/"), sites,
                               SiteMatch::WholeSiteName));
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

    // The next update must see slot 1 replaced and slot 3 cleared, so the old folder and the 'ab'
    // match no longer approve.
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

// The rule is the one given at the last update, and the whole-site part of the
// list follows the array as the roots do, also while the other rule is in use.
void tst_AddressRules::preparedListFollowsTheRule()
{
    SiteArray sites = listOf({QStringLiteral("http://old.example/dir/"),
                              QStringLiteral("kids.example"), QStringLiteral("host/")});
    // The listed host appears only in the query, so Contains approves while WholeSiteName refuses.
    // approvesReported follows the same rule.
    const QString sharing = QStringLiteral("http://share.example/?u=kids.example");
    ApprovedSites approved;
    approved.update(sites, SiteMatch::WholeSiteName);
    QVERIFY(approved.approves(QStringLiteral("http://old.example/dir/x")));
    QVERIFY(approved.approves(QStringLiteral("http://www.kids.example/")));
    QVERIFY(!approved.approves(sharing));
    QVERIFY(!approved.approvesReported(sharing));
    approved.update(sites);
    QVERIFY(approved.approves(sharing));
    QVERIFY(approved.approvesReported(sharing));
    approved.update(sites, SiteMatch::WholeSiteName);
    QVERIFY(!approved.approves(sharing));

    // Changed under Contains, decided under WholeSiteName.
    approved.update(sites);
    sites[1] = QStringLiteral("http://new.example/");
    sites[2].clear();
    approved.update(sites);
    approved.update(sites, SiteMatch::WholeSiteName);
    QVERIFY(!approved.approves(QStringLiteral("http://old.example/dir/x")));
    QVERIFY(approved.approves(QStringLiteral("http://NEW.example/page")));
    QVERIFY(!approved.approves(QStringLiteral("http://www.kids.example/")));
    // Slot 3, 'host/', was not changed, so it still approves the whole of that host.
    QVERIFY(approved.approves(QStringLiteral("http://host/x")));

    // Changed under WholeSiteName.
    sites[3] = QStringLiteral("http://host/games/");
    approved.update(sites, SiteMatch::WholeSiteName);
    // Slot 3 now names only /games/, so other paths on that host are refused.
    QVERIFY(!approved.approves(QStringLiteral("http://host/x")));
    QVERIFY(approved.approves(QStringLiteral("http://host/games/x")));
    // Two entries of one host: either's folder.
    sites[4] = QStringLiteral("http://www.host/songs/");
    sites[5] = QStringLiteral("host/stories/index.htm");
    approved.update(sites, SiteMatch::WholeSiteName);
    QVERIFY(approved.approves(QStringLiteral("http://www.host/songs/a")));
    QVERIFY(!approved.approves(QStringLiteral("http://host/songs/a")));
    QVERIFY(approved.approves(QStringLiteral("http://www.host/stories/a")));
    QVERIFY(approved.approves(QStringLiteral("http://host/games/")));
    QVERIFY(!approved.approves(QStringLiteral("http://host/other/")));
}

// The content pane decides on the address the engine will fetch: a repaired
// form may refuse it, never approve it.
void tst_AddressRules::repairNeverApproves_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("wholeSite");

    // An empty list, so only the built-in pages could pass.
    const QStringList none;
    // A host named "file": the engine fetches it over http.
    QTest::newRow("http to a host named file, empty list")
        << "http://file///opt/Wendora%20Explorer/html/WendoraHelp12.htm" << none << false << false;
    // Whether the folder is readable or written after 'file:', the address goes to a web host
    // named 'file', so it is not a help page.
    QTest::newRow("http to a host named file, readable folder")
        << "http://file///opt/Wendora Explorer/html/WendoraHelp12.htm" << none << false << false;
    QTest::newRow("http to a host named file, as typed")
        << "http://file:///opt/Wendora%20Explorer/html/WendoraHelp12.htm" << none << false << false;
    QTest::newRow("http to a host named file, a site listed")
        << "http://file///opt/Wendora%20Explorer/html/WendoraHelp12.htm"
        << QStringList{QStringLiteral("http://kids.example.org/")} << false << false;
    // Without the prefix, the same page is the help page and passes.
    QTest::newRow("the help page itself")
        << kHelpFolder + QStringLiteral("WendoraHelp12.htm") << none << true << true;
    // Normalized, this menu link would be the intro page. But the reported form is what the engine
    // fetches, and it is refused.
    QTest::newRow("the introduction page by its menu link")
        << "http://wendorahelpintro.htm/" << none << false << false;
    // The engine fetches the host named "http": the whole-site rule sees it.
    QTest::newRow("doubled prefix of a listed site")
        << "http://http//kids.example.org/games/"
        << QStringList{QStringLiteral("kids.example.org/")} << true << false;
    // The listed root 'http//kids' is in the reported address but not in its repaired form, so the
    // repaired form's refusal wins.
    QTest::newRow("repair takes the listed root away")
        << "http://http//kids.example.org/" << QStringList{QStringLiteral("http//kids")} << false
        << false;
    QTest::newRow("listed site") << "http://kids.example.org/games/"
                                 << QStringList{QStringLiteral("kids.example.org/")} << true
                                 << true;
    // Contains approves because of the text in the path. The whole-site rule refuses, because the
    // engine fetches the host 'http'.
    QTest::newRow("repair of another site's address")
        << "http://http//other.example/kids.example.org/"
        << QStringList{QStringLiteral("kids.example.org/")} << true << false;
}

// The same question is asked through the plain function under both rules, and through a prepared
// list under WholeSiteName. The entries start at slot 1.
void tst_AddressRules::repairNeverApproves()
{
    QFETCH(QString, reported);
    QFETCH(QStringList, listed);
    QFETCH(bool, approved);
    QFETCH(bool, wholeSite);
    const SiteArray sites = listOf(listed);
    QCOMPARE(IsReportedAddressApproved(reported, sites), approved);
    QCOMPARE(IsReportedAddressApproved(reported, sites, SiteMatch::WholeSiteName), wholeSite);
    ApprovedSites prepared;
    prepared.update(sites, SiteMatch::WholeSiteName);
    QCOMPARE(prepared.approvesReported(reported), wholeSite);
}

// Runs with a QCoreApplication and no GUI, since these rules need no window.
QTEST_GUILESS_MAIN(tst_AddressRules)
#include "tst_addressrules.moc"
