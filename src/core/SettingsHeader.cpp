#include "core/SettingsHeader.h"

SettingsHeader SettingsHeader::read(const ConfigRecord &record1)
{
    SettingsHeader header;
    header.flags.disableDesktop = record1.bytDisableDesktop;
    header.flags.disableShortcuts = record1.bytDisableShortcuts;
    header.flags.subdomainRestriction = record1.bytSubdomainRestriction;
    header.flags.passwordToExit = record1.bytPasswordToExit;
    header.flags.wholeSiteNames = quint8(record1.abytReserved2[0]);
    header.password = record1.password();
    header.reserved = {record1.abytReserved2, record1.abytReserved3, record1.abytReserved4};
    return header;
}

void SettingsHeader::write(ConfigRecord &record) const
{
    // The password first: a refused one leaves the record as it was.
    record.setPassword(password);
    record.bytDisableDesktop = flags.disableDesktop;
    record.bytDisableShortcuts = flags.disableShortcuts;
    record.bytSubdomainRestriction = flags.subdomainRestriction;
    record.bytPasswordToExit = flags.passwordToExit;
    record.abytReserved2 = reserved.abytReserved2;
    record.abytReserved2[0] = char(flags.wholeSiteNames);
    record.abytReserved3 = reserved.abytReserved3;
    record.abytReserved4 = reserved.abytReserved4;
}
