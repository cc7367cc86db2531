// The failure text: composed from the message, decoded where it is not UTF-8,
// and shortened for display.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/window/window_test_support.h"
#include "window/failure_text.h"

namespace algebra::test {
namespace {

// Checks how a failure message becomes the text that a window shows. Tables of cases go through
// composeFailureText, which ends the message, evens out its line breaks and decodes what is not
// UTF-8, and through shownFailureText, which cuts long text and marks off the quoted part. Most
// expected strings leave out kChoices, which the loops append, so that a table holds only what
// varies. The cases share no state, and a failed one is named by its rule.
std::string repeated(std::string_view text, int times)
{
    std::string result;
    // Whole strings are appended, so the count is of characters, not bytes: "я" 401 times is 802
    // bytes. A count of zero gives an empty string.
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// A decoder that must not be asked: the message was UTF-8 already.
std::string refusingDecoder(std::string_view)
{
    // No expected text contains this word, so a call to the decoder shows up as a failed
    // comparison.
    return "decoded";
}

struct ComposeCase {
    const char* rule;
    std::string message;
    std::string firstPart;  // what comes before the two "Press" lines
};

TEST(ComposeFailureText, MessageFullStopAndLineBreaks)
{
    // A pair of unlike break characters is one break, a pair of like ones is two: in "a\r\r\nb"
    // the first CR stands alone and CR LF follows, giving two CR LF. The full stop depends on the
    // very last character, so "a.\n" gets a second one after its break, while an empty message
    // gets none. One malformed sequence sends the message to the decoder, where ED A0 80 becomes
    // three characters.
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
    // The first two rows hold the same bytes, E0 E1 E2, and differ only in the decoder, which
    // proves that the argument is used.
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

TEST(Latin1ToUtf8, EachByteItsOwnCodePoint)
{
    struct Case {
        const char* rule;
        std::string text;
        std::string utf8;
    };
    // From 0x80 up, each byte becomes two: 0xE9 is U+00E9, written C3 A9. 0x80 stays the control
    // character U+0080 and is not mapped to a printable sign.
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

TEST(ShownFailureText, FourHundredCodePointsOrTenLines)
{
    const std::string tenLines = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10";
    const std::string emoji = "\U0001F600";
    const std::string replacement = "\uFFFD";  // EF BF BD
    const std::string x400 = repeated("x", 400);
    struct Case {
        const char* rule;
        std::string firstPart;
        std::string shownPart;
    };
    // Both limits are tested at their last allowed value and one past it. The cut falls between
    // code points: after 399 x the emoji is the 400th and stays with all its four bytes, after 400
    // it is dropped whole. The ellipsis comes on top of the 400, and the break before an eleventh
    // line goes with that line.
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
        // The choices stay whole after a cut and count towards neither limit, or 400 characters
        // followed by them would already be shortened.
        EXPECT_EQ(shownFailureText(c.firstPart + kChoices).joined(), c.shownPart + kChoices);
    }
}

TEST(ShownFailureText, QuotedTextShortenedInsideItsQuotes)
{
    // Ends in the full stop that composeFailureText adds; the message built in the loop has none.
    const std::string suffix = "\" is an invalid float.";
    const std::string tenLines = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10";
    struct Case {
        const char* rule;
        std::string typed;
        std::string quoted;  // as shown
    };
    // Only the typed text counts towards the limits, not the quotes or the words around it. Where
    // the program's words are typed too, the quoted part must end at their last occurrence: ending
    // at the first would leave exactly 400 nines and no ellipsis.
    const Case cases[] = {
        {"empty field", "", ""},
        {"short", "2.5", "2.5"},
        {"400 characters", repeated("9", 400), repeated("9", 400)},
        {"401 characters", repeated("9", 401), repeated("9", 400) + "…"},
        {"a megabyte", repeated("9", 1 << 20), repeated("9", 400) + "…"},
        {"quotes typed inside", "\"1\" is", "\"1\" is"},
        {"the program's words typed inside", repeated("9", 400) + suffix, repeated("9", 400) + "…"},
        {"eleven lines", tenLines + "\r\n11", tenLines + "…"},
        {"direction marks kept as typed", "\u202E12", "\u202E12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string composed = composeFailureText("\"" + c.typed + "\" is an invalid float");
        const ShownFailureText shown = shownFailureText(composed);
        EXPECT_EQ(shown.before, "\"");
        EXPECT_EQ(shown.quoted, c.quoted);
        EXPECT_EQ(shown.after, suffix + kChoices);
    }
}

TEST(ShownFailureText, OnlyTheQuotedTextIsIsolated)
{
    struct Case {
        const char* rule;
        std::string message;
        std::string isolated;  // before the two "Press" lines
    };
    const Case cases[] = {
        {"conversion message", "\"\u202E12\" is an invalid float", "\"\u2068\u202E12\u2069\" is an invalid float."},
        {"empty field: nothing to isolate", "\"\" is an invalid float", "\"\" is an invalid float."},
        {"a message that quotes no typed text", "Division by zero", "Division by zero."},
        {"typed text with nothing that turns", "\"abc\" is an invalid float", "\"abc\" is an invalid float."},
        {"a right-to-left letter", "\"\u05D0\" is an invalid float", "\"\u2068\u05D0\u2069\" is an invalid float."},
        {"quotes without the program's words", "\"\u202E12\"", "\"\u202E12\"."},
        // A typed pop closes the isolate opened for it, not the program's.
        {"a typed pop of an isolate", "\"\u2069\u202E12\" is an invalid float",
         "\"\u2068\u2068\u2069\u202E12\u2069\u2069\" is an invalid float."},
        {"an isolate typed and left open", "\"\u2067\u202E12\" is an invalid float",
         "\"\u2068\u2067\u202E12\u2069\u2069\" is an invalid float."},
        {"an isolate typed and closed", "\"\u2066a\u2069\" is an invalid float",
         "\"\u2068\u2066a\u2069\u2069\" is an invalid float."},
        // Where each line is laid out on its own, each is isolated.
        {"each line of the typed text", "\"\u202E1\n\u20692\" is an invalid float",
         "\"\u2068\u202E1\u2069\r\n\u2068\u2068\u20692\u2069\u2069\" is an invalid float."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const ShownFailureText shown = shownFailureText(composeFailureText(c.message));
        // The marks appear in isolated() alone; joined() must still give the composed text
        // unchanged, which it can here because each message is short enough not to be cut.
        EXPECT_EQ(shown.isolated(), c.isolated + kChoices);
        EXPECT_EQ(shown.joined(), composeFailureText(c.message));
    }
}

TEST(ShownFailureText, TextWithoutTheChoices)
{
    // The limit holds without the closing choices too, and none are added.
    EXPECT_EQ(shownFailureText(repeated("x", 401)).joined(), repeated("x", 400) + "…");
    EXPECT_EQ(shownFailureText("").joined(), "");
}

}  // namespace
}  // namespace algebra::test
