#pragma once

// The texts of the failure dialog: its body, composed from the failure's
// message, and the part of it that the dialog shows.

#include <string>
#include <string_view>

namespace algebra {

// Turns text in the system's 8-bit ("ANSI") code page into UTF-8.
using AnsiDecoder = std::string (*)(std::string_view text);

// Each byte as the code point of the same value (ISO 8859-1): the decoder for
// systems without an 8-bit code page of their own, where it keeps every byte.
std::string latin1ToUtf8(std::string_view text);

// The body of the failure dialog for a failure's message: the message (UTF-8,
// or else decoded by `decodeAnsi`) with a full stop appended unless it is empty
// or already ends in one, an empty line, then "Press OK to ignore and risk data
// corruption." and "Press Cancel to kill the program." on lines of their own.
// Every line break, whether CR, LF, CR LF or LF CR, is CR LF.
std::string composeFailureText(std::string_view message, AnsiDecoder decodeAnsi = latin1ToUtf8);

// A composed body as the dialog shows it, in three parts: the text that a
// conversion message quotes, which the user typed, and the program's own text
// before and after it. The quoted text is cut after kShownCharacters
// characters or kShownLines lines, whichever comes first, with "…" where it was
// cut, inside the quotes: «"12…" is an invalid float.». Any other message is
// cut by the same rule as a whole and quotes nothing. The two "Press" lines
// are always shown. A character is a code point, never split.
inline constexpr int kShownCharacters = 400;
inline constexpr int kShownLines = 10;
struct ShownFailureText {
    std::string before;  // up to and including the opening quote
    std::string quoted;  // the typed text, shortened; empty for a message that quotes none
    std::string after;   // from the closing quote to the end

    // The text as read, by a user or a screen reader.
    std::string joined() const { return before + quoted + after; }
    // The quoted text with the isolates it leaves unbalanced balanced, line by
    // line: before each line, U+2068 FIRST STRONG ISOLATE for each U+2069 POP
    // DIRECTIONAL ISOLATE in it that closes no isolate opened in it; after it,
    // a POP DIRECTIONAL ISOLATE for each isolate it leaves open. Inside an
    // isolate of its own, no direction mark typed in the text reaches past it.
    std::string balancedQuoted() const;
    // The text as laid out where one string carries its direction too: each
    // line of the quoted text, balanced, between FIRST STRONG ISOLATE and POP
    // DIRECTIONAL ISOLATE, so that no direction mark typed in it turns the
    // program's own words round, and the typed text keeps its own direction.
    // A quoted text without a right-to-left letter or a mark of direction is
    // left as it is.
    std::string isolated() const;
};
ShownFailureText shownFailureText(std::string_view composed);

}  // namespace algebra
