#pragma once

// Text as every front-end reads it: UTF-8 checked, line breaks made one form.

#include <string>
#include <string_view>

namespace algebra {

// `text` with every line break, whether CR, LF, CR LF or LF CR, replaced by
// `lineBreak`. A pair counts as one break only in those two orders, so CR CR
// and LF LF are two breaks each.
std::string normalizeLineBreaks(std::string_view text, std::string_view lineBreak);

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace algebra
