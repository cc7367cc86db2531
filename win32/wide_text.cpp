/*
 * Converts text between UTF-8, UTF-16 and the system's 8-bit code page. Each conversion calls the
 * Windows function twice, first to learn the length of the result and then to fill a string of
 * exactly that size. The 8-bit text takes two steps, through UTF-16, since Windows offers no
 * direct conversion to UTF-8. Empty text, and text longer than an int can count, gives an empty
 * string.
 */
#include "win32/wide_text.h"

#include <windows.h>

#include <climits>

namespace algebra::win32 {

namespace {

std::wstring decode(UINT codePage, std::string_view text)
{
    // The Windows function takes its length as an int and reports an error for a length of zero,
    // so both cases are settled before the cast.
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    // The length is passed explicitly because a string_view need not end in a zero; no terminator
    // is read or counted, and zeros inside the text are converted like other characters. The 14
    // UTF-8 bytes of "Введите" give a length of 7. A failed call gives 0, and the result is then
    // empty.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::wstring toWide(std::string_view text)
{
    return decode(CP_UTF8, text);
}

std::string toUtf8(std::wstring_view text)
{
    // The same two limits as in decode, here counted in UTF-16 units and not in bytes.
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    // The last two arguments, the default character and the flag that it was used, must be null
    // for CP_UTF8, or the call fails. A surrogate pair counts as 2 units on the way in and gives 4
    // bytes.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string ansiToUtf8(std::string_view text)
{
    // On a system whose code page is 1252, the byte E9 becomes U+00E9 and then the two bytes C3
    // A9. The temporary wide string lives until toUtf8 has returned, so the view of it stays
    // valid.
    return toUtf8(decode(CP_ACP, text));
}

}  // namespace algebra::win32
