// The content of a JSON string, as a server sends it between its quotes, read back into the
// characters it stands for.
#pragma once

#include "text/text.h"

// UTF-8 with every escape of `content` undone: "\uXXXX" (a surrogate pair as the one character
// it makes, a surrogate without its partner as U+FFFD), "\"", "\\", "\/", "\b", "\f", "\n",
// "\r" and "\t". An escape that is none of these stays as it is, backslash and all. The other
// bytes are copied as they come, whether or not they are good UTF-8.
Bytes JsonStringToUtf8(const Bytes& content);
