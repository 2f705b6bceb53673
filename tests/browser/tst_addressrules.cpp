/*
 * Data-driven QtTest cases for the address rules of the browser: rewriting requested addresses,
 * reducing list entries to site roots, approving or refusing a request against the array of sites,
 * and showing encoded addresses in readable form. Each _data slot supplies named rows, and its
 * partner slot runs every row through both the value-returning function and the form that rewrites
 * its argument in place, where both exist. initTestCase fixes the program folder first, because
 * the rows that lead to the local introduction page expect a path inside that folder. The listOf
 * helper builds a site array in which only the given slots hold text, and the last case checks the
 * prepared list that is kept in step with such an array.
 */
#include "TestSupport.h"

#include "browser/AddressRules.h"
#include "core/ProgramInfo.h"
#include "core/basBrowser.h"

#include <QtTest>

using namespace basBrowser;

// Runs without widgets, since every rule under test is a plain function or a small object.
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
    void readableAddress_data();
    void readableAddress();
    void blankEntriesApproveNothing();
    void badInputIsDecided_data();
    void badInputIsDecided();
    void fullListOfSites();
    void preparedListFollowsTheArray();
};

namespace {

// Puts entries[i] into slot first + i and leaves every other slot empty, so listOf({"x"}, 7) fills
// slot 7 alone. Slot 0 is filled only when first is 0.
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
    // Keeps the tests away from the user's own files before anything else runs.
    TestSupport::isolateFiles();
    // The folder given here ends in a slash, while normalizeAddress passes the same folder without
    // one. The two forms must still give the same intro path.
    ProgramInfo::setFolderForTesting(QStringLiteral("/opt/Wendora Explorer/"));
}

void tst_AddressRules::normalizeAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("normalized");
    // This is the local introduction page inside the folder set in initTestCase. It is the
    // expected result of the menu-link rows below.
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
    // Without the closing slash the address does not match the menu-link form and is left as it
    // is.
    QTest::newRow("intro name without the slash") << "http://wendorahelpintro.htm"
                                                  << "http://wendorahelpintro.htm";
    QTest::newRow("ordinary address unchanged") << "http://pbskids.org/games/"
                                                << "http://pbskids.org/games/";
    QTest::newRow("https unchanged") << "https://pbskids.org/"
                                     << "https://pbskids.org/";
    // Empty text and text shorter than a scheme pass through unchanged.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("short") << "http"
                           << "http";
}

void tst_AddressRules::normalizeAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, normalized);
    // The one-argument form has no folder parameter, yet it must give the same intro path. Its
    // folder therefore comes from the one set in initTestCase.
    QCOMPARE(normalizedAddress(address, QStringLiteral("/opt/Wendora Explorer")), normalized);
    QCOMPARE(NormalizeAddress(address), normalized);
}

void tst_AddressRules::normalizeRewritesItsArgument()
{
    QString address = QStringLiteral("http://http://host/");
    // The return value is ignored here, so the test only passes if the call changes the string it
    // was given.
    NormalizeAddress(address);
    QCOMPARE(address, QStringLiteral("http://host/"));
}

void tst_AddressRules::siteRoot_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("root");
    QTest::newRow("folder with slash") << "http://host/dir/"
                                       << "host/dir/";
    // "page.htm" holds a dot and is cut off together with the slash before it: the result is
    // "host/dir".
    QTest::newRow("page in folder") << "http://host/dir/page.htm"
                                    << "host/dir";
    // "dir" holds no dot, so the entry is kept whole apart from its scheme.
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
    // Once the scheme is removed nothing remains, which gives an empty root.
    QTest::newRow("bare scheme") << "http://"
                                 << "";
}

void tst_AddressRules::siteRoot()
{
    QFETCH(QString, entry);
    QFETCH(QString, root);
    // Both forms must agree, and GetSiteRoot must also leave the root in the string it was given.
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
    // Approval means the entry's site root, with letter case ignored, appears inside the requested
    // address.
    QTest::newRow("under a folder") << "http://host/dir/"
                                    << "http://host/dir/sub/page.htm" << true;
    QTest::newRow("folder without its slash") << "http://host/dir/"
                                              << "http://host/dir" << false;
    QTest::newRow("beside the folder") << "http://host/dir/"
                                       << "http://host/page.htm" << false;
    QTest::newRow("page entry approves its folder") << "http://host/dir/page.htm"
                                                    << "http://host/dir/sub/page.htm" << true;
    // The root "host/dir" (the page name is cut) is found inside "host/directory/...", so a longer
    // folder name also passes.
    QTest::newRow("page entry, longer folder name") << "http://host/dir/page.htm"
                                                    << "http://host/directory/page.htm" << true;
    QTest::newRow("folder entry without slash") << "http://host/dir"
                                                << "http://host/dir/page.htm" << true;
    // The root "host" is found inside "otherhost", so matching is by containment and not by whole
    // host names.
    QTest::newRow("host contained in another") << "host"
                                               << "http://otherhost/page.htm" << true;
    // The root carries no scheme, so an https request under the same host matches an http entry.
    QTest::newRow("https request of an http entry") << "http://host/page.htm"
                                                    << "https://host/sub/page.htm" << true;
    // Pages whose name marks them as help pages, and the cancelled-navigation page, are approved
    // whatever the list holds.
    QTest::newRow("help page by its name") << "http://host/"
                                           << "file:///opt/x/html/WendoraHelpPage.htm" << true;
    QTest::newRow("help name on a web server") << "http://host/"
                                               << "http://evil/wendorahelp.htm" << true;
    QTest::newRow("cancelled-navigation page") << "http://host/"
                                               << "about:NavigationCanceled" << true;
    QTest::newRow("other site") << "http://host/dir/"
                                << "http://elsewhere.org/" << false;
    // Both sides are compared without regard to letter case.
    QTest::newRow("letter case ignored") << "http://Host/Dir/"
                                         << "HTTP://HOST/DIR/x.htm" << true;
    QTest::newRow("entry without scheme") << "host/dir"
                                          << "file://host/dir/x" << true;
    // An entry that reduces to an empty root approves no request.
    QTest::newRow("bare scheme approves nothing") << "http://"
                                                  << "http://anything/" << false;
}

void tst_AddressRules::filterDecision()
{
    QFETCH(QString, entry);
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    // The single entry sits in slot 7, so the decision does not depend on the entry being in the
    // first slot.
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
    // The entry is written as typed, with a blank and an umlaut, while the request arrives
    // percent-encoded. Both are brought to one form before the containment test.
    QTest::newRow("blank and umlaut, the page itself")
        << blanks << "http://127.0.0.1:8080/my%20dir/%C3%BCber/start.htm" << true;
    QTest::newRow("blank and umlaut, a page beneath")
        << blanks << "http://127.0.0.1:8080/my%20dir/%C3%BCber/sub/b.htm" << true;
    // A request that is already readable still matches.
    QTest::newRow("blank and umlaut, as typed")
        << blanks << "http://127.0.0.1:8080/my dir/über/x" << true;
    QTest::newRow("blank, the folder beside")
        << blanks << "http://127.0.0.1:8080/my%20dir/other/start.htm" << false;
    // The root "host/my dir/" is not found inside "host/my dirt/", so decoding does not blur the
    // closing slash.
    QTest::newRow("blank, a longer folder name") << "http://host/my dir/"
                                                 << "http://host/my%20dirt/" << false;
    // An entry with a non-ASCII host matches the punycode form of that host in the request.
    QTest::newRow("non-ASCII host as the engine writes it")
        << "http://bücher.example/kinder/"
        << "http://xn--bcher-kva.example/kinder/a.htm" << true;
    QTest::newRow("non-ASCII host, another folder")
        << "http://bücher.example/kinder/"
        << "http://xn--bcher-kva.example/other/" << false;
    QTest::newRow("punycode entry, encoded request") << "http://xn--bcher-kva.example/"
                                                     << "http://xn--bcher-kva.example/x" << true;
    // The typed blank in the query matches "%20", and the extra "&page=2" does not matter, because
    // only containment is tested.
    QTest::newRow("query typed with a blank") << "http://host/search?q=a b"
                                              << "http://host/search?q=a%20b&page=2" << true;
    // The encoded slashes in the query decode to "host/dir/", which holds the entry's root.
    // Matching is done on the decoded whole address.
    QTest::newRow("encoded slash in another site's query")
        << "http://host/dir/"
        << "http://elsewhere/?to=host%2Fdir%2F" << true;
    // After decoding, "other/ host/" does not hold "host/dir/", so the request is refused.
    QTest::newRow("other site, encoded") << "http://host/dir/"
                                         << "http://other/%20host/" << false;
}

void tst_AddressRules::encodedAndReadableForms()
{
    QFETCH(QString, entry);
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    // Slot 2 is used here, the first slot after the home entry in a site list.
    QCOMPARE(IsAddressApproved(requested, listOf({entry}, 2)), approved);
}

void tst_AddressRules::readableAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("readable");
    // Percent escapes are decoded in the path, the query and the fragment. Multi-byte escapes such
    // as "%C3%BC" become one character.
    QTest::newRow("blank and umlaut") << "http://h:81/my%20dir/%C3%BCber/?q=%C3%A4%20b#t%20x"
                                      << "http://h:81/my dir/über/?q=ä b#t x";
    // A punycode host is shown in its Unicode form.
    QTest::newRow("punycode host") << "https://xn--bcher-kva.example/"
                                   << "https://bücher.example/";
    QTest::newRow("file address") << "file:///home/a%20b/p.htm"
                                  << "file:///home/a b/p.htm";
    // An escaped user name is decoded as well.
    QTest::newRow("user name") << "ftp://a%20b@host/"
                               << "ftp://a b@host/";
    // Text without a scheme is still decoded.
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
    // One slot holds only blanks and one is null. Neither counts as an entry.
    const SiteArray sites = listOf({QStringLiteral("   "), QString()});
    QVERIFY(!IsAddressApproved(QStringLiteral("http://host/"), sites));
    // An empty request is refused when nothing is listed.
    QVERIFY(!IsAddressApproved(QString(), sites));
    // The help intro page is approved by its name even with no usable entry.
    QVERIFY(IsAddressApproved(QStringLiteral("file:///x/html/WendoraHelpIntro.htm"), sites));
}

void tst_AddressRules::badInputIsDecided_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("approved");
    // A very long request is decided like a short one, in both directions.
    QTest::newRow("10,000 characters, foreign")
        << QStringLiteral("http://elsewhere.org/") + QString(10000, u'a') << false;
    QTest::newRow("10,000 characters, approved")
        << QStringLiteral("http://pbskids.org/") + QString(10000, u'a') << true;
    // The list holds "kinder.ü.example" only, so another non-ASCII host is refused in both its
    // Unicode and its punycode form.
    QTest::newRow("non-ASCII host") << QStringLiteral("http://bücher.example/") << false;
    QTest::newRow("punycode host") << QStringLiteral("http://xn--bcher-kva.example/") << false;
    QTest::newRow("approved non-ASCII host") << QStringLiteral("http://kinder.ü.example/a") << true;
    // Addresses with the javascript: and data: schemes hold no listed root and are refused.
    QTest::newRow("javascript address") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("data address") << QStringLiteral("data:text/html,<p>x</p>") << false;
}

void tst_AddressRules::badInputIsDecided()
{
    QFETCH(QString, requested);
    QFETCH(bool, approved);
    // Only slots 2 and 3 are filled, so slot 1 holds nothing here.
    const SiteArray sites = listOf(
        {QStringLiteral("http://pbskids.org/"), QStringLiteral("http://kinder.ü.example/")}, 2);
    QString normalized = requested;
    // Each request is normalized first, so the normalizing rules must not turn bad input into an
    // approved address.
    NormalizeAddress(normalized);
    QCOMPARE(IsAddressApproved(normalized, sites), approved);
}

void tst_AddressRules::fullListOfSites()
{
    SiteArray sites;
    // Every slot from 1 to 199 holds an entry.
    for (int i = 1; i <= 199; ++i)
        sites[std::size_t(i)] = QStringLiteral("http://site%1.example/dir/").arg(i);
    // Both the last slot (199) and the first slot (1) count in the decision.
    QVERIFY(IsAddressApproved(QStringLiteral("http://site199.example/dir/page"), sites));
    QVERIFY(IsAddressApproved(QStringLiteral("http://site1.example/dir/"), sites));
    QVERIFY(!IsAddressApproved(QStringLiteral("http://site200.example/other/"), sites));
    // Index 200 is never part of the list.
    sites[200] = QStringLiteral("http://site200.example/");
    // After slot 200 is filled, the request is still refused, so the decision reads slots 1 to 199
    // only.
    QVERIFY(!IsAddressApproved(QStringLiteral("http://site200.example/other/"), sites));
}

// The content pane keeps one prepared list and brings it up to date with the
// site array before every decision.
void tst_AddressRules::preparedListFollowsTheArray()
{
    SiteArray sites = listOf({QStringLiteral("http://old.example/dir/"),
                              QStringLiteral("http://short"), QStringLiteral("ab")});
    ApprovedSites approved;
    // The prepared list holds nothing until update() has read the array.
    approved.update(sites);
    QVERIFY(approved.approves(QStringLiteral("http://old.example/dir/x")));
    QVERIFY(approved.approves(QStringLiteral("http://www.short.example/")));
    QVERIFY(approved.approves(QStringLiteral("http://cab.example/"))); // contains "ab"

    // Slot 1 is replaced and slot 3 is emptied. The prepared list sees neither change until
    // update() is called again.
    sites[1] = QStringLiteral("http://new.example/");
    sites[3].clear();
    approved.update(sites);
    // The old slot-1 entry no longer approves anything.
    QVERIFY(!approved.approves(QStringLiteral("http://old.example/dir/x")));
    // The new entry approves requests without regard to letter case.
    QVERIFY(approved.approves(QStringLiteral("http://NEW.example/page")));
    // With slot 3 emptied, "ab" no longer approves "cab.example".
    QVERIFY(!approved.approves(QStringLiteral("http://cab.example/")));

    // The same text assigned again changes nothing.
    sites[1] = QStringLiteral("http://new.example/");
    approved.update(sites);
    // Reassigning the same text must leave the approval in place after update().
    QVERIFY(approved.approves(QStringLiteral("http://new.example/page")));
}

QTEST_GUILESS_MAIN(tst_AddressRules)
#include "tst_addressrules.moc"
