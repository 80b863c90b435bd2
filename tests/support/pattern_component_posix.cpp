/*
 * Targets without COM, whose pattern component is not Windows' own.
 */
#include "support/pattern_component.h"

ThreadCom ThreadComState() {
    return ThreadCom::kNoComOnThisTarget;
}

bool PatternComponentIsWindows() {
    return false;
}
