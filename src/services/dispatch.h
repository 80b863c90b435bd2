// From a service number to its adapter.
#pragma once

#include "text/text.h"

// The text to show for `longUrl` (GBK, as typed) through service `serviceId`. A number that
// names no service goes where the catalogue sends it.
Text ShortenAddressWithService(int serviceId, const Text& longUrl);
