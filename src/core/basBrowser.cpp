#include "core/basBrowser.h"

#include "core/ConfigFile.h"
#include "core/DefaultSites.h"
#include "core/ErrorReport.h"
#include "core/ProgramInfo.h"
#include "core/TextCodec.h"

#include <QFileInfo>

namespace basBrowser {

quint8 gbytDisableDesktop = 0;
quint8 gbytDisableShortcuts = 0;
quint8 gbytSubdomainRestriction = 0;
quint8 gbytPasswordToExit = 0;
ReservedHeader gReservedHeader;

QString gstrConfigPath;
QString gstrPassword;
QString gstrLastReadPassword;

SiteArray garrDescription;
SiteArray garrSiteAddress;
SiteArray garrImageFile;

bool gblnRebuildMenu = false;
bool gblnSupervisorMode = false;
bool gblnPasswordOK = false;
QString gstrSelectedImage;
QString gstrHelpCommand;
int gvntNextMenuImage = 0;

QByteArray EncodeText(const QString &text)
{
    return TextCodec::encode(text);
}
QString DecodeText(const QByteArray &text)
{
    return TextCodec::decode(text);
}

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

int NextMenuImage(int counter)
{
    constexpr int stockPictures = 6;
    const int next = counter + 1;
    return next > stockPictures ? 1 : next;
}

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
    return path.toUpper().contains(QStringLiteral("/CONFIG.DAT")) && IsOrdinaryFile(path);
}

void LoadHeader(const ConfigRecord &record1)
{
    const SettingsHeader header = SettingsHeader::read(record1);
    gstrPassword = header.password;
    gstrLastReadPassword = header.password;
    gReservedHeader = header.reserved;
    gbytDisableDesktop = header.flags.disableDesktop;
    gbytPasswordToExit = header.flags.passwordToExit;
    gbytDisableShortcuts = header.flags.disableShortcuts;
    gbytSubdomainRestriction = header.flags.subdomainRestriction;
}

SettingsHeader HeldHeader()
{
    SettingsHeader header;
    header.flags.disableDesktop = gbytDisableDesktop;
    header.flags.disableShortcuts = gbytDisableShortcuts;
    header.flags.subdomainRestriction = gbytSubdomainRestriction;
    header.flags.passwordToExit = gbytPasswordToExit;
    header.password = gstrPassword;
    header.reserved = gReservedHeader;
    return header;
}

QList<int> LoadSiteArrays(ConfigFile::Handle &file)
{
    QList<int> inUse;
    const QList<ConfigRecord> records = file.readRange(1, ConfigFile::SiteRecordLimit);
    for (int n = 1; n <= ConfigFile::SiteRecordLimit; ++n) {
        const ConfigRecord &record = records[n - 1];
        const QString description = record.description();
        if (description.isEmpty()) {
            garrDescription[n].clear();
            garrSiteAddress[n].clear();
            garrImageFile[n].clear();
            continue;
        }
        garrDescription[n] = description;
        garrSiteAddress[n] = record.siteAddress();
        garrImageFile[n] = record.imageFile();
        inUse.append(n);
    }
    return inUse;
}

QString CurrentPassword()
{
    gstrLastReadPassword = ConfigFile::readRecord(gstrConfigPath, 1).password();
    return gstrLastReadPassword;
}

std::optional<QString> ReadCurrentPassword()
{
    std::optional<QString> password;
    ErrorReport::guarded("basBrowser.fstrGetCurrentPassword",
                         [&] { password = CurrentPassword(); });
    return password;
}

QString fstrGetCurrentPassword()
{
    return ReadCurrentPassword().value_or(QString());
}

void CreateDefaultConfigFile()
{
    ConfigFile::NewFile file(gstrConfigPath);
    gstrPassword.clear();

    SettingsHeader settings;
    settings.flags.disableShortcuts = 1;
    settings.flags.subdomainRestriction = 1;
    settings.flags.passwordToExit = 1;
    settings.reserved.abytReserved3.fill(' ');
    settings.reserved.abytReserved4.fill(' ');
    ConfigRecord header = ConfigRecord::blank();
    settings.write(header);
    header.abytReserved6.fill(' ');

    const auto site = [&header](const QString &description, const QString &address,
                                const QString &image) {
        ConfigRecord r = header;
        r.setDescription(description);
        r.setSiteAddress(address);
        r.setImageFile(image);
        return r;
    };

    file.write(1, site(QStringLiteral("Home"), QStringLiteral("WendoraHelpIntro.htm"),
                       QStringLiteral("Default0.gif")));
    int n = 2;
    for (const DefaultSite &s : kDefaultSites) {
        file.write(n, site(QString::fromLatin1(s.description), QString::fromLatin1(s.address),
                           QStringLiteral("Default%1.gif").arg(n - 1)));
        ++n;
    }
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
