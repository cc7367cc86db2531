/*
 * Rewrites UTF-8 caption text for drawing and for reading aloud. The functions share no state and
 * each returns new strings. Splitting into lines leaves access-key marks in place, while the
 * spoken form first removes the marks and then runs blanks together in a single pass over the
 * bytes.
 */
#include "window/captions.h"

#include <array>
#include <cstddef>

#include "window/text.h"

namespace algebra {

namespace {

// The blanks that a spoken caption runs together, besides the ASCII ones:
// U+0085, the no-break space and the other space and line separators of Unicode.
constexpr std::array<std::string_view, 18> kWideBlanks{
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005",
    "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F",
};
constexpr std::string_view kIdeographicSpace = "\u3000";

// The length of the blank that `text` starts with, or 0.
std::size_t blankAt(std::string_view text)
{
    const char c = text.front();
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return 1;
    for (const std::string_view blank : kWideBlanks) {
        if (text.starts_with(blank))
            return blank.size();
    }
    return text.starts_with(kIdeographicSpace) ? kIdeographicSpace.size() : 0;
}

}  // namespace

std::vector<std::string> captionLines(std::string_view caption)
{
    std::vector<std::string> lines;
    if (caption.empty())
        return lines;
    const std::string text = normalizeLineBreaks(caption, "\n");
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // At the last line `end` is npos, and substr clamps the huge count to the rest of the
        // text. A caption ending in a break gives an empty last line.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

std::string withoutAccessKeyMarks(std::string_view caption)
{
    std::string result;
    result.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Steps past the mark, so that the next byte is copied even if it is "&" itself: "A&&B"
        // gives "A&B".
        if (caption[i] == '&' && ++i == caption.size())
            break;
        result += caption[i];
    }
    return result;
}

std::string spokenCaption(std::string_view caption)
{
    const std::string drawn = withoutAccessKeyMarks(caption);
    std::string_view rest = drawn;
    std::string result;
    result.reserve(drawn.size());
    bool blankPending = false;
    while (!rest.empty()) {
        if (const std::size_t blank = blankAt(rest)) {
            // A blank is only noted here and written before the next visible byte, so leading and
            // trailing blanks leave nothing.
            blankPending = !result.empty();
            rest.remove_prefix(blank);
            continue;
        }
        if (blankPending)
            result += ' ';
        blankPending = false;
        // Copying single bytes is enough: in valid UTF-8 no blank can match from the middle of a
        // character.
        result += rest.front();
        rest.remove_prefix(1);
    }
    return result;
}

}  // namespace algebra
