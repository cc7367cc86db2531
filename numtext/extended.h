#pragma once

// The checked extended-precision arithmetic that the parse, the display and the
// calculation share.
//
// Every value is a number in the 80-bit extended format: sign, 15-bit exponent
// and a 64-bit significand with an explicit integer bit. Every operation rounds
// its result to 64 significant bits, to nearest, ties to even, and underflows
// gradually to denormals and zero without complaint. What the arithmetic must
// not do silently, it refuses with a typed failure, found by an explicit test
// of the operands or of the result:
//
//   - a finite nonzero value divided by zero raises EZeroDivide;
//   - 0 / 0 and the square root of a negative number raise EInvalidOp;
//   - a result beyond the largest finite extended value raises EOverflow, and so
//     does the rounding to double of a value beyond the largest finite double.
//
// No hardware trap is armed and no signal handler is involved.
//
// `Extended` is one of two forms with the same interface and the same results,
// bit for bit:
//   - HardwareExtended (numtext/hardware_extended.h), a `long double` computed
//     by the x87 unit; only where long double is the 80-bit format (GCC and
//     Clang on x86), and only in the environment that DefaultFloatEnvironment
//     (numtext/float_environment.h) sets;
//   - SoftExtended (numtext/soft_extended.h), integer arithmetic that runs
//     anywhere.
// numtext/extended_form.h chooses the form: the software one wherever long
// double is anything else (MSVC, ARM, ...) and wherever ALGEBRA_SOFT_EXTENDED
// is defined to 1. Everything else is written once, against `Extended`.

#include "numtext/extended_form.h"
#include "numtext/failure.h"

#if ALGEBRA_SOFT_EXTENDED
#include "numtext/soft_extended.h"
#else
#include "numtext/hardware_extended.h"
#endif

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

#if ALGEBRA_SOFT_EXTENDED
using Extended = SoftExtended;
#else
using Extended = HardwareExtended;
#endif

// Also available on both forms: fromInteger, toDouble, toInt, isZero,
// isNegative, + - * / and unary -, == and <=>, sqrt, trunc, frac, and
// fields()/fromFields() with the layout of ExtendedFields.

// 10^k as k successive rounded multiplications of 1 by 10 build it: exact up to
// k = 27, rounded at each step beyond. Raises EOverflow for k > 4932, where the
// building leaves the extended range. Requires k >= 0.
Extended powerOfTen(int k);

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
