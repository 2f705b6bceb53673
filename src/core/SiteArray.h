#pragma once

#include "core/ConfigFile.h"

#include <QString>

#include <array>

namespace basBrowser {

// One decoded field of records 1 to 199, indexed by record number; index 0
// and 200 stay empty.
using SiteArray = std::array<QString, ConfigFile::SiteRecordLimit + 2>;

} // namespace basBrowser
