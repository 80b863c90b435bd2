// Every system function the Win32 backend calls by name, in one table: the libraries are loaded
// and the functions looked up on first use, so a program runs (and says why it cannot shorten)
// on a system where one of them is missing.
#pragma once

#include <ole2.h>
#include <windows.h>
#include <wininet.h>

namespace platform {

// X(library, function): the library's file name without ".dll", the function's exported name.
#define QUENLOV_SYSTEM_FUNCTIONS(X)    \
    X(kernel32, MultiByteToWideChar)   \
    X(kernel32, WideCharToMultiByte)   \
    X(wininet, InternetOpenA)          \
    X(wininet, InternetConnectA)       \
    X(wininet, HttpOpenRequestA)       \
    X(wininet, HttpSendRequestA)       \
    X(wininet, InternetReadFile)       \
    X(wininet, HttpQueryInfoA)         \
    X(wininet, InternetCloseHandle)    \
    X(wininet, InternetSetOptionA)     \
    X(wininet, HttpAddRequestHeadersA) \
    X(ole32, CoInitialize)             \
    X(ole32, CoUninitialize)           \
    X(ole32, CLSIDFromProgID)          \
    X(ole32, CoCreateInstance)         \
    X(oleaut32, SysAllocStringLen)     \
    X(oleaut32, SysStringLen)          \
    X(oleaut32, VariantInit)           \
    X(oleaut32, VariantClear)          \
    X(oleaut32, VariantChangeType)

struct SystemFunctions {
#define QUENLOV_SYSTEM_FUNCTION(library, function) decltype(&::function) function = nullptr;
    QUENLOV_SYSTEM_FUNCTIONS(QUENLOV_SYSTEM_FUNCTION)
#undef QUENLOV_SYSTEM_FUNCTION

    // Whether the library was found with every function the table names in it.
    bool kernel32 = true;
    bool wininet = true;
    bool ole32 = true;
    bool oleaut32 = true;
};

// The table, loaded once (from whichever thread asks first); a missing function is null.
const SystemFunctions& System();

}  // namespace platform
