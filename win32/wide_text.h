#pragma once

// Text crosses the Win32 boundary as UTF-16; inside the program it is UTF-8.

#include <string>
#include <string_view>

namespace algebra::win32 {

// UTF-8 to UTF-16. An ill-formed sequence becomes U+FFFD.
std::wstring toWide(std::string_view text);

// UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
std::string toUtf8(std::wstring_view text);

// Text in the system's 8-bit ("ANSI") code page to UTF-8: the decoder of
// failure messages that are not UTF-8.
std::string ansiToUtf8(std::string_view text);

}  // namespace algebra::win32
