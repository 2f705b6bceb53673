#pragma once

#include "core/ListChange.h"
#include "core/SupervisorKey.h"

#include <QByteArray>
#include <QString>

class ProgramControl;
class QWidget;

namespace basBrowser {

// Adds a site to the favourites in config.dat: the supervisor checks and edits
// the address and the description in frmFavoriteDetails, an address already in
// the list is refused, and the site goes into the first free record with the
// next stock picture. The program then rereads the list, so the site shows in
// the menu and is approved at once. dialogParent is the window the dialog
// stands above; key opens the list where this account may not write it.
// Failures are reported as "basBrowser.AddToFavourites".
void AddToFavourites(ProgramControl &program, const QString &site, const QString &description,
                     QWidget *dialogParent = nullptr,
                     const SupervisorKey &key = SupervisorKey::none());

// Fills a record with the header the program holds (the settings, the password, the
// reserved runs of record 1) and the new site; its other reserved bytes stay.
// Adding the favourite (ListChange::AddSite) puts these fields over the free
// record as read, which keeps the reserved bytes a site record has of its own.
void FillFavourite(ConfigRecord &record, const SettingsHeader &header, const QString &siteAddress,
                   const QString &description, const QString &picture);

} // namespace basBrowser
