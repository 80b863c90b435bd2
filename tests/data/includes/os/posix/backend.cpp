// A backend that reaches sideways into the other OS backend, and down as it may.
#include "emulation/web_address.h"
#include "os/win32/system_functions.h"
#include "platform/facility.h"
