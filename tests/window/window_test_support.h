#pragma once

// What the tests of the window's rules share: the choices that close every
// failure text, and a system code page to tell decoders apart.

#include <string>
#include <string_view>
#include <vector>

#include "window/failure_text.h"

namespace algebra::test {

using Lines = std::vector<std::string>;

inline const std::string kChoices =
    "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";

// Code page 1251 for the Cyrillic small letters а to я (0xE0 to 0xFF), every
// other byte as Latin-1: enough of a system code page to tell decoders apart.
inline std::string cyrillicToUtf8(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xE0) {
            const unsigned codePoint = 0x430U + (byte - 0xE0U);
            result += static_cast<char>(0xC0U | (codePoint >> 6U));
            result += static_cast<char>(0x80U | (codePoint & 0x3FU));
        } else {
            result += latin1ToUtf8(std::string_view(&c, 1));
        }
    }
    return result;
}

}  // namespace algebra::test
