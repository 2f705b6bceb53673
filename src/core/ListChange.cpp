#include "core/ListChange.h"

#include "core/AppError.h"
#include "core/TextCodec.h"

namespace basBrowser {

namespace {

QByteArray storedAddress(const ConfigRecord &record)
{
    return TextCodec::trimSpaceBytes(ConfigRecord::field(record.strSiteAddress));
}

} // namespace

FreeRecord FindFreeRecord(const std::function<ConfigRecord(int n)> &read,
                          const QString &siteAddress)
{
    // Compared as stored, so an address longer than the field is still found
    // once it has been added.
    ConfigRecord probe;
    probe.setSiteAddress(siteAddress);
    const QByteArray wanted = storedAddress(probe);
    for (int n = 1; n <= ConfigFile::SiteRecordLimit; ++n) {
        ConfigRecord record = read(n);
        const QByteArray address = storedAddress(record);
        if (address == wanted)
            return {FreeRecord::Outcome::Duplicate, n, record};
        if (address.isEmpty())
            return {FreeRecord::Outcome::Free, n, record};
    }
    return {};
}

} // namespace basBrowser

namespace ListChange {

namespace {

using basBrowser::FreeRecord;
using ConfigFile::LockMode;

// The favourite's header and texts over the free record as read: the reserved
// bytes a site record keeps of its own stay.
ConfigRecord placed(ConfigRecord record, const ConfigRecord &favourite)
{
    record.bytDisableDesktop = favourite.bytDisableDesktop;
    record.bytDisableShortcuts = favourite.bytDisableShortcuts;
    record.bytSubdomainRestriction = favourite.bytSubdomainRestriction;
    record.bytPasswordToExit = favourite.bytPasswordToExit;
    record.bytReserved1 = favourite.bytReserved1;
    record.abytReserved2 = favourite.abytReserved2;
    record.strPassword = favourite.strPassword;
    record.abytReserved3 = favourite.abytReserved3;
    record.abytReserved4 = favourite.abytReserved4;
    record.strSiteAddress = favourite.strSiteAddress;
    record.strDescription = favourite.strDescription;
    record.strImageFile = favourite.strImageFile;
    record.abytReserved5[0] = favourite.abytReserved5[0];
    return record;
}

Outcome addSite(ConfigFile::Handle &file, const ConfigRecord &favourite)
{
    // The scan and the write are one operation for the other programs that
    // share the list: none can take the same free record meanwhile.
    const ConfigFile::RangeLock lock(file, 1, ConfigFile::SiteRecordLimit, LockMode::Exclusive);
    const QList<ConfigRecord> records = file.readRange(1, ConfigFile::SiteRecordLimit);
    const FreeRecord slot = basBrowser::FindFreeRecord([&records](int n) { return records[n - 1]; },
                                                       favourite.siteAddress());
    if (slot.outcome == FreeRecord::Outcome::Free)
        file.write(slot.record, placed(slot.found, favourite));
    return {slot.outcome, slot.record};
}

// Record 1 read and written back under one lock: what another program writes
// meanwhile into the rest of it is not lost.
template <class Edit> void editRecord1(ConfigFile::Handle &file, Edit &&edit)
{
    const ConfigFile::RangeLock lock(file, 1, 1, LockMode::Exclusive);
    ConfigRecord record1 = file.read(1);
    edit(record1);
    file.write(1, record1);
}

} // namespace

ConfigFile::Access access(const Change &change)
{
    return std::holds_alternative<WriteRecords>(change) ? ConfigFile::Access::ReadWrite
                                                        : ConfigFile::Access::Update;
}

int lastRecord(const Change &change)
{
    if (const auto *write = std::get_if<WriteRecords>(&change))
        return std::max(1, write->first + int(write->records.size()) - 1);
    if (std::holds_alternative<AddSite>(change))
        return ConfigFile::SiteRecordLimit;
    return 1;
}

Outcome apply(ConfigFile::Handle &file, const Change &change)
{
    if (const auto *set = std::get_if<SetPassword>(&change)) {
        editRecord1(file, [&](ConfigRecord &record1) { record1.setPassword(set->password); });
    } else if (const auto *flags = std::get_if<SetFlags>(&change)) {
        editRecord1(file, [&](ConfigRecord &record1) {
            SettingsHeader header = SettingsHeader::read(record1);
            header.flags = flags->flags;
            header.write(record1);
        });
    } else if (const auto *limits = std::get_if<SetTimeLimits>(&change)) {
        editRecord1(file, [&](ConfigRecord &record1) { record1.abytReserved3 = limits->run; });
    } else if (const auto *write = std::get_if<WriteRecords>(&change)) {
        file.writeRange(write->first, write->records);
    } else {
        return addSite(file, std::get<AddSite>(change).favourite);
    }
    return {};
}

} // namespace ListChange
