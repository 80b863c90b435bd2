/*
 * Converts between GBK texts and the wide strings the window calls take, and turns edit-box text
 * into address text by way of UTF-8. Each conversion first asks the code-page call for the size
 * with no buffer, then fills a buffer of exactly that size. An empty input gives an empty result,
 * and so does a failed size query.
 */
#include "ui/win32/toolkit_text.h"

#include "platform/codepage.h"
#include "text/address_text.h"

namespace platform {

std::wstring WideFromGbk(const Text& text) {
    if (text.empty()) return std::wstring();
    const int length = static_cast<int>(text.size());
    const int units = MultiByteToWide(kCodePageGbk, text.data(), length, nullptr, 0);
    if (units <= 0) return std::wstring();
    std::u16string wide(units, u'\0');
    MultiByteToWide(kCodePageGbk, text.data(), length, &wide[0], units);
    // Each UTF-16 unit is copied into one wchar_t.
    return std::wstring(wide.begin(), wide.end());
}

namespace {

std::string MultiByteFromWide(unsigned codePage, const std::wstring& wide) {
    if (wide.empty()) return std::string();
    const std::u16string units(wide.begin(), wide.end());
    const int length = static_cast<int>(units.size());
    const int bytes = WideToMultiByte(codePage, units.data(), length, nullptr, 0);
    if (bytes <= 0) return std::string();
    std::string text(bytes, '\0');
    WideToMultiByte(codePage, units.data(), length, &text[0], bytes);
    return text;
}

}  // namespace

Text GbkFromWide(const std::wstring& wide) {
    return MultiByteFromWide(kCodePageGbk, wide);
}

Text AddressFromWide(const std::wstring& wide) {
    // UTF-8 holds every character, so nothing is lost before escaping.
    return Utf8ToAddressText(MultiByteFromWide(kCodePageUtf8, wide));
}

}  // namespace platform
