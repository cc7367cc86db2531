#include "window/text.h"

#include <cstddef>
#include <cstdint>

namespace algebra {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0U) == 0x80U;
}

}  // namespace

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80U) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        std::uint32_t smallest = 0;  // the least code point of that length: anything below is overlong
        if ((lead & 0xE0U) == 0xC0U) {
            length = 2;
            codePoint = lead & 0x1FU;
            smallest = 0x80;
        } else if ((lead & 0xF0U) == 0xE0U) {
            length = 3;
            codePoint = lead & 0x0FU;
            smallest = 0x800;
        } else if ((lead & 0xF8U) == 0xF0U) {
            length = 4;
            codePoint = lead & 0x07U;
            smallest = 0x10000;
        } else {
            return false;  // a continuation byte without a lead, or 0xF8 to 0xFF
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!isContinuation(byte))
                return false;
            codePoint = (codePoint << 6U) | (byte & 0x3FU);
        }
        if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string normalizeLineBreaks(std::string_view text, std::string_view lineBreak)
{
    std::string result;
    result.reserve(text.size());
    // Whole runs between the breaks: a megabyte pasted into a field is copied
    // in one piece, not byte by byte.
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find_first_of("\r\n", start);
        result.append(text.substr(start, at - start));
        if (at == std::string_view::npos)
            return result;
        const char partner = text[at] == '\r' ? '\n' : '\r';
        start = at + 1 < text.size() && text[at + 1] == partner ? at + 2 : at + 1;
        result += lineBreak;
    }
}

}  // namespace algebra
