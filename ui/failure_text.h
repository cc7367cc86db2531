#pragma once

#include <QString>

#include <string_view>

namespace algebra {

// The body of the failure dialog for a failure's message (UTF-8, or else taken
// as text in the system's 8-bit code page): the message with a full stop
// appended unless it is empty or already ends in one, an empty line, then
// "Press OK to ignore and risk data corruption." and "Press Cancel to kill the
// program." on lines of their own. Every line break, whether CR, LF, CR LF or
// LF CR, is CR LF.
QString composeFailureText(std::string_view message);

// A composed body as the dialog shows it: the part before the two "Press" lines
// cut after kShownCharacters characters or kShownLines lines, whichever comes
// first, with "…" where it was cut. A character here is a code point: a
// surrogate pair is never split.
inline constexpr int kShownCharacters = 400;
inline constexpr int kShownLines = 10;
QString shortenForDisplay(const QString& composed);

}  // namespace algebra
