// A web address typed in Unicode, as the code-page text every request is built from.
#pragma once

#include "text/text.h"

// `utf8` in code page 936, where each character the code page cannot hold, and each byte that
// is not UTF-8, is written as the "%XX" escapes of its UTF-8 bytes (the way an IRI becomes a
// URI): the address still leads to the same page, where a "?" in its place would not.
Text Utf8ToAddressText(const Bytes& utf8);
