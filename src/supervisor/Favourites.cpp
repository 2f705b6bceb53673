/*
 * Adds a favourite. The address and description are confirmed in frmFavoriteDetails, and a record
 * is built from the held settings header with the next stock picture. The list writer then applies
 * the addition. A duplicate or a full list is reported and changes nothing. A written addition
 * moves the picture counter on and rereads the list.
 */
#include "supervisor/Favourites.h"

#include "core/ConfigFile.h"
#include "core/ErrorReport.h"
#include "core/ProgramControl.h"
#include "core/ProgramState.h"
#include "core/basBrowser.h"
#include "platform/Forms.h"
#include "platform/ListWrites.h"
#include "platform/MessageBox.h"
#include "supervisor/frmFavoriteDetails.h"

#include <QLineEdit>

#include <memory>

namespace basBrowser {

void FillFavourite(ConfigRecord &record, const SettingsHeader &header, const QString &siteAddress,
                   const QString &description, const QString &picture)
{
    // The header goes in first and the site fields after it; the two reserved bytes named here are
    // zeroed while the rest keep what the blank record held.
    header.write(record);
    record.bytReserved1 = 0;
    record.abytReserved5[0] = 0;
    record.setDescription(description);
    record.setSiteAddress(siteAddress);
    record.setImageFile(picture);
}

void AddToFavourites(ProgramControl &program, const QString &site, const QString &description,
                     QWidget *dialogParent, const SupervisorKey &key)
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
        // Only OK leaves "True" in Tag; Cancel, Esc and a window-manager close leave "False".
        if (details->Tag != u"True") {
            // Released, not deleted, so the cancelled dialog stays loaded under its parent for the
            // next addition to find.
            details.release();
            return;
        }
        const QString siteText = details->txtSite->text();
        const QString descriptionText = details->txtDescription->text();

        ProgramState &state = program.state();
        // The next picture is only computed here; state.nextMenuImage changes only after the write
        // succeeds below.
        const int picture = NextMenuImage(state.nextMenuImage);
        ConfigRecord favourite = ConfigRecord::blank();
        FillFavourite(favourite, state.settings, siteText, descriptionText,
                      StockPicturePath(ProgramFolder(), picture));
        const ListChange::Outcome added =
            ListWrites::apply(state.configPath, key, ListChange::AddSite{favourite});
        if (added.result == FreeRecord::Outcome::Duplicate) {
            MsgBox::show(QStringLiteral("This site already exists in your Favorites"),
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::Information);
            Forms::unload(details.get());
            return;
        }
        if (added.result == FreeRecord::Outcome::Full) {
            // A record past the list would be written where no reader looks.
            MsgBox::show(QStringLiteral("Sorry, your list of Wendora Favorites is full (%1 "
                                        "sites). Remove a site on the configuration screen "
                                        "before you add another.")
                             .arg(ConfigFile::SiteRecordLimit),
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::Exclamation);
            Forms::unload(details.get());
            return;
        }
        // Only an addition that was written moves on to the next picture.
        state.nextMenuImage = picture;
        Forms::unload(details.get());
        program.ReloadConfigFile();
    });
}

} // namespace basBrowser
