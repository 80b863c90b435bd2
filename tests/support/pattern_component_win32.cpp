/*
 * The Windows answers: the pattern component is Windows' own, and the thread's COM state comes
 * from asking ole32 for the calling thread's apartment.
 */
#include <objbase.h>
#include <windows.h>

#include "support/pattern_component.h"

ThreadCom ThreadComState() {
    using GetApartmentTypeFn = HRESULT(WINAPI*)(APTTYPE*, APTTYPEQUALIFIER*);
    // Looked up once; without CoGetApartmentType, COM counts as unavailable.
    static const auto getApartmentType = reinterpret_cast<GetApartmentTypeFn>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("ole32.dll"), "CoGetApartmentType")));
    if (!getApartmentType) return ThreadCom::kNoComOnThisTarget;
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    return getApartmentType(&type, &qualifier) == CO_E_NOTINITIALIZED ? ThreadCom::kNotInitialised
                                                                      : ThreadCom::kInitialised;
}

bool PatternComponentIsWindows() {
    return true;
}
