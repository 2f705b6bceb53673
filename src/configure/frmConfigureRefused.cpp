// The configuration screen's way to the refused sites: the site chosen there
// becomes a row of the grid like any other edit, saved only by Save and Close.
#include "configure/frmConfigure.h"
#include "configure/frmRefusedSites.h"
#include "core/ErrorReport.h"
#include "core/RefusedSites.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "rules/ConfigureRules.h"

void frmConfigure::mnuRefusedSites_Click()
{
    ErrorReport::guarded("frmConfigure.mnuRefusedSites_Click", [this] {
        commitOpenEdit();
        QStringList listed;
        for (int r = 1; r <= ConfigureRules::LastRow; ++r)
            listed.append(grdSites->TextMatrix(r, ConfigureRules::SiteAddressColumn));
        frmRefusedSites window(RefusedSites::path(), listed, this);
        const int result = window.exec();
        // Without a window manager nothing gives the keys back to the screen.
        activateWindow();
        if (result == QDialog::Accepted)
            addApprovedSite(window.chosenRoot(), window.chosenDescription());
    });
}

void frmConfigure::addApprovedSite(const QString &root, const QString &description)
{
    using namespace ConfigureRules;
    int empty = 0;
    for (int r = 1; r <= LastRow; ++r) {
        const QString address = grdSites->TextMatrix(r, SiteAddressColumn).trimmed();
        if (address.compare(root, Qt::CaseInsensitive) == 0) {
            grdSites->setRow(r);
            grdSites->setCol(SiteAddressColumn);
            grdSites->ShowCell(r, SiteAddressColumn);
            MsgBox::show(QStringLiteral("This site already exists in your Favorites"),
                         MsgBox::Buttons::OKOnly, MsgBox::Icon::Information, ProgramInfo::title(),
                         this);
            return;
        }
        if (empty == 0 && address.isEmpty() &&
            grdSites->TextMatrix(r, DescriptionColumn).trimmed().isEmpty() &&
            grdSites->TextMatrix(r, ImageFileColumn).trimmed().isEmpty())
            empty = r;
    }
    if (empty == 0) {
        MsgBox::show(QStringLiteral("Sorry, your list of Wendora Favorites is full (%1 sites). "
                                    "Delete a row before you add another.")
                         .arg(LastRow),
                     MsgBox::Buttons::OKOnly, MsgBox::Icon::Exclamation, ProgramInfo::title(),
                     this);
        return;
    }
    // No picture: the save gives the row the next stock picture.
    grdSites->setTextMatrix(empty, DescriptionColumn, description);
    grdSites->setTextMatrix(empty, SiteAddressColumn, root);
    grdSites->setTextMatrix(empty, ImageFileColumn, QString());
    grdSites->setRow(empty);
    grdSites->setCol(SiteAddressColumn);
    grdSites->ShowCell(empty, SiteAddressColumn);
    mblnChanged = true;
}
