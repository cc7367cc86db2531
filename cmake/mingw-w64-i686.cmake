# Cross-compiles for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686-posix).
#
# Doubles are computed with SSE2, as on 64-bit targets. With the x87 for
# double as well, GCC (before 13, in C++) keeps double expressions at the x87's
# extended precision and may skip the rounding of a long double converted to
# double, which the arithmetic relies on. long double stays on the x87.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ALGEBRA_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
