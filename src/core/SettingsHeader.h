#pragma once

#include "core/ConfigRecord.h"

#include <QString>

#include <array>

// The reserved runs 2 to 4 of record 1, carried into every header the program writes.
struct ReservedHeader
{
    std::array<char, 8> abytReserved2{};
    std::array<char, 40> abytReserved3{};
    std::array<char, 8> abytReserved4{};
};

// The settings: 1 is on, a byte of any other value reads as off.
struct SettingsFlags
{
    quint8 disableDesktop = 0;
    quint8 disableShortcuts = 0;
    quint8 subdomainRestriction = 0;
    quint8 passwordToExit = 0;
    // Match whole site names rather than any address that contains a listed
    // root. Kept in the first byte of reserved run 2, which programs that do
    // not know it carry unchanged, so it travels with a shared list.
    quint8 wholeSiteNames = 0;
};

// The settings header of config.dat: the first bytes of record 1, which every
// record the program writes carries too.
struct SettingsHeader
{
    SettingsFlags flags;
    QString password;
    ReservedHeader reserved;

    // The header as record 1 holds it; throws AppError on a damaged password.
    static SettingsHeader read(const ConfigRecord &record1);
    // Puts the flags, the password and the reserved runs into the record. Its
    // other bytes, bytReserved1 included, stay: a writer that builds a record
    // from nothing starts from zero bytes, one that rewrites a record keeps
    // what it read. Throws AppError for a password the list cannot store.
    void write(ConfigRecord &record) const;
};
