#pragma once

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

// Reads the user's regional settings into DefaultFormatSettings. On POSIX
// systems these are the numeric conventions of the locale that LC_ALL,
// LC_NUMERIC and LANG name; on Windows those of the calling thread's locale.
// A separator the locale does not give falls back to "." and "," respectively.
// Never fails.
void GetFormatSettings();

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
