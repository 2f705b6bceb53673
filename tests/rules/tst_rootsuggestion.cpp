#include "rules/AddressRules.h"
#include "rules/RootSuggestion.h"

#include <QtTest>

using namespace basBrowser;

// The root an approval of a refused address adds: the narrowest one that lets
// the address through, the whole host only as a choice.
class tst_RootSuggestion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suggest_data();
    void suggest();
    void whyNotAddable_data();
    void whyNotAddable();
    void rootWithoutHostIsRefused_data();
    void rootWithoutHostIsRefused();
};

namespace {

bool approvedBy(const QString &address, const QString &entry)
{
    SiteArray sites;
    sites[1] = entry;
    return IsAddressApproved(address, sites);
}

} // namespace

void tst_RootSuggestion::suggest_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("hostRoot");
    QTest::addColumn<QString>("description");
    // An address of the same site that the narrow root must still refuse.
    QTest::addColumn<QString>("stillRefused");

    const QStringList none;
    const QString host = QStringLiteral("kids.example.org");
    QTest::newRow("page in a folder")
        << "http://kids.example.org/games/puzzles/p1.htm" << none << "kids.example.org/games/"
        << "" << host << "http://kids.example.org/stories/a.htm";
    QTest::newRow("query with slashes")
        << "http://kids.example.org/games/play.php?level=2/3&from=/stories/" << none
        << "kids.example.org/games/"
        << "" << host << "http://kids.example.org/gamesworld/";
    QTest::newRow("query on a name without a dot")
        << "http://kids.example.org/search?q=a/b/c" << none << "kids.example.org/search"
        << "" << host << "http://kids.example.org/stories/";
    QTest::newRow("fragment") << "http://kids.example.org/games/#top/of/page" << none
                              << "kids.example.org/games/"
                              << "" << host << "http://kids.example.org/";
    QTest::newRow("page at the top")
        << "http://kids.example.org/index.html" << none << "kids.example.org/"
        << "" << host << "http://kids.example.org.evil.example/";
    QTest::newRow("host alone") << "http://kids.example.org/" << none << "kids.example.org/"
                                << "" << host << "http://kids.example.org.evil.example/";
    QTest::newRow("folder asked without its slash")
        << "http://kids.example.org/games" << none << "kids.example.org/games"
        << "" << host << "http://kids.example.org/stories/";
    QTest::newRow("www kept in the root, not in the description")
        << "http://www.kids.example.org/stories/a.htm" << none << "www.kids.example.org/stories/"
        << "" << host << "http://kids.example.org/stories/a.htm";
    QTest::newRow("port") << "http://127.0.0.1:8080/dir/page.htm" << none << "127.0.0.1:8080/dir/"
                          << ""
                          << "127.0.0.1"
                          << "http://127.0.0.1:8081/dir/page.htm";
    QTest::newRow("https approved without its scheme")
        << "https://kids.example.org/art/x" << none << "kids.example.org/art/"
        << "" << host << "https://kids.example.org/music/";
    QTest::newRow("password never copied")
        << "http://user:secret@kids.example.org/a/b" << none << "kids.example.org/a/"
        << "" << host << "http://kids.example.org/b/";
    QTest::newRow("accented host, as typed")
        << "http://xn--bcher-kva.example/lesen/seite.htm" << none << "bücher.example/lesen/"
        << ""
        << "bücher.example"
        << "http://xn--bcher-kva.example/rechnen/";
    QTest::newRow("host the list cannot store, encoded")
        << "http://xn--d1acufc.xn--p1ai/dir/p.htm" << none << "xn--d1acufc.xn--p1ai/dir/"
        << ""
        << "xn--d1acufc.xn--p1ai"
        << "http://xn--d1acufc.xn--p1ai/other/";
    QTest::newRow("encoded folder, as typed")
        << "http://kids.example.org/%C3%BCbung/a.htm" << none << "kids.example.org/übung/"
        << "" << host << "http://kids.example.org/uebung/";
    QTest::newRow("folder the list cannot store, encoded")
        << "http://kids.example.org/%E6%BC%A2/a.htm" << none << "kids.example.org/%E6%BC%A2/"
        << "" << host << "http://kids.example.org/%E6%BC%A3/";

    QTest::newRow("IPv6 address") << "http://[::1]/" << none << "[::1]/"
                                  << ""
                                  << "[::1]"
                                  << "http://[::2]/";
    QTest::newRow("IPv6 address with a port")
        << "http://[2001:db8::1]:8080/kids/x.htm" << none << "[2001:db8::1]:8080/kids/"
        << ""
        << "[2001:db8::1]"
        << "http://[2001:db8::2]:8080/kids/x.htm";
    QTest::newRow("IPv6 host listed under another folder")
        << "http://[2001:db8::1]:8080/kids/x.htm"
        << QStringList{QStringLiteral("http://[2001:db8::1]:8080/games/")}
        << "[2001:db8::1]:8080/kids/"
        << "[2001:db8::1]:8080/"
        << "[2001:db8::1]"
        << "";

    QTest::newRow("host listed under another folder")
        << "http://kids.example.org/stories/a.htm"
        << QStringList{QStringLiteral("http://kids.example.org/games/")}
        << "kids.example.org/stories/"
        << "kids.example.org/" << host << "http://kids.example.org/music/";
    QTest::newRow("listed with www, asked without")
        << "http://kids.example.org/stories/"
        << QStringList{QStringLiteral("www.kids.example.org/games/index.htm")}
        << "kids.example.org/stories/"
        << "kids.example.org/" << host << "";
    QTest::newRow("listed over https with a port")
        << "https://kids.example.org:8443/y/z"
        << QStringList{QStringLiteral("https://kids.example.org:8443/x/")}
        << "kids.example.org:8443/y/"
        << "kids.example.org:8443/" << host << "";
    QTest::newRow("listed accented, asked encoded")
        << "http://xn--bcher-kva.example/rechnen/"
        << QStringList{QStringLiteral("bücher.example/lesen/")} << "bücher.example/rechnen/"
        << "bücher.example/"
        << "bücher.example"
        << "";
    QTest::newRow("another site's root inside the address")
        << "http://evil.example.net/kids.example.org/games2/p.htm"
        << QStringList{QStringLiteral("kids.example.org/games/")}
        << "evil.example.net/kids.example.org/"
        << ""
        << "evil.example.net"
        << "http://evil.example.net/other/";
    QTest::newRow("a listed host that only contains the name")
        << "http://kids.example.org/a/b" << QStringList{QStringLiteral("mykids.example.org/games/")}
        << "kids.example.org/a/"
        << "" << host << "";
    QTest::newRow("host already open as a whole: nothing wider to offer")
        << "http://kids.example.org/" << QStringList{QStringLiteral("kids.example.org/games/")}
        << "kids.example.org/"
        << "" << host << "";

    for (const char *address :
         {"mailto:someone@example.org", "file:///home/child/page.htm", "about:blank",
          "javascript:void(0)", "ftp://files.example.org/pub/", "not an address"}) {
        QTest::newRow(address) << QString::fromLatin1(address) << none << ""
                               << ""
                               << ""
                               << "";
    }
}

void tst_RootSuggestion::suggest()
{
    QFETCH(QString, address);
    QFETCH(QStringList, listed);
    QFETCH(QString, root);
    QFETCH(QString, hostRoot);
    QFETCH(QString, description);
    QFETCH(QString, stillRefused);

    const RootSuggestion::Suggestion suggestion = RootSuggestion::suggest(address, listed);
    QCOMPARE(suggestion.root, root);
    QCOMPARE(suggestion.hostRoot, hostRoot);
    QCOMPARE(suggestion.description, description);
    if (root.isEmpty())
        return;

    // Listed as they are, the entries stand for exactly these roots and let the
    // address through as the browser hands it on.
    for (const QString &entry : {root, hostRoot}) {
        if (entry.isEmpty())
            continue;
        QCOMPARE(siteRootOf(entry), entry);
        QVERIFY2(approvedBy(address, entry), qPrintable(entry));
    }
    if (!stillRefused.isEmpty())
        QVERIFY2(!approvedBy(stillRefused, root), qPrintable(stillRefused));
}

// A root Add to list would add that approves far more than the refused
// address, or than it shows, is refused with the reason.
void tst_RootSuggestion::whyNotAddable_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("listed");
    // What the reason says; empty when the root may be added.
    QTest::addColumn<QString>("reason");

    const QStringList none;
    const QString noDot = QStringLiteral("has no dot");
    QTest::newRow("ordinary site") << "http://kids.example.org/games/p.htm" << none << "";
    QTest::newRow("IPv6 address") << "http://[::1]/" << none << "";
    QTest::newRow("IPv6 address with a port")
        << "http://[2001:db8::1]:8080/kids/x.htm" << none << "";
    QTest::newRow("IPv4 address") << "http://127.0.0.1:8080/dir/" << none << "";
    QTest::newRow("localhost") << "http://localhost/games/" << none << "";
    QTest::newRow("LOCALHOST") << "http://LOCALHOST:81/" << none << "";
    QTest::newRow("top-level domain") << "http://com/" << none << noDot;
    QTest::newRow("one letter") << "http://m/" << none << noDot;
    QTest::newRow("one word with a folder") << "http://intranet/games/a.htm" << none << noDot;
    QTest::newRow("one word the list holds")
        << "http://intranet/games/a.htm" << QStringList{QStringLiteral("http://intranet/home/")}
        << "";
    QTest::newRow("one word the list holds in capitals")
        << "http://intranet/games/a.htm" << QStringList{QStringLiteral("INTRANET/home/")} << "";
    QTest::newRow("80 characters")
        << QStringLiteral("http://kids.example.org/") + QString(62, u'a') + QStringLiteral("/p.htm")
        << none << "";
    QTest::newRow("81 characters")
        << QStringLiteral("http://kids.example.org/") + QString(63, u'a') + QStringLiteral("/p.htm")
        << none << "81 characters long";
    QTest::newRow("118 characters") << QStringLiteral("http://kids.example.org/") +
                                           QString(100, u'a') + QStringLiteral("/p.htm")
                                    << none << "118 characters long";
}

void tst_RootSuggestion::whyNotAddable()
{
    QFETCH(QString, address);
    QFETCH(QStringList, listed);
    QFETCH(QString, reason);
    const QString root = RootSuggestion::suggest(address, listed).root;
    QVERIFY(!root.isEmpty());
    const QString why = RootSuggestion::whyNotAddable(root, listed);
    if (reason.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(reason), qPrintable(why));
}

// Roots that name no host, as a record written before may hold them.
void tst_RootSuggestion::rootWithoutHostIsRefused_data()
{
    QTest::addColumn<QString>("root");
    QTest::newRow("a slash") << "/";
    QTest::newRow("a port and a folder") << ":8080/kids/";
    QTest::newRow("empty brackets") << "[]/";
    QTest::newRow("nothing") << "";
}

void tst_RootSuggestion::rootWithoutHostIsRefused()
{
    QFETCH(QString, root);
    const QString why = RootSuggestion::whyNotAddable(root, {QStringLiteral("http://intranet/")});
    QVERIFY2(why.contains(QStringLiteral("names no host")), qPrintable(why));
}

QTEST_GUILESS_MAIN(tst_RootSuggestion)
#include "tst_rootsuggestion.moc"
