// Text as every front-end reads it: UTF-8 checked.

#include <gtest/gtest.h>

#include <string>

#include "window/text.h"

namespace algebra::test {
namespace {

// Runs isValidUtf8 over a table of byte strings and compares its answer with the expected flag,
// well-formed text first. Most cases lie at a limit of the encoding, so that a range check off by
// one fails a row that names the rule.
TEST(IsValidUtf8, WellFormedAndMalformedSequences)
{
    struct Case {
        const char* rule;
        std::string text;
        bool valid;
    };
    // Overlong forms spell a value that fits in fewer bytes: C0 AF would give 0x2F, and E0 9F BF
    // gives U+07FF, which needs only two. F4 90 80 80 would be U+110000, one past the last code
    // point. The literal with D0 before "a" is split because \x takes every hex digit that
    // follows, including the letter a.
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

}  // namespace
}  // namespace algebra::test
