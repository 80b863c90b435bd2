/*
 * Builds the system function table by expanding QUENLOV_SYSTEM_FUNCTIONS once per entry, loading
 * each library by file name and looking up each function in it. System() builds the table on its
 * first call and returns that same table afterwards.
 */
#include "os/win32/system_functions.h"

#include <cstring>

namespace platform {
namespace {

void* Find(const char* library, const char* function) {
    char file[32];
    std::strcpy(file, library);
    std::strcat(file, ".dll");
    // Loaded for the life of the process: the functions are kept.
    HMODULE module = LoadLibraryA(file);
    return module ? reinterpret_cast<void*>(GetProcAddress(module, function)) : nullptr;
}

SystemFunctions Load() {
    SystemFunctions table;
#define QUENLOV_SYSTEM_FUNCTION(library, function)                                          \
    table.function = reinterpret_cast<decltype(table.function)>(Find(#library, #function)); \
    if (!table.function) table.library = false;
    QUENLOV_SYSTEM_FUNCTIONS(QUENLOV_SYSTEM_FUNCTION)
#undef QUENLOV_SYSTEM_FUNCTION
    return table;
}

}  // namespace

const SystemFunctions& System() {
    static const SystemFunctions table = Load();
    return table;
}

}  // namespace platform
