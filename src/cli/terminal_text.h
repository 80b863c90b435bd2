// Text for a terminal or a script: whatever a server sent is shown, never obeyed.
#pragma once

#include <string>

// `utf8` with every control character written as a visible escape: C0 as \t, \r, \n or \xHH,
// DEL as \x7f, C1 (U+0080 to U+009F) as \u0080 to \u009f. Bytes that are not UTF-8 stay.
std::string EscapeControls(const std::string& utf8);

// One line of an answer: trailing line breaks dropped, then every control character escaped.
std::string AnswerLine(const std::string& utf8);
std::string AnswerLine(std::string&& utf8);  // worked in place: nothing copied when nothing changes
