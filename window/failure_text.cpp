#include "window/failure_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "window/text.h"

namespace algebra {

namespace {

// What follows the message, with its line breaks.
constexpr std::string_view kChoices =
    "\r\n\r\nPress OK to ignore and risk data corruption.\r\nPress Cancel to kill the program.";

constexpr std::string_view kEllipsis = "…";

// What follows the typed text in a conversion message, once composed.
constexpr std::string_view kInvalidFloat = "\" is an invalid float.";

constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopDirectionalIsolate = "\u2069";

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

namespace {

// How much of `text` is shown: the end of its first kShownCharacters
// characters or kShownLines lines, whichever comes first.
std::size_t shownLength(std::string_view text)
{
    std::size_t end = 0;
    int characters = 0;
    int lines = 1;
    while (end < text.size()) {
        if (characters == kShownCharacters)
            break;
        if (text[end] == '\r' || text[end] == '\n') {
            if (lines == kShownLines)
                break;
            ++lines;
            // CR LF, as composed; a break of one character counts the same.
            const bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            end += pair ? 2U : 1U;
            continue;
        }
        // A whole code point, or what is left of it.
        end += std::min(sequenceLength(static_cast<unsigned char>(text[end])), text.size() - end);
        ++characters;
    }
    return end;
}

// `text` as shown: cut by shownLength, with "…" where it was cut.
std::string shortened(std::string_view text)
{
    const std::size_t end = shownLength(text);
    std::string shown(text.substr(0, end));
    if (end < text.size())
        shown += kEllipsis;
    return shown;
}

}  // namespace

ShownFailureText shownFailureText(std::string_view composed)
{
    const std::size_t messageLength =
        composed.ends_with(kChoices) ? composed.size() - kChoices.size() : composed.size();
    const std::string_view message = composed.substr(0, messageLength);
    const std::string_view rest = composed.substr(messageLength);

    // The conversion message: the typed text between two quotes, then the
    // program's words.
    if (message.size() >= 1 + kInvalidFloat.size() && message.starts_with('"') && message.ends_with(kInvalidFloat)) {
        const std::string_view typed = message.substr(1, message.size() - 1 - kInvalidFloat.size());
        return {"\"", shortened(typed), std::string(kInvalidFloat) + std::string(rest)};
    }
    return {shortened(message) + std::string(rest), "", ""};
}

namespace {

// Each line of `text` balanced (see ShownFailureText::balancedQuoted), and
// with `open` before it and `close` after it.
std::string isolateLines(std::string_view text, std::string_view open, std::string_view close)
{
    std::string result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        int unopened = 0;  // pops of isolates that the line did not open
        int left = 0;      // isolates that the line leaves open
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::string_view rest = line.substr(i);
            if (rest.starts_with("\u2066") || rest.starts_with("\u2067") || rest.starts_with(kFirstStrongIsolate))
                ++left;
            else if (rest.starts_with(kPopDirectionalIsolate))
                left > 0 ? --left : ++unopened;
        }
        result += open;
        for (int k = 0; k < unopened; ++k)
            result += kFirstStrongIsolate;
        result += line;
        for (int k = 0; k < unopened + left; ++k)
            result += kPopDirectionalIsolate;
        result += close;
        if (end == text.size())
            return result;
        // The line break itself, CR LF as composed.
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        result += text.substr(end, next - end);
        start = next;
    }
}

// Whether `text` has a character that can set or turn a direction: a letter of
// a right-to-left script or a mark of direction. Text without one is laid out
// left to right as it stands.
bool mayTurn(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = std::min(sequenceLength(lead), text.size() - i);
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7FU >> length);
        for (std::size_t k = 1; k < length; ++k)
            codePoint = (codePoint << 6U) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
        i += length;
        const bool rightToLeft =
            (codePoint >= 0x0590 && codePoint <= 0x08FF) || (codePoint >= 0xFB1D && codePoint <= 0xFDFF) ||
            (codePoint >= 0xFE70 && codePoint <= 0xFEFF) || (codePoint >= 0x10800 && codePoint <= 0x10FFF) ||
            (codePoint >= 0x1E800 && codePoint <= 0x1EFFF);
        const bool mark = codePoint == 0x061C || codePoint == 0x200E || codePoint == 0x200F ||
                          (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
        if (rightToLeft || mark)
            return true;
    }
    return false;
}

}  // namespace

std::string ShownFailureText::balancedQuoted() const
{
    return isolateLines(quoted, "", "");
}

std::string ShownFailureText::isolated() const
{
    // Where nothing can turn, no marks: a system that draws no right-to-left
    // text may show them as boxes.
    if (!mayTurn(quoted))
        return joined();
    return before + isolateLines(quoted, kFirstStrongIsolate, kPopDirectionalIsolate) + after;
}

}  // namespace algebra
