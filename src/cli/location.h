// The Location of a reply, as --expand reads it out of the reply's header block.
#pragma once

#include "text/text.h"

// The trimmed value of the first "Location:" line (the name in any case); empty when none.
Text LocationOf(const Text& replyHeaders);
