#pragma once

#include <string_view>

#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

// The two locale separators that the parse and the display use. Each is one
// byte: the first byte of what the locale reports. A separator outside ASCII can
// only match a byte of a non-ASCII character, which makes a number text invalid
// anyway, so it changes no outcome of the parse.
struct FormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
};

// The program's locale settings, read by StrToFloat and FloatToStr at each call
// and written only by GetFormatSettings (and by tests).
inline FormatSettings DefaultFormatSettings;

// The separators of a locale from the texts it gives for them (UTF-8, or the
// locale's 8-bit code page): the first byte of each; an empty text falls back
// to "." and "," respectively. Russian as UTF-8, "," and U+00A0, gives ','
// and '\xC2'. Never fails.
FormatSettings formatSettingsOf(std::string_view decimal, std::string_view thousands);

#ifndef __EMSCRIPTEN__
// Reads the user's regional settings into DefaultFormatSettings. On POSIX
// systems these are the numeric conventions of the locale that LC_ALL,
// LC_NUMERIC and LANG name; on Windows those of the calling thread's locale.
// A separator the locale does not give falls back to "." and "," respectively.
// Never fails.
//
// A WebAssembly build has none: emscripten's C library answers "." and no
// grouping for every locale, whatever the user's language. There the page
// reads the browser's separators and sets DefaultFormatSettings with
// formatSettingsOf.
void GetFormatSettings();
#endif

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
