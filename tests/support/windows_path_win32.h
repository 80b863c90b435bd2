// The tests name files by their Unix paths, as CMake gives them; Windows calls need Wine's name,
// in UTF-16, as do the texts the tests hand to wide-character calls.
#pragma once

#include <string>

// `text` in code page `codePage` (CP_ACP, 936, ...) as UTF-16.
std::wstring WideIn(unsigned codePage, const std::string& text);

// The path as Windows programs under Wine see it (Z:\...); a path that is not a Unix one, or
// that Wine cannot place, as it is.
std::wstring WindowsPath(const std::string& path);
