#pragma once

#include <cstdint>

#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

// The fields of a number in the 80-bit extended format:
//   value = (-1)^negative * significand * 2^(exponent - 63),
// the significand carrying its integer bit explicitly (bit 63, set for every
// normal number). Zero and the denormals carry the exponent -16382, the
// exponent of the least normal number; their integer bit is clear.
struct ExtendedFields {
    bool negative;
    std::uint64_t significand;
    int exponent;
};

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
