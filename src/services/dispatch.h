// From a service number to its adapter.
#pragma once

#include "text/text.h"

// The text to show for `longUrl` (GBK, as typed) through service `serviceId`. Every number
// outside 1 to 11 goes to service 12.
Text ShortenAddressWithService(int serviceId, const Text& longUrl);
