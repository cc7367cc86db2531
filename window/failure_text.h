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

// A composed body as the dialog shows it: the part before the two "Press" lines
// cut after kShownCharacters characters or kShownLines lines, whichever comes
// first, with "…" where it was cut. A character is a code point, never split.
inline constexpr int kShownCharacters = 400;
inline constexpr int kShownLines = 10;
std::string shortenForDisplay(std::string_view composed);

// `text` with every line break, whether CR, LF, CR LF or LF CR, replaced by
// `lineBreak`. A pair counts as one break only in those two orders, so CR CR
// and LF LF are two breaks each.
std::string normalizeLineBreaks(std::string_view text, std::string_view lineBreak);

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace algebra
