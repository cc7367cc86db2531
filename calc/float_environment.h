#pragma once

#include <cfenv>

namespace algebra {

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

}  // namespace algebra
