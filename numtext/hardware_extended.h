#pragma once

// The hardware form of the extended arithmetic: a `long double` that is the
// x87 80-bit format, as GCC and Clang give it on x86. Its contract is the one
// numtext/extended.h states; the software form in numtext/soft_extended.h
// gives the same results bit for bit on every processor.
//
// The x87 unit computes every operation exactly and rounds once, to the
// precision its control word selects. That is the whole reason this form is
// correct: it needs precision control at 64 bits and rounding to nearest,
// which DefaultFloatEnvironment (numtext/float_environment.h) establishes and
// the calculation opens for the length of each press. Under 53-bit precision
// control, the default of 64-bit Windows and of MSVC's runtime, the same
// instructions would round every result to double's significand while keeping
// the extended exponent.
//
// Overflow and 0/0 are not trapped: the x87 produces its masked response, an
// infinity or a NaN, and each operation tests its result before returning.

#include <cfloat>

#if LDBL_MANT_DIG != 64
#error "the hardware form needs long double to be the 80-bit extended format"
#endif

#include <cmath>
#include <compare>
#include <cstdint>

#include "numtext/extended_fields.h"
#include "numtext/extended_form.h"
#include "numtext/failure.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

class HardwareExtended {
public:
    using Fields = ExtendedFields;

    constexpr HardwareExtended() noexcept = default;

    // Exact: every double is an extended value. `value` must be finite.
    constexpr HardwareExtended(double value) noexcept : m_value(value) {}  // NOLINT(google-explicit-constructor)

    // Exact: a 64-bit significand holds every 64-bit integer.
    static constexpr HardwareExtended fromInteger(std::uint64_t value) noexcept
    {
        return HardwareExtended(static_cast<long double>(value), Raw{});
    }

    // Rounds to double, to nearest, ties to even. Raises EOverflow when the
    // rounded value lies beyond the largest finite double; tiny values become
    // denormals or zero, keeping their sign.
    double toDouble() const
    {
        const double rounded = static_cast<double>(m_value);
        if (std::isinf(rounded))
            throw EOverflow();
        return rounded;
    }

    // The integral value of a small integral number, such as a decimal digit.
    int toInt() const noexcept { return static_cast<int>(m_value); }

    bool isZero() const noexcept { return m_value == 0; }
    bool isNegative() const noexcept { return std::signbit(m_value); }  // set also for -0

    friend HardwareExtended operator+(HardwareExtended a, HardwareExtended b) { return checked(a.m_value + b.m_value); }
    friend HardwareExtended operator-(HardwareExtended a, HardwareExtended b) { return checked(a.m_value - b.m_value); }
    friend HardwareExtended operator*(HardwareExtended a, HardwareExtended b) { return checked(a.m_value * b.m_value); }
    friend HardwareExtended operator/(HardwareExtended a, HardwareExtended b)
    {
        if (b.m_value == 0)
            throwDivisionByZero(a);
        return checked(a.m_value / b.m_value);
    }
    friend constexpr HardwareExtended operator-(HardwareExtended a) noexcept
    {
        return HardwareExtended(-a.m_value, Raw{});
    }

    // Exact comparisons; -0 equals +0.
    friend constexpr bool operator==(HardwareExtended a, HardwareExtended b) noexcept { return a.m_value == b.m_value; }
    friend constexpr std::partial_ordering operator<=>(HardwareExtended a, HardwareExtended b) noexcept
    {
        return a.m_value <=> b.m_value;
    }

    // Raises EInvalidOp for a negative operand; the root of -0 is -0.
    friend HardwareExtended sqrt(HardwareExtended a)
    {
        if (a.m_value < 0)
            throw EInvalidOp();
        return HardwareExtended(std::sqrt(a.m_value), Raw{});
    }
    // Drops the fraction, toward zero; exact.
    friend HardwareExtended trunc(HardwareExtended a) noexcept
    {
        return HardwareExtended(std::trunc(a.m_value), Raw{});
    }

    Fields fields() const noexcept;
    static HardwareExtended fromFields(Fields fields) noexcept;

private:
    struct Raw {};
    constexpr HardwareExtended(long double value, Raw) noexcept : m_value(value) {}

    // Refuses what an operation on finite operands must not give.
    static HardwareExtended checked(long double result)
    {
        if (!std::isfinite(result))
            throwNotFinite(result);
        return HardwareExtended(result, Raw{});
    }
    [[noreturn]] static void throwNotFinite(long double result);
    [[noreturn]] static void throwDivisionByZero(HardwareExtended dividend);

    long double m_value = 0;
};

// The fractional part, v - trunc(v); exact.
inline HardwareExtended frac(HardwareExtended a)
{
    return a - trunc(a);
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
