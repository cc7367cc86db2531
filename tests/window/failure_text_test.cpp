// The failure text: composed from the message, checked and decoded as UTF-8,
// and shortened for display.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/window/window_test_support.h"
#include "window/failure_text.h"

namespace algebra::test {
namespace {

// Counts repeats, not bytes: repeated("я", 401) is 401 characters in 802 bytes. With times at 0
// the result is empty.
std::string repeated(std::string_view text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// A decoder that must not be asked: the message was UTF-8 already.
std::string refusingDecoder(std::string_view)
{
    // Text that no row expects, so a decoder asked by mistake shows up as a wrong first part.
    return "decoded";
}

struct ComposeCase {
    const char* rule;
    std::string message;
    std::string firstPart;  // what comes before the two "Press" lines
};

TEST(ComposeFailureText, MessageFullStopAndLineBreaks)
{
    // A CR and an LF side by side, in either order, make one break; two of the same make two. So
    // CR CR LF is a lone CR and then a pair, two breaks. The full stop is added to a text that
    // does not end in one: "a.\n" ends in a break and gets another stop after it. The empty
    // message gets none.
    const ComposeCase cases[] = {
        {"conversion failure", "\"abc\" is an invalid float", "\"abc\" is an invalid float."},
        {"division by zero", "Division by zero", "Division by zero."},
        {"final full stop kept single", "Ends here.", "Ends here."},
        {"empty message", "", ""},
        {"CR", "a\rb", "a\r\nb."},
        {"LF", "a\nb", "a\r\nb."},
        {"CR LF", "a\r\nb", "a\r\nb."},
        {"LF CR", "a\n\rb", "a\r\nb."},
        {"LF LF", "a\n\nb", "a\r\n\r\nb."},
        {"CR CR LF", "a\r\r\nb", "a\r\n\r\nb."},
        {"line break last", "a\n", "a\r\n."},
        {"full stop before a line break", "a.\n", "a.\r\n."},
        {"markup stays text", "\"<b>x</b><img src=x>\" is an invalid float",
         "\"<b>x</b><img src=x>\" is an invalid float."},
        {"Cyrillic UTF-8", "\"абв\" is an invalid float", "\"абв\" is an invalid float."},
        {"not UTF-8: 8-bit text", "\"\xE9t\xE9\" is an invalid float", "\"été\" is an invalid float."},
        {"not UTF-8: a surrogate's bytes taken one by one", "\xED\xA0\x80", "í\u00A0\u0080."},
        {"not UTF-8: the line breaks of the decoded text", "\xE9\n\xE9", "é\r\né."},
    };
    for (const ComposeCase& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(composeFailureText(c.message), c.firstPart + kChoices);
    }
}

TEST(ComposeFailureText, DecoderOnlyForTextThatIsNotUtf8)
{
    struct Case {
        const char* rule;
        std::string message;
        AnsiDecoder decoder;
        std::string firstPart;
    };
    // The first two rows give the same bytes to two decoders, so the difference in their texts
    // comes from the decoder argument alone. In the other rows the message is valid UTF-8 already
    // and has to come through unchanged.
    const Case cases[] = {
        {"the system's code page", "\"\xE0\xE1\xE2\" is an invalid float", cyrillicToUtf8,
         "\"абв\" is an invalid float."},
        {"Latin-1 by default", "\"\xE0\xE1\xE2\" is an invalid float", latin1ToUtf8, "\"àáâ\" is an invalid float."},
        {"UTF-8 is not decoded", "\"абв\" is an invalid float", refusingDecoder, "\"абв\" is an invalid float."},
        {"ASCII is not decoded", "Division by zero", refusingDecoder, "Division by zero."},
        {"the empty message is not decoded", "", refusingDecoder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(composeFailureText(c.message, c.decoder), c.firstPart + kChoices);
    }
}

TEST(IsValidUtf8, WellFormedAndMalformedSequences)
{
    struct Case {
        const char* rule;
        std::string text;
        bool valid;
    };
    // Many rows sit on either side of a limit: ED 9F BF is U+D7FF, the last code point before the
    // surrogates, and ED A0 80 would be U+D800. C0 AF would decode to 2F, a slash, which has a
    // one-byte form. The literal after D0 is split because a hex escape takes in every hex digit
    // that follows, and "a" is one.
    const Case cases[] = {
        {"empty", "", true},
        {"ASCII", "Division by zero", true},
        {"two bytes", "абв", true},
        {"least two-byte form", "\xC2\x80", true},
        {"last before the surrogates", "\xED\x9F\xBF", true},
        {"first after the surrogates", "\xEE\x80\x80", true},
        {"U+FFFF", "\xEF\xBF\xBF", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"overlong two bytes for /", "\xC0\xAF", false},
        {"overlong two bytes, C1", "\xC1\xBF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"overlong three bytes, highest", "\xE0\x9F\xBF", false},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"high surrogate", "\xED\xA0\x80", false},
        {"low surrogate", "\xED\xBF\xBF", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead byte F5", "\xF5\x80\x80\x80", false},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
        {"byte FF", "\xFF", false},
        {"continuation without a lead", "a\x80", false},
        {"truncated two bytes", "\xD0", false},
        {"truncated three bytes", "\xE2\x82", false},
        {"truncated four bytes", "\xF0\x9F\x98", false},
        {"lead before ASCII",
         "\xD0"
         "a",
         false},
        {"8-bit text", "\xE9t\xE9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(isValidUtf8(c.text), c.valid);
    }
}

TEST(Latin1ToUtf8, EachByteItsOwnCodePoint)
{
    struct Case {
        const char* rule;
        std::string text;
        std::string utf8;
    };
    // A byte from 80 up grows to two: E9 becomes C3 A9. Bytes below 80 stay as they are, line
    // breaks included.
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII unchanged", "abc\r\n", "abc\r\n"},
        {"0x80", "\x80", "\u0080"},
        {"no-break space", "\xA0", "\u00A0"},
        {"0xE9", "\xE9t\xE9", "été"},
        {"0xFF", "\xFF", "ÿ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(latin1ToUtf8(c.text), c.utf8);
    }
}

TEST(ShortenForDisplay, FourHundredCodePointsOrTenLines)
{
    // Nine line breaks make ten lines, the most that is shown whole. An eleventh line goes
    // together with the break before it, and the ellipsis follows the "10" directly.
    const std::string tenLines = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10";
    const std::string emoji = "\U0001F600";
    const std::string replacement = "\uFFFD";  // EF BF BD
    const std::string x400 = repeated("x", 400);
    struct Case {
        const char* rule;
        std::string firstPart;
        std::string shownPart;
    };
    // After 399 x's the four-byte character is the 400th and stays, and "yz" goes. After 400 x's
    // it is the 401st and goes with all four of its bytes, so the cut leaves no broken sequence.
    // The three-byte rows repeat this for the lead byte EF.
    const Case cases[] = {
        {"short", "Division by zero.", "Division by zero."},
        {"400 characters", x400, x400},
        {"401 characters", x400 + "x", x400 + "…"},
        {"line breaks do not count as characters", repeated("x", 200) + "\r\n" + repeated("y", 200),
         repeated("x", 200) + "\r\n" + repeated("y", 200)},
        {"ten lines", tenLines, tenLines},
        {"eleven lines", tenLines + "\r\n11", tenLines + "…"},
        {"four-byte character kept whole", repeated("x", 399) + emoji + "yz", repeated("x", 399) + emoji + "…"},
        {"four-byte character left out whole", x400 + emoji, x400 + "…"},
        // The last lead byte of a three-byte sequence, 0xEF (U+F000 to U+FFFF).
        {"0xEF-led character kept whole", repeated("x", 399) + replacement + "yz",
         repeated("x", 399) + replacement + "…"},
        {"0xEF-led character left out whole", x400 + replacement, x400 + "…"},
        {"two-byte characters counted once", repeated("я", 401), repeated("я", 400) + "…"},
        {"megabyte", repeated("9", 1 << 20), repeated("9", 400) + "…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The limits apply to the part before the choices, which come back whole. Their own line
        // breaks do not count, or the ten-line row would be cut.
        EXPECT_EQ(shortenForDisplay(c.firstPart + kChoices), c.shownPart + kChoices);
    }
}

TEST(ShortenForDisplay, TextWithoutTheChoices)
{
    // Without the closing choices the limits apply to the text as a whole.
    EXPECT_EQ(shortenForDisplay(repeated("x", 401)), repeated("x", 400) + "…");
    EXPECT_EQ(shortenForDisplay(""), "");
}

}  // namespace
}  // namespace algebra::test
