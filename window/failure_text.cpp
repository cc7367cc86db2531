/*
 * Builds the body of the failure dialog and cuts a finished body to a size the dialog can show.
 * Composing decodes the message if it has to, closes it with a full stop, adds a fixed tail and
 * makes the line breaks uniform. Shortening recognises that same tail at the end of the text and
 * spares it from the cut, so both depend on one constant staying byte for byte the same. No state
 * is kept between calls.
 */
#include "window/failure_text.h"

#include <cstddef>
#include <cstdint>

namespace algebra {

namespace {

// What follows the message, with its line breaks.
constexpr std::string_view kChoices =
    "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";

constexpr std::string_view kEllipsis = "…";

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0U) == 0x80U;
}

// The length of the sequence that `lead` starts, 1 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead)
{
    // The ranges are tested from the top down, so 0xF8 to 0xFF fall to the next test and give 1
    // there. A stray continuation byte such as 0x80 gives 1 too: the result is never 0, and a loop
    // that steps by it always moves on.
    if (lead >= 0xF0U && lead <= 0xF7U)
        return 4;
    if (lead >= 0xE0U)
        return lead <= 0xEFU ? 3 : 1;
    if (lead >= 0xC0U)
        return 2;
    return 1;
}

}  // namespace

std::string latin1ToUtf8(std::string_view text)
{
    std::string result;
    result.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80U) {
            result += c;
            continue;
        }
        // The top two bits go into the lead and the low six into the continuation: 0xE9 becomes
        // 0xC3 0xA9.
        result += static_cast<char>(0xC0U | (byte >> 6U));
        result += static_cast<char>(0x80U | (byte & 0x3FU));
    }
    return result;
}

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
        // Must come before the loop below, which reads up to `length` bytes from `i` without a
        // further bound check.
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!isContinuation(byte))
                return false;
            // Six bits are added per byte: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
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
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            result += c;
            continue;
        }
        const char partner = c == '\r' ? '\n' : '\r';
        // Pairs are taken from the left, so CR LF CR is one pair and one lone CR: two breaks.
        if (i + 1 < text.size() && text[i + 1] == partner)
            ++i;
        result += lineBreak;
    }
    return result;
}

std::string composeFailureText(std::string_view message, AnsiDecoder decodeAnsi)
{
    // Plain ASCII is valid UTF-8 and so never reaches the decoder.
    std::string text = isValidUtf8(message) ? std::string(message) : decodeAnsi(message);
    if (!text.empty() && text.back() != '.')
        text += '.';
    text += kChoices;
    // The text before the tail is empty or ends in a full stop, so no break of the message can
    // pair with the tail's first CR, and the tail comes through unchanged.
    return normalizeLineBreaks(text, "\r\n");
}

std::string shortenForDisplay(std::string_view composed)
{
    const std::size_t messageLength =
        composed.ends_with(kChoices) ? composed.size() - kChoices.size() : composed.size();

    std::size_t end = 0;
    int characters = 0;
    int lines = 1;
    while (end < messageLength) {
        // Tested only while message is left: exactly 400 characters end the outer loop instead and
        // get no "…".
        if (characters == kShownCharacters)
            break;
        if (composed[end] == '\r' || composed[end] == '\n') {
            // The tenth break would open an eleventh line, so the cut falls just before it.
            if (lines == kShownLines)
                break;
            ++lines;
            // CR LF, as composed; a break of one character counts the same.
            const bool pair = composed[end] == '\r' && end + 1 < messageLength && composed[end + 1] == '\n';
            end += pair ? 2U : 1U;
            continue;
        }
        // A whole code point, or what is left of it.
        std::size_t length = sequenceLength(static_cast<unsigned char>(composed[end]));
        // Keeps a sequence that breaks off early from running into the tail.
        if (length > messageLength - end)
            length = messageLength - end;
        end += length;
        ++characters;
    }
    if (end >= messageLength)
        return std::string(composed);
    std::string shown(composed.substr(0, end));
    shown += kEllipsis;
    shown += composed.substr(messageLength);
    return shown;
}

}  // namespace algebra
