#pragma once

// Which form of the extended arithmetic this build computes with, and the
// namespace that keeps the two forms apart.
//
// ALGEBRA_SOFT_EXTENDED is 1 for the software form: wherever long double is not
// the 80-bit format (MSVC, ARM, ...) and wherever the build defines it to 1
// (the CMake option of that name); otherwise it is 0, the hardware form.
//
// Everything of the core, numtext/ and calc/, is declared in an inline
// namespace of algebra named after the form: algebra::hardware or
// algebra::software (ALGEBRA_EXTENDED_ABI). Code names it algebra::StrToFloat
// all the same; only the symbols differ. Two copies of the core, one of each
// form, thus link into one program without one's definitions silently taking
// the place of the other's, as they would if both were algebra::StrToFloat
// (bench/extended_bench holds both, to compare them).

#include <cfloat>

#ifndef ALGEBRA_SOFT_EXTENDED
#if LDBL_MANT_DIG == 64
#define ALGEBRA_SOFT_EXTENDED 0
#else
#define ALGEBRA_SOFT_EXTENDED 1
#endif
#endif

#if ALGEBRA_SOFT_EXTENDED
#define ALGEBRA_EXTENDED_ABI software
#else
#define ALGEBRA_EXTENDED_ABI hardware
#endif
