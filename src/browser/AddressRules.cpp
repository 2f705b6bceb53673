#include "browser/AddressRules.h"

#include "core/ConfigFile.h"
#include "core/basBrowser.h"

namespace basBrowser {

namespace {

const QString kIntroPage = QStringLiteral("WendoraHelpIntro.htm");

bool startsWithLower(const QString &text, const QString &prefix)
{
    return text.left(prefix.size()).toLower() == prefix;
}

} // namespace

QString NormalizeAddress(QString &address)
{
    // The engine hands on "http://http://host/" as "http://http//host/" (a host
    // named "http" with an empty port): both are the doubled prefix.
    if (startsWithLower(address, QStringLiteral("http://http//")))
        address.replace(0, 13, QStringLiteral("http://"));
    else if (startsWithLower(address, QStringLiteral("http://https//")))
        address.replace(0, 14, QStringLiteral("https://"));
    else if (startsWithLower(address, QStringLiteral("http://file//")))
        address.replace(0, 13, QStringLiteral("file://"));
    if (startsWithLower(address, QStringLiteral("http://http://")) ||
        startsWithLower(address, QStringLiteral("http://https://")))
        address.remove(0, 7);
    if (startsWithLower(address, QStringLiteral("http://file://")))
        address.remove(0, 7);
    // File names are case-sensitive here: the folder and page keep their real case.
    const QString introInHelp = ProgramFolder() + QStringLiteral("/html/") + kIntroPage;
    const QString lower = address.toLower();
    if (lower == QStringLiteral("http://") + kIntroPage.toLower() + u'/')
        address = introInHelp;
    else if (lower == kIntroPage.toLower())
        address = QStringLiteral("file://") + introInHelp;
    return address;
}

QString GetSiteRoot(QString &address)
{
    if (startsWithLower(address, QStringLiteral("http://")) ||
        startsWithLower(address, QStringLiteral("file://")))
        address.remove(0, 7);
    const qsizetype slash = address.lastIndexOf(u'/');
    if (slash < 0)
        return address;
    if (address.indexOf(u'.', slash + 1) >= 0)
        return address.left(slash);
    return address;
}

bool IsAddressApproved(const QString &normalizedAddress)
{
    const QString upper = normalizedAddress.toUpper();
    if (upper.contains(QStringLiteral("ABOUT:NAVIGATIONCANCELED")) ||
        upper.contains(QStringLiteral("WENDORAHELP")))
        return true;
    for (int i = 1; i <= ConfigFile::SiteRecordLimit; ++i) {
        QString entry = garrSiteAddress[i].trimmed();
        if (entry.isEmpty())
            continue;
        const QString root = GetSiteRoot(entry);
        // A bare scheme leaves an empty root, which every address would contain.
        if (!root.isEmpty() && upper.contains(root.toUpper()))
            return true;
    }
    return false;
}

} // namespace basBrowser
