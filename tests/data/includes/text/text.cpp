// Portable code that names a system header and a facility, as it may.
#include <cstdio>

#include "platform/facility.h"
#include "quenlov_version.h"
