#pragma once

#include "core/ConfigRecord.h"

// The two versions of a record that the sharing test's writer alternates: they
// differ in every byte, so a record read half of one and half of the other shows.
inline ConfigRecord versionRecord(int version)
{
    return ConfigRecord::fromBytes(QByteArray(ConfigRecord::Size, version == 0 ? 'A' : 'b'));
}
