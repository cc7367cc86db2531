#pragma once

// The floating-point environment in which the extended arithmetic is correct.
//
// The hardware form (numtext/hardware_extended.h) is a long double computed by
// the x87 unit, which rounds each result to the precision and in the direction
// its control word selects. It gives the 80-bit format's results only with
// precision control at 64 bits and rounding to nearest: under the 53-bit
// precision that 64-bit Windows and MSVC's runtime start with, the same
// instructions round every result to double's significand, and under a
// directed rounding every last bit may differ. The software form
// (numtext/soft_extended.h) rounds with integer arithmetic and needs nothing of
// the environment.
//
// A process on Linux, and a mingw-w64 program, starts in this environment;
// a caller may still have changed it. Everything that computes in the extended
// format, the parse and the display included, therefore runs inside a
// DefaultFloatEnvironment: the calculation opens one for each press.

#include <cfenv>

#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

// For its lifetime, the default floating-point environment: round to nearest,
// full extended precision on the x87 unit, no traps. Restores the caller's
// environment, status flags included, when it ends, also by a failure.
class DefaultFloatEnvironment {
public:
    DefaultFloatEnvironment()
    {
        std::fegetenv(&m_saved);
        std::fesetenv(FE_DFL_ENV);
    }
    ~DefaultFloatEnvironment() { std::fesetenv(&m_saved); }

    DefaultFloatEnvironment(const DefaultFloatEnvironment&) = delete;
    DefaultFloatEnvironment& operator=(const DefaultFloatEnvironment&) = delete;

private:
    std::fenv_t m_saved{};
};

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
