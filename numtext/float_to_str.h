#pragma once

#include <string>

#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

// The display text of a double: 15 significant digits in the general format,
// with the decimal separator that DefaultFormatSettings holds at the call.
//
// The digits come from the extended-precision arithmetic of the original
// display routine: integer digits from a chain of rounded quotients by ten,
// fraction digits from rounded products by ten, after the fraction has been
// raised by epsilon times itself and half a unit of the last digit added. The
// result is the value rounded half up to 15 digits, with a slight upward bias
// in the last digit (5/6 shows as 0.833333333333334).
//
// Layout: plain notation for decimal exponents from -5 up to one less than the
// number of digits, exponent notation ("1.5E-7", "1E15") otherwise; trailing
// zeros removed; no grouping; "-" only when a nonzero digit remains, so -0 shows
// as "0". Infinities and NaN give "+Inf", "-Inf" and "Nan". At most 22 bytes.
// Never fails.
//
// Runs in the environment of DefaultFloatEnvironment (numtext/float_environment.h),
// like the parse: the last digit follows from roundings to 64 bits and to
// nearest, which the hardware form makes only there. The caller opens it.
std::string FloatToStr(double value);

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
