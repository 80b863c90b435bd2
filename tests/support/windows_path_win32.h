// The tests name files by their Unix paths, as CMake gives them; Windows calls need Wine's name.
#pragma once

#include <string>

// The path as Windows programs under Wine see it (Z:\...); a path that is not a Unix one, or
// that Wine cannot place, as it is.
std::wstring WindowsPath(const std::string& path);
