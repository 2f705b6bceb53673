// The rules that run on every navigation or every rebuild of the favourites
// page, against a full list of 199 sites: microseconds per call.
#include "BenchTiming.h"

#include "core/ConfigFile.h"
#include "core/basBrowser.h"
#include "rules/AddressRules.h"
#include "rules/MenuPage.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace basBrowser;

namespace {

volatile bool g_sink = false;

void line(QTextStream &out, const char *what, double us, const char *target)
{
    out << QString::fromLatin1(what).leftJustified(52)
        << QString::number(us, 'f', 2).rightJustified(9) << " us   " << target << "\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir folder;

    SiteArray sites;
    for (int i = 1; i <= ConfigFile::SiteRecordLimit; ++i)
        sites[std::size_t(i)] = QStringLiteral("http://site%1.example.org/dir/page.htm").arg(i);
    const QString refused = QStringLiteral("http://elsewhere.example.com/a/b/c.htm?q=%20x");

    out << "Rules against a full list of 199 sites (median of 15 batches)\n";
    // As the content pane's filter decides: the prepared list brought up to date
    // with the site array, then the address.
    ApprovedSites approved;
    line(out, "filter decision, no match (worst case)", microsecondsPerCall([&] {
             approved.update(sites);
             g_sink = approved.approves(refused);
         }),
         "target <= 5 us");
    line(out, "the same, list prepared afresh",
         microsecondsPerCall([&] { g_sink = IsAddressApproved(refused, sites); }), "");
    // The same with the whole-site rule: the address read once, its host and
    // parent domains looked up.
    ApprovedSites wholeSites;
    line(out, "whole-site decision, no match (worst case)", microsecondsPerCall([&] {
             wholeSites.update(sites, SiteMatch::WholeSiteName);
             g_sink = wholeSites.approves(refused);
         }),
         "target <= 5 us");
    line(out, "NormalizeAddress", microsecondsPerCall([&] {
             QString a = QStringLiteral("http://http://site7.example.org/dir/page.htm");
             g_sink = NormalizeAddress(a).isEmpty();
         }),
         "");
    line(out, "GetSiteRoot", microsecondsPerCall([&] {
             QString a = sites[7];
             g_sink = GetSiteRoot(a).isEmpty();
         }),
         "");
    line(out, "favourites page text, 199 entries",
         microsecondsPerCall(
             [&] {
                 QString page = MenuPage::openingPieces().join(QString());
                 for (int i = 1; i <= ConfigFile::SiteRecordLimit; ++i) {
                     page += MenuPage::siteEntry(
                         sites[std::size_t(i)],
                         MenuPage::picturePath(QStringLiteral("Default1.gif"), folder.path()),
                         QStringLiteral("Site %1").arg(i));
                 }
                 page += MenuPage::closingPieces().join(QString());
                 g_sink = page.isEmpty();
             },
             7),
         "");
    return 0;
}
