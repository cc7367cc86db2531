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
// No hardware trap is armed and no signal handler is involved. The hardware
// form relies on the x87 unit behind `long double` running in its default
// environment (64-bit precision, round to nearest), which the calculation
// establishes for the length of each press (see calc/float_environment.h).

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

#include "numtext/failure.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "the arithmetic needs long double to be the 80-bit extended format");

namespace algebra {

class Extended {
public:
    constexpr Extended() noexcept = default;

    // Exact: every double is an extended value. `value` must be finite.
    constexpr Extended(double value) noexcept : m_value(value) {}  // NOLINT(google-explicit-constructor)

    // Exact: a 64-bit significand holds every 64-bit integer.
    static constexpr Extended fromInteger(std::uint64_t value) noexcept
    {
        return Extended(static_cast<long double>(value), Raw{});
    }

    // Rounds to double, to nearest, ties to even. Raises EOverflow when the
    // rounded value lies beyond the largest finite double; tiny values become
    // denormals or zero, keeping their sign.
    double toDouble() const;

    // The integral value of a small integral number, such as a decimal digit.
    int toInt() const noexcept { return static_cast<int>(m_value); }

    bool isZero() const noexcept { return m_value == 0; }
    bool isNegative() const noexcept;  // the sign bit, set also for -0

    friend Extended operator+(Extended a, Extended b) { return checked(a.m_value + b.m_value); }
    friend Extended operator-(Extended a, Extended b) { return checked(a.m_value - b.m_value); }
    friend Extended operator*(Extended a, Extended b) { return checked(a.m_value * b.m_value); }
    friend Extended operator/(Extended a, Extended b)
    {
        if (b.m_value == 0)
            throwDivisionByZero(a);
        return checked(a.m_value / b.m_value);
    }
    friend constexpr Extended operator-(Extended a) noexcept { return Extended(-a.m_value, Raw{}); }

    // Exact comparisons; -0 equals +0.
    friend constexpr bool operator==(Extended a, Extended b) noexcept { return a.m_value == b.m_value; }
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) noexcept
    {
        return a.m_value <=> b.m_value;
    }

    // Raises EInvalidOp for a negative operand; the root of -0 is -0.
    friend Extended sqrt(Extended a);
    // Drops the fraction, toward zero; exact.
    friend Extended trunc(Extended a) noexcept;

    // The fields of the 80-bit format: value = (-1)^negative * significand * 2^(exponent - 63),
    // where zero and denormals carry the exponent -16382.
    struct Fields {
        bool negative;
        std::uint64_t significand;
        int exponent;
    };
    Fields fields() const noexcept;
    static Extended fromFields(Fields fields) noexcept;

private:
    struct Raw {};
    constexpr Extended(long double value, Raw) noexcept : m_value(value) {}

    // Refuses what an operation on finite operands must not give.
    static Extended checked(long double result)
    {
        if (!std::isfinite(result))
            throwNotFinite(result);
        return Extended(result, Raw{});
    }
    [[noreturn]] static void throwNotFinite(long double result);
    [[noreturn]] static void throwDivisionByZero(Extended dividend);

    long double m_value = 0;
};

Extended sqrt(Extended a);
Extended trunc(Extended a) noexcept;

// The fractional part, v - trunc(v); exact.
inline Extended frac(Extended a) { return a - trunc(a); }

// 10^k as k successive rounded multiplications of 1 by 10 build it: exact up to
// k = 27, rounded at each step beyond. Raises EOverflow for k > 4932, where the
// building leaves the extended range. Requires k >= 0.
Extended powerOfTen(int k);

}  // namespace algebra
