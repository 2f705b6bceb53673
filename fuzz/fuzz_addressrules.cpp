// The address rules over any text: the first line an address as the engine
// reports it, the others the list's site addresses, one per record.
#include "FuzzCheck.h"

#include "core/ProgramInfo.h"
#include "rules/AddressRules.h"

#include <QStringList>
#include <QUrl>

#include <cstdint>

namespace {

using basBrowser::SiteArray;

const QString kFolder = QStringLiteral("/opt/wendora-explorer");

// Upper case that never maps a character outside ASCII onto an ASCII one (a
// dotless i onto I, the Kelvin sign onto K): a look-alike stays itself.
QString foldWithoutAscii(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded) {
        const QChar upper = c.toUpper();
        if (c.unicode() < 0x80 || upper.unicode() >= 0x80)
            c = upper;
    }
    return folded;
}

// The program's own pages, which pass whatever the list holds: a help page in
// the program's html folder and the engine's page for a cancelled navigation.
bool isOwnPage(const QString &address)
{
    if (address.compare(QStringLiteral("about:NavigationCanceled"), Qt::CaseInsensitive) == 0)
        return true;
    const QUrl url(address);
    if (!url.isLocalFile())
        return false;
    const QString path = url.toLocalFile();
    const QString folder = kFolder + QStringLiteral("/html/");
    return path.startsWith(folder) && !path.mid(folder.size()).contains(u'/') &&
           path.mid(folder.size()).startsWith(QStringLiteral("WendoraHelp"), Qt::CaseInsensitive);
}

// An approved address holds the root of a listed site, in its encoded or its
// readable form.
bool holdsListedRoot(const QString &address, const SiteArray &sites)
{
    const QString encoded = foldWithoutAscii(address);
    const QString readable = foldWithoutAscii(basBrowser::readableAddress(address));
    for (std::size_t i = 1; i <= 199; ++i) {
        const QString root = foldWithoutAscii(basBrowser::siteRootOf(sites[i].trimmed()));
        if (!root.isEmpty() && (encoded.contains(root) || readable.contains(root)))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ProgramInfo::setFolderForTesting(kFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(bytes), qsizetype(size)).split(u'\n');

    // The rules' in/out forms give what their value forms do.
    QString address = lines.first();
    const QString normalized = basBrowser::normalizedAddress(address, kFolder);
    FUZZ_CHECK(basBrowser::NormalizeAddress(address) == normalized && address == normalized);
    QString entry = lines.value(1);
    const QString root = basBrowser::siteRootOf(entry);
    FUZZ_CHECK(basBrowser::GetSiteRoot(entry) == root && entry == root);

    // The list from the other lines, and the same list less its last entry.
    SiteArray sites;
    const int count = std::min<int>(int(lines.size()) - 1, 199);
    for (int i = 1; i <= count; ++i)
        sites[std::size_t(i)] = lines.at(i);
    SiteArray fewer = sites;
    if (count > 0)
        fewer[std::size_t(count)].clear();

    const bool approved = basBrowser::IsAddressApproved(normalized, sites);
    // The prepared list, changed from another list, decides as a fresh one does.
    basBrowser::ApprovedSites prepared;
    prepared.update(fewer);
    const bool approvedWithFewer = prepared.approves(normalized);
    FUZZ_CHECK(approvedWithFewer == basBrowser::IsAddressApproved(normalized, fewer));
    prepared.update(sites);
    FUZZ_CHECK(prepared.approves(normalized) == approved);

    // Adding a site never refuses what was approved.
    if (approvedWithFewer)
        FUZZ_CHECK(approved);

    if (approved && !isOwnPage(normalized))
        FUZZ_CHECK(holdsListedRoot(normalized, sites));

    // The content pane's decision on the reported address: the repair never
    // approves, and only the reported address itself can be a help page.
    const QString reported = lines.first();
    if (prepared.approvesReported(reported))
        FUZZ_CHECK(approved);
    if (basBrowser::IsReportedAddressApproved(reported, SiteArray{}))
        FUZZ_CHECK(isOwnPage(reported));

    // The whole-site rule only narrows Contains: for the first entry alone, for
    // the list prepared afresh and changed from another list and rule, and for
    // the reported address.
    using basBrowser::SiteMatch;
    const QString first = lines.value(1);
    const bool firstWholeSite = basBrowser::approvesWholeSite(normalized, first);
    if (firstWholeSite) {
        SiteArray alone;
        alone[1] = first;
        FUZZ_CHECK(basBrowser::IsAddressApproved(normalized, alone));
    }
    const bool wholeSite =
        basBrowser::IsAddressApproved(normalized, sites, SiteMatch::WholeSiteName);
    if (wholeSite)
        FUZZ_CHECK(approved);
    prepared.update(fewer, SiteMatch::WholeSiteName);
    FUZZ_CHECK(prepared.approves(normalized) ==
               basBrowser::IsAddressApproved(normalized, fewer, SiteMatch::WholeSiteName));
    prepared.update(sites, SiteMatch::WholeSiteName);
    FUZZ_CHECK(prepared.approves(normalized) == wholeSite);
    if (prepared.approvesReported(reported))
        FUZZ_CHECK(wholeSite && basBrowser::IsReportedAddressApproved(reported, sites));
    // The prepared list's index finds what asking each entry alone finds.
    bool someEntry =
        basBrowser::IsAddressApproved(normalized, SiteArray{}, SiteMatch::WholeSiteName);
    for (int i = 1; i <= count && !someEntry; ++i)
        someEntry = basBrowser::approvesWholeSite(normalized, sites[std::size_t(i)]);
    FUZZ_CHECK(someEntry == wholeSite);
    if (count >= 1)
        FUZZ_CHECK(!firstWholeSite || wholeSite);

    // With nothing listed, or only blanks and bare schemes, the program's own
    // pages alone pass.
    SiteArray blank;
    for (int i = 1; i <= count; ++i)
        blank[std::size_t(i)] = (i % 3 == 0) ? QStringLiteral("http://") : QString(i % 4, u' ');
    if (basBrowser::IsAddressApproved(normalized, SiteArray{}) ||
        basBrowser::IsAddressApproved(normalized, blank) ||
        basBrowser::IsAddressApproved(normalized, blank, SiteMatch::WholeSiteName))
        FUZZ_CHECK(isOwnPage(normalized));
    return 0;
}
