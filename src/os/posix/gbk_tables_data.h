// The GBK tables compiled into the programs, generated from ICU at build time
// (gbk_tables_generate.cpp): nothing is built before the first conversion, and pages of the
// tables are read from the file only when a conversion touches them.
#pragma once

#include "emulation/gbk_tables.h"

namespace platform {

const GbkTables& Gbk();

}  // namespace platform
