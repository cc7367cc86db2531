#pragma once

// std::bit_cast for a standard library that lacks it (the libc++ of Debian's
// emscripten 3.1.6), on the compiler's builtin that the library's own version
// uses. Included ahead of every source only by such a build; see
// cmake/WebAssembly.cmake.

#include <bit>
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}

}  // namespace std
