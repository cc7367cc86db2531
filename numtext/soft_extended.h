#pragma once

// The software form of the extended arithmetic: the 80-bit format held in two
// integers and computed with integer operations only, so that it gives the
// same bits on every processor and compiler. Its contract is the one
// numtext/extended.h states, and it matches the x87 unit running at 64-bit
// precision with rounding to nearest and every exception masked, bit for bit
// and fault for fault:
//
//   - each operation computes the exact result and rounds it once to a 64-bit
//     significand, to nearest, ties to even;
//   - a result below the least normal number (2^-16382) is rounded once onto
//     the denormal grid, multiples of 2^-16445, and may become a signed zero;
//     like the x87 at 64-bit precision, there is no double rounding;
//   - an exact zero sum is +0, except that (-0) + (-0) is -0; products and
//     quotients take the exclusive or of the signs, also when they are zero;
//   - a rounded result beyond the largest finite value raises EOverflow,
//     where the x87 would give an infinity; 0/0 and the root of a negative
//     number raise EInvalidOp, where it would give a NaN.
//
// Values are stored as the x87 stores them: a sign bit and a 15-bit biased
// exponent, and a 64-bit significand with an explicit integer bit. Biased
// exponent 0 holds zero and the denormals. No operation produces an infinity,
// a NaN or one of the x87's unnormal encodings, and none accepts one.

#include <bit>
#include <compare>
#include <cstdint>

#include "numtext/extended_fields.h"
#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

class SoftExtended {
public:
    using Fields = ExtendedFields;

    constexpr SoftExtended() noexcept = default;

    // Exact: every double is an extended value. `value` must be finite.
    constexpr SoftExtended(double value) noexcept  // NOLINT(google-explicit-constructor)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const auto sign = static_cast<std::uint16_t>((bits >> 63U) << 15U);
        const int exponent = static_cast<int>((bits >> 52U) & 0x7FFU);
        const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFU;
        if (exponent == 0) {
            // Zero, or a denormal double: a normal extended value.
            if (fraction != 0) {
                const int shift = std::countl_zero(fraction);
                m_significand = fraction << static_cast<unsigned>(shift);
                m_signExponent = static_cast<std::uint16_t>(sign | (kBias - 1011 - shift));
            } else {
                m_signExponent = sign;
            }
        } else {
            m_significand = kIntegerBit | (fraction << 11U);
            m_signExponent = static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias));
        }
    }

    // Exact: a 64-bit significand holds every 64-bit integer.
    static constexpr SoftExtended fromInteger(std::uint64_t value) noexcept
    {
        if (value == 0)
            return {};
        const int shift = std::countl_zero(value);
        return SoftExtended(false, kBias + 63 - shift, value << static_cast<unsigned>(shift));
    }

    // Rounds to double, to nearest, ties to even. Raises EOverflow when the
    // rounded value lies beyond the largest finite double; tiny values become
    // denormals or zero, keeping their sign.
    double toDouble() const;

    // The integral value of a small integral number, such as a decimal digit.
    int toInt() const noexcept;

    constexpr bool isZero() const noexcept { return biasedExponent() == 0 && m_significand == 0; }
    constexpr bool isNegative() const noexcept { return (m_signExponent & kSignBit) != 0; }  // set also for -0

    friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return add(a, b, false); }
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return add(a, b, true); }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b) { return multiply(a, b); }
    // Raises EZeroDivide for a nonzero value divided by zero, EInvalidOp for 0/0.
    friend SoftExtended operator/(SoftExtended a, SoftExtended b) { return divide(a, b); }
    friend constexpr SoftExtended operator-(SoftExtended a) noexcept
    {
        a.m_signExponent ^= kSignBit;
        return a;
    }

    // Exact comparisons; -0 equals +0.
    friend constexpr bool operator==(SoftExtended a, SoftExtended b) noexcept
    {
        return (a.m_significand == b.m_significand && a.m_signExponent == b.m_signExponent) ||
               (a.isZero() && b.isZero());
    }
    friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) noexcept
    {
        if (a.isZero() && b.isZero())
            return std::partial_ordering::equivalent;
        if (a.isNegative() != b.isNegative())
            return a.isNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
        // Within one sign the encodings order like the magnitudes: the biased
        // exponent first, then the significand (a denormal's lacks the integer
        // bit). Among negative values the larger magnitude is the smaller value.
        const SoftExtended& x = a.isNegative() ? b : a;
        const SoftExtended& y = a.isNegative() ? a : b;
        return x.biasedExponent() != y.biasedExponent() ? x.biasedExponent() <=> y.biasedExponent()
                                                        : x.m_significand <=> y.m_significand;
    }

    // Raises EInvalidOp for a negative operand; the root of -0 is -0.
    friend SoftExtended sqrt(SoftExtended a) { return squareRoot(a); }
    // Drops the fraction, toward zero; exact.
    friend SoftExtended trunc(SoftExtended a) noexcept { return truncate(a); }

    constexpr Fields fields() const noexcept
    {
        const int biased = biasedExponent();
        return {isNegative(), m_significand, biased == 0 ? 1 - kBias : biased - kBias};
    }
    static constexpr SoftExtended fromFields(Fields fields) noexcept
    {
        const bool denormal = fields.exponent == 1 - kBias && (fields.significand & kIntegerBit) == 0;
        return SoftExtended(fields.negative, denormal ? 0 : fields.exponent + kBias, fields.significand);
    }

private:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kSignBit = 0x8000U;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63U;

    constexpr SoftExtended(bool negative, int biasedExponent, std::uint64_t significand) noexcept
        : m_significand(significand),
          m_signExponent(static_cast<std::uint16_t>((negative ? kSignBit : 0U) | (biasedExponent & 0x7FFF)))
    {
    }

    constexpr int biasedExponent() const noexcept { return m_signExponent & 0x7FFF; }

    static SoftExtended add(SoftExtended a, SoftExtended b, bool subtract);
    static SoftExtended multiply(SoftExtended a, SoftExtended b);
    static SoftExtended divide(SoftExtended a, SoftExtended b);
    static SoftExtended squareRoot(SoftExtended a);
    static SoftExtended truncate(SoftExtended a) noexcept;

    std::uint64_t m_significand = 0;
    std::uint16_t m_signExponent = 0;  // sign bit, then the 15-bit biased exponent
};

// The fractional part, v - trunc(v); exact.
inline SoftExtended frac(SoftExtended a)
{
    return a - trunc(a);
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
