#pragma once

#include "core/ConfigFile.h"
#include "core/ConfigRecord.h"
#include "core/SettingsHeader.h"

#include <QList>
#include <QString>

#include <functional>
#include <variant>

namespace basBrowser {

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

} // namespace basBrowser

// The changes of the list that the supervisor's password opens, each applied
// to an open list in one locked read and write. The program applies them
// itself where its account may write the list, and the list writer where it
// may not, so both write the same bytes.
namespace ListChange {

// The password of record 1, nothing else of the file.
struct SetPassword
{
    QString password;
};
// The settings of record 1, the password and the rest of the reserved runs kept.
struct SetFlags
{
    SettingsFlags flags;
};
// Reserved run 3 of record 1, where the time limits are kept; the rest kept.
struct SetTimeLimits
{
    std::array<char, 40> run{};
};
// Whole records from first on (the configuration screen's save).
struct WriteRecords
{
    int first = 1;
    QList<ConfigRecord> records;
};
// A favourite (a record filled by FillFavourite) into the first free record,
// unless its address is listed already.
struct AddSite
{
    ConfigRecord favourite;
};
using Change = std::variant<SetPassword, SetFlags, SetTimeLimits, WriteRecords, AddSite>;

struct Outcome
{
    basBrowser::FreeRecord::Outcome result = basBrowser::FreeRecord::Outcome::Free;
    int record = 0; // the record written or already holding the site
};

// How the list is opened for the change: a save creates a missing list, every
// other change needs one that exists.
ConfigFile::Access access(const Change &change);
// The last record the change reads or writes: one lock over 1 to it covers it.
int lastRecord(const Change &change);

// Applies the change; throws AppError (and writes nothing) on a failure.
Outcome apply(ConfigFile::Handle &file, const Change &change);

} // namespace ListChange
