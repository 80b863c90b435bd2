// The Windows programs' files as Explorer reads them: each states the project's version, and its
// first icon is ours. Linux programs carry no resources; there the window's icon is checked on
// the shown window (window_e2e_test.cpp).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quenlov_version.h"
#include "support/icon_image.h"
#include "support/test_data.h"
#include "support/windows_path_win32.h"
#include "ui/win32/program_resources.h"

namespace {

// One built program: its file name, which must also be its OriginalFilename, and the environment
// variable that holds its path.
struct Program {
    const char* file;
    const char* variable;  // its path, in the test's environment
};

const Program kPrograms[] = {{"quenlov.exe", "QUENLOV_WINDOW_PROGRAM"},
                             {"quenlov-demo.exe", "QUENLOV_DEMO_PROGRAM"},
                             {"quenlov-cli.exe", "QUENLOV_CLI_PROGRAM"}};

// Keeps ASCII as it is and turns every other UTF-16 unit into '?', which is enough for the ASCII
// values compared below.
std::string Narrow(const std::wstring& wide) {
    std::string text;
    for (wchar_t c : wide) text += c < 0x80 ? static_cast<char>(c) : '?';
    return text;
}

// A value of one string table of the version resource, or "(none)".
std::string VersionString(const std::vector<char>& block, const std::wstring& table,
                          const std::wstring& name) {
    const std::wstring path = L"\\StringFileInfo\\" + table + L"\\" + name;
    void* value = nullptr;
    UINT length = 0;
    // A failed query or a null value gives "(none)", so a missing entry shows up as a readable
    // mismatch instead of a null read.
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value) return "(none)";
    return Narrow(static_cast<const wchar_t*>(value));
}

TEST(WindowsPrograms, StateTheProjectsVersion) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.file);
        const std::wstring path = WindowsPath(TestEnvironment(program.variable));
        DWORD unused = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &unused);
        ASSERT_GT(size, 0u) << "no version resource";
        std::vector<char> block(size);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

        void* value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
        // Querying the root "\" yields the fixed block, which must be at least a VS_FIXEDFILEINFO
        // long before its fields are read.
        ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
        EXPECT_EQ(fixed->dwSignature, static_cast<DWORD>(VS_FFI_SIGNATURE));
        const auto dotted = [](DWORD high, DWORD low) {
            return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
                   std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
        };
        EXPECT_EQ(dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS), QUENLOV_VERSION ".0");
        EXPECT_EQ(dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS),
                  QUENLOV_VERSION ".0");

        // Chinese first, for the systems the program serves, then English.
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
        const auto* languages = static_cast<const WORD*>(value);
        // The translation list is pairs of language and code page, so four WORDs are exactly two
        // pairs.
        ASSERT_EQ(length, 4 * sizeof(WORD));
        EXPECT_EQ(languages[0], 0x0804);
        EXPECT_EQ(languages[1], 1200);
        EXPECT_EQ(languages[2], 0x0409);
        EXPECT_EQ(languages[3], 1200);
        // Each table name is a language followed by a code page in hex; 04B0 is 1200.
        for (const wchar_t* table : {L"080404B0", L"040904B0"}) {
            SCOPED_TRACE(Narrow(table));
            EXPECT_EQ(VersionString(block, table, L"FileVersion"), QUENLOV_VERSION);
            EXPECT_EQ(VersionString(block, table, L"ProductVersion"), QUENLOV_VERSION);
            EXPECT_EQ(VersionString(block, table, L"ProductName"), "Quenlov");
            EXPECT_EQ(VersionString(block, table, L"OriginalFilename"), program.file);
            // Only the prefix is fixed, so the rest of the description may differ from program to
            // program.
            EXPECT_EQ(VersionString(block, table, L"FileDescription").rfind("Quenlov ", 0), 0u);
        }
    }
}

// RT_GROUP_ICON is a number, spelt as a narrow string without UNICODE.
const LPCWSTR kIconGroup = reinterpret_cast<LPCWSTR>(RT_GROUP_ICON);

// Stores the first name the enumeration reports and returns FALSE to stop it there.
BOOL CALLBACK KeepFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first) {
    *reinterpret_cast<LPWSTR*>(first) = name;
    return FALSE;
}

// The 32-bit colour of an icon, as a program drawing it has it.
IconImage ImageOf(HICON icon) {
    // An image left empty, as when GetIconInfo fails or GetDIBits copies too few rows, matches
    // none of ours.
    IconImage image;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return image;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;  // rows from the top
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    image.width = bitmap.bmWidth;
    image.height = bitmap.bmHeight;
    // One 32-bit value per pixel, sized before GetDIBits writes into it.
    image.argb.resize(static_cast<size_t>(image.width) * image.height);
    HDC screen = GetDC(nullptr);
    // GetDIBits returns the number of rows it copied; anything short of the full height empties
    // the image.
    if (GetDIBits(screen, info.hbmColor, 0, image.height, image.argb.data(), &format,
                  DIB_RGB_COLORS) != image.height) {
        image = IconImage();
    }
    ReleaseDC(nullptr, screen);
    // GetIconInfo hands its colour and mask bitmaps to the caller, so both are deleted here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return image;
}

TEST(WindowsPrograms, CarryOurIconFirst) {
    const std::vector<IconImage> ours = ReadIcoBitmaps(OurIconFile());
    // The icon file must hold exactly the 16, 32 and 48 pixel images, and each of these sizes is
    // then loaded from every program.
    ASSERT_EQ(WidthsOf(ours), (std::vector<int>{16, 32, 48})) << OurIconFile();
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.file);
        const std::wstring path = WindowsPath(TestEnvironment(program.variable));
        // Loading as a data file and image resource maps the program only to read its resources,
        // without running it.
        HMODULE module = LoadLibraryExW(path.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr);

        LPWSTR first = nullptr;
        EnumResourceNamesW(module, kIconGroup, KeepFirstName, reinterpret_cast<LONG_PTR>(&first));
        // Only an integer name can equal QUENLOV_ICON, so a group named by a string fails the
        // check.
        EXPECT_TRUE(first && IS_INTRESOURCE(first) &&
                    reinterpret_cast<ULONG_PTR>(first) == QUENLOV_ICON)
            << "Explorer shows the first icon group";

        // The group's sizes, 0 standing for 256: every one we draw, 256 for large views.
        HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(QUENLOV_ICON), kIconGroup);
        ASSERT_NE(found, nullptr);
        // The group is a 6-byte header whose bytes 4 and 5 hold the entry count, low byte first,
        // followed by 14-byte entries whose first byte is the width.
        const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
        const DWORD groupSize = SizeofResource(module, found);
        ASSERT_GE(groupSize, 6u);
        const int count = group[4] | group[5] << 8;
        // Four entries need 6 + 14 × 4 = 62 bytes; a shorter resource stops the test before the
        // loop reads past its end.
        ASSERT_GE(groupSize, 6u + 14u * count);
        std::vector<int> sizes;
        for (int i = 0; i < count; i++) {
            const BYTE width = group[6 + 14 * i];
            sizes.push_back(width ? width : 256);
        }
        EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));

        for (const IconImage& mine : ours) {
            // Each of our sizes is asked for exactly, so LoadImageW takes the group's entry of
            // that size.
            HICON icon =
                static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(QUENLOV_ICON), IMAGE_ICON,
                                              mine.width, mine.height, LR_DEFAULTCOLOR));
            ASSERT_NE(icon, nullptr) << mine.width << " px";
            EXPECT_TRUE(ShowsOurPixels(ImageOf(icon), mine)) << "the " << mine.width << " px icon";
            // Each icon is destroyed once it has been compared; the module is freed after the last
            // one.
            DestroyIcon(icon);
        }
        FreeLibrary(module);
    }
}

}  // namespace
