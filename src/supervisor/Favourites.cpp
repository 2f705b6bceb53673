#include "supervisor/Favourites.h"

#include "core/ConfigFile.h"
#include "core/ErrorReport.h"
#include "core/ProgramControl.h"
#include "core/TextCodec.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/MessageBox.h"
#include "supervisor/frmFavoriteDetails.h"

#include <QLineEdit>

#include <memory>

namespace basBrowser {

namespace {

// The address as its field holds it: scrambled, cut at the field's width.
QByteArray storedForm(const QString &siteAddress)
{
    ConfigRecord probe;
    probe.setSiteAddress(siteAddress);
    return TextCodec::trimSpaceBytes(ConfigRecord::field(probe.strSiteAddress));
}

} // namespace

FreeRecord FindFreeRecord(const std::function<ConfigRecord(int n)> &read,
                          const QString &siteAddress)
{
    // Compared as stored, so an address longer than the field is still found
    // once it has been added.
    const QByteArray wanted = storedForm(siteAddress);
    for (int n = 1; n <= ConfigFile::SiteRecordLimit; ++n) {
        ConfigRecord record = read(n);
        const QByteArray address =
            TextCodec::trimSpaceBytes(ConfigRecord::field(record.strSiteAddress));
        if (address == wanted)
            return {FreeRecord::Outcome::Duplicate, n, record};
        if (address.isEmpty())
            return {FreeRecord::Outcome::Free, n, record};
    }
    return {};
}

void FillFavourite(ConfigRecord &record, const QString &siteAddress, const QString &description,
                   const QString &picture)
{
    HeldHeader().write(record);
    record.bytReserved1 = 0;
    record.abytReserved5[0] = 0;
    record.setDescription(description);
    record.setSiteAddress(siteAddress);
    record.setImageFile(picture);
}

void AddToFavourites(ProgramControl &program, const QString &site, const QString &description,
                     QWidget *dialogParent)
{
    ErrorReport::guarded("basBrowser.AddToFavourites", [&] {
        // The adding owns its dialog. A cancelled one stays loaded, and owned
        // by its parent, for the next addition, which takes it back.
        std::unique_ptr<frmFavoriteDetails> details(
            Forms::find<frmFavoriteDetails>(QStringLiteral("frmFavoriteDetails")));
        if (!details)
            details = std::make_unique<frmFavoriteDetails>(dialogParent);
        details->txtSite->setText(site);
        details->txtDescription->setText(description);
        details->exec();
        if (details->Tag != u"True") {
            details.release();
            return;
        }
        const QString siteText = details->txtSite->text();
        const QString descriptionText = details->txtDescription->text();

        ConfigFile::Handle file(gstrConfigPath, ConfigFile::Access::Update);
        // The scan and the write are one operation for the other programs that
        // share the list: none can take the same free record meanwhile.
        const ConfigFile::RangeLock lock(file, 1, ConfigFile::SiteRecordLimit,
                                         ConfigFile::LockMode::Exclusive);
        const QList<ConfigRecord> records = file.readRange(1, ConfigFile::SiteRecordLimit);
        const FreeRecord slot =
            FindFreeRecord([&records](int n) { return records[n - 1]; }, siteText);
        if (slot.outcome == FreeRecord::Outcome::Duplicate) {
            file.close();
            MsgBox::show(QStringLiteral("This site already exists in your Favorites"),
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::Information);
            Forms::unload(details.get());
            return;
        }
        if (slot.outcome == FreeRecord::Outcome::Full) {
            // A record past the list would be written where no reader looks.
            file.close();
            MsgBox::show(QStringLiteral("Sorry, your list of Wendora Favorites is full (%1 "
                                        "sites). Remove a site on the configuration screen "
                                        "before you add another.")
                             .arg(ConfigFile::SiteRecordLimit),
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::Exclamation);
            Forms::unload(details.get());
            return;
        }

        ConfigRecord record = slot.found;
        const int picture = NextMenuImage(gvntNextMenuImage);
        FillFavourite(record, siteText, descriptionText,
                      StockPicturePath(ProgramFolder(), picture));
        file.write(slot.record, record);
        file.close();
        // Only an addition that was written moves on to the next picture.
        gvntNextMenuImage = picture;
        Forms::unload(details.get());
        program.ReloadConfigFile();
    });
}

} // namespace basBrowser
