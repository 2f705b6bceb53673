/*
 * Helpers for the core module that keep no state between calls. Text encoding and decoding pass
 * straight to TextCodec, and the path helpers build the program folder and stock picture paths.
 * CreateDefaultConfigFile builds a new list from one header record that carries the settings
 * flags: it writes a Home record, then one record per default site, then plain copies of the
 * header up to the record limit, and commits at the end.
 */
#include "core/basBrowser.h"

#include "core/ConfigFile.h"
#include "core/DefaultSites.h"
#include "core/ErrorReport.h"
#include "core/ProgramInfo.h"
#include "core/SettingsHeader.h"
#include "core/TextCodec.h"

#include <QFileInfo>

namespace basBrowser {

QByteArray EncodeText(const QString &text)
{
    return TextCodec::encode(text);
}
QString DecodeText(const QByteArray &text)
{
    return TextCodec::decode(text);
}

// Only one '/' is removed, so "/opt/app/" becomes "/opt/app" and "/opt/app//" becomes "/opt/app/".
QString StripTrailingBackslash(const QString &path)
{
    if (path.endsWith(u'/'))
        return path.left(path.size() - 1);
    return path;
}

QString ProgramFolder()
{
    return StripTrailingBackslash(ProgramInfo::platformFolder());
}

// Any counter of 6 or more gives 7 or more here, which wraps to 1. A counter of 0 gives 1 and a
// counter of 5 gives 6.
int NextMenuImage(int counter)
{
    constexpr int stockPictures = 6;
    const int next = counter + 1;
    return next > stockPictures ? 1 : next;
}

// The folder is stripped again, so "/opt/app/" and "/opt/app" both give
// "/opt/app/images/menu3.gif" for number 3.
QString StockPicturePath(const QString &programFolder, int number)
{
    return StripTrailingBackslash(programFolder) + QStringLiteral("/images/menu") +
           QString::number(number) + QStringLiteral(".gif");
}

bool IsOrdinaryFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}

bool IsUsableConfigPath(const QString &path)
{
    // Upper-casing both sides makes the match ignore letter case. The text may appear anywhere in
    // the path, so "/x/CONFIG.DAT.old" also matches.
    return path.toUpper().contains(QStringLiteral("/CONFIG.DAT")) && IsOrdinaryFile(path);
}

void CreateDefaultConfigFile(const QString &path)
{
    ConfigFile::NewFile file(path);

    SettingsHeader settings;
    settings.flags.disableShortcuts = 1;
    settings.flags.subdomainRestriction = 1;
    settings.flags.passwordToExit = 1;
    settings.flags.wholeSiteNames = 1;
    settings.reserved.abytReserved3.fill(' ');
    settings.reserved.abytReserved4.fill(' ');
    ConfigRecord header = ConfigRecord::blank();
    settings.write(header);
    // This runs after settings.write, so every record copied from header carries these blanks
    // along with the flags.
    header.abytReserved6.fill(' ');

    // Each site record starts as a copy of header, so every record repeats the same settings flags
    // and reserved fields.
    const auto site = [&header](const QString &description, const QString &address,
                                const QString &image) {
        ConfigRecord r = header;
        r.setDescription(description);
        r.setSiteAddress(address);
        r.setImageFile(image);
        return r;
    };

    // Record 1 is Home with Default0.gif. The default sites start at record 2 with picture n-1, so
    // record 2 gets Default1.gif.
    file.write(1, site(QStringLiteral("Home"), QStringLiteral("WendoraHelpIntro.htm"),
                       QStringLiteral("Default0.gif")));
    int n = 2;
    for (const DefaultSite &s : kDefaultSites) {
        file.write(n, site(QString::fromLatin1(s.description), QString::fromLatin1(s.address),
                           QStringLiteral("Default%1.gif").arg(n - 1)));
        ++n;
    }
    // The records left up to SiteRecordLimit are bare header copies, holding the settings but no
    // site.
    for (; n <= ConfigFile::SiteRecordLimit; ++n)
        file.write(n, header);
    file.commit();
}

void ReportError(qint32 number, const QString &description, const QString &source,
                 const QString &routine)
{
    ErrorReport::report(number, description, source, routine);
}

} // namespace basBrowser
