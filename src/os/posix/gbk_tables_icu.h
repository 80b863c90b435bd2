// The GBK tables as ICU's "windows-936-2000" converter gives them, made to give what Windows
// gives: its private-use and best-fit entries, without the fallbacks Windows does not have.
#pragma once

#include <memory>

#include "emulation/gbk_tables.h"

namespace platform {

// Null when ICU has no such converter.
std::unique_ptr<GbkTables> BuildGbkTablesFromIcu();

}  // namespace platform
