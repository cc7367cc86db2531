#pragma once

// The two steps of 128-bit integer arithmetic that the software extended form
// needs: the full product of two 64-bit integers, and the quotient of a
// 128-bit integer by a 64-bit one. Compilers with a 128-bit integer type do
// both in a few instructions; elsewhere (MSVC, 32-bit targets) the portable
// forms below do them with 32-bit digits. Both forms are always compiled, so
// that the tests can hold the portable one against the other.

#include <cstdint>

#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {
namespace detail {

struct Uint128 {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr Uint128 multiplyWidePortable(std::uint64_t a, std::uint64_t b) noexcept
{
    constexpr std::uint64_t kMask = 0xFFFFFFFFU;
    const std::uint64_t a0 = a & kMask, a1 = a >> 32U;
    const std::uint64_t b0 = b & kMask, b1 = b >> 32U;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // The middle column adds three 32-bit numbers and so cannot overflow.
    const std::uint64_t middle = (p00 >> 32U) + (p01 & kMask) + (p10 & kMask);
    return {p11 + (p01 >> 32U) + (p10 >> 32U) + (middle >> 32U), (middle << 32U) | (p00 & kMask)};
}

// floor(n / d) with its remainder, for a divisor with its top bit set and
// n.high < d, so that the quotient fits 64 bits. Long division in base 2^32:
// each quotient digit is estimated from the two leading digits of the
// remainder and the leading digit of the divisor, which, the divisor being
// normalised, overestimates by at most two (Knuth, TAOCP vol. 2, 4.3.1).
constexpr std::uint64_t divideWidePortable(Uint128 n, std::uint64_t d, std::uint64_t& remainder) noexcept
{
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32U;
    constexpr std::uint64_t kMask = kBase - 1;
    const std::uint64_t d1 = d >> 32U, d0 = d & kMask;

    // One digit of the quotient of (top * 2^32 + next) by d, top < d.
    const auto digit = [&](std::uint64_t top, std::uint64_t next, std::uint64_t& rest) {
        std::uint64_t q = top / d1;
        std::uint64_t r = top - q * d1;
        while (q >= kBase || q * d0 > ((r << 32U) | next)) {
            --q;
            r += d1;
            if (r >= kBase)
                break;
        }
        rest = ((top << 32U) | next) - q * d;  // modulo 2^64: the true value is below d
        return q;
    };
    std::uint64_t middle = 0;
    const std::uint64_t q1 = digit(n.high, n.low >> 32U, middle);
    const std::uint64_t q0 = digit(middle, n.low & kMask, remainder);
    return (q1 << 32U) | q0;
}

#if defined(__SIZEOF_INT128__)

__extension__ typedef unsigned __int128 NativeUint128;  // NOLINT(modernize-use-using)

constexpr Uint128 multiplyWide(std::uint64_t a, std::uint64_t b) noexcept
{
    const NativeUint128 product = static_cast<NativeUint128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64U), static_cast<std::uint64_t>(product)};
}

constexpr std::uint64_t divideWide(Uint128 n, std::uint64_t d, std::uint64_t& remainder) noexcept
{
    const NativeUint128 dividend = (static_cast<NativeUint128>(n.high) << 64U) | n.low;
    const auto quotient = static_cast<std::uint64_t>(dividend / d);
    remainder = n.low - quotient * d;  // modulo 2^64: the true value is below d
    return quotient;
}

#else

constexpr Uint128 multiplyWide(std::uint64_t a, std::uint64_t b) noexcept
{
    return multiplyWidePortable(a, b);
}

constexpr std::uint64_t divideWide(Uint128 n, std::uint64_t d, std::uint64_t& remainder) noexcept
{
    return divideWidePortable(n, d, remainder);
}

#endif

}  // namespace detail
}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
