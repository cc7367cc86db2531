#pragma once

#include <string_view>

#include "numtext/extended.h"
#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

// Turns a coefficient text into an extended value, strictly, under the
// separators that DefaultFormatSettings holds at the call.
//
// Accepted: blanks (bytes 0 to 32) at either end; one optional sign; ASCII
// digits with at most one decimal separator, at least one digit in all; an
// optional exponent "e" or "E" with an optional sign and at least one digit.
// Refused: the thousands separator anywhere (when it differs from the decimal
// one), a full stop under any other decimal separator, more than 255 bytes after
// trimming, and anything else.
//
// The digits are gathered into an integer N (N = N * 10 + digit, rounded at each
// step) and scaled by 10^E, E being the exponent less the number of fraction
// digits, with powers of ten built by successive rounded products (see
// powerOfTen); a scale beyond 4930 is applied in two steps. Texts of up to 19
// significant digits and |E| <= 27 thus give the extended value nearest to the
// decimal number. A negative sign gives -0 for a zero.
//
// Raises EConvertError, quoting `text` exactly as passed, for a refused text;
// EOverflow when the value or a power of ten leaves the extended range, which
// happens for every scale of 9863 or more and takes precedence over characters
// left over after the number.
//
// Runs in the environment of DefaultFloatEnvironment (numtext/float_environment.h):
// with the hardware form, every rounding above is the x87 unit's, and only
// that environment makes it round to 64 bits and to nearest. The caller opens
// it; the calculation does so for each press.
Extended StrToFloat(std::string_view text);

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
