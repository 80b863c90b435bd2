/*
 * No COM exists on this target, so no state.
 */
#include "support/thread_com.h"

ThreadCom ThreadComState() {
    return ThreadCom::kNoComOnThisTarget;
}
