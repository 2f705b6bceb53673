#pragma once

#include "core/ConfigRecord.h"

#include <QByteArray>
#include <QString>

#include <functional>

class ProgramControl;
class QWidget;

namespace basBrowser {

// Adds a site to the favourites in config.dat: the supervisor checks and edits
// the address and the description in frmFavoriteDetails, an address already in
// the list is refused, and the site goes into the first free record with the
// next stock picture. The program then rereads the list, so the site shows in
// the menu and is approved at once. dialogParent is the window the dialog
// stands above. Failures are reported as "basBrowser.AddToFavourites".
void AddToFavourites(ProgramControl &program, const QString &site, const QString &description,
                     QWidget *dialogParent = nullptr);

// Where a new favourite goes, found by scanning records 1 to 199 in order. Each
// record is first compared with the new address (the scrambled forms, as the
// field stores them, without surrounding blanks), then taken if its address is
// blank; records after the first free one are not looked at.
struct FreeRecord
{
    enum class Outcome
    {
        Free,      // record is the first whose address is blank; found holds it as read
        Duplicate, // record already holds the address
        Full       // no record from 1 to 199 is free
    };
    Outcome outcome = Outcome::Full;
    int record = 0;
    ConfigRecord found;
};
FreeRecord FindFreeRecord(const std::function<ConfigRecord(int n)> &read,
                          const QString &siteAddress);

// Fills the free record as read: the header from memory (the settings, the
// password, the reserved runs of record 1) and the new site. The reserved bytes
// that a site record keeps of its own stay as they were read.
void FillFavourite(ConfigRecord &record, const QString &siteAddress, const QString &description,
                   const QString &picture);

} // namespace basBrowser
