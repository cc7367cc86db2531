# Cross-compiles for 32-bit Windows with Debian's mingw-w64 (g++-mingw-w64-i686-posix).
#
# Programs link statically (libstdc++, libgcc, winpthread), so that they run
# without the toolchain's DLLs beside them.
#
# Doubles are computed with SSE2, as on 64-bit targets. With the x87 for
# double as well, GCC (before 13, in C++) keeps double expressions at the x87's
# extended precision and may skip the rounding of a long double converted to
# double, which the arithmetic relies on. long double stays on the x87.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(ALGEBRA_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ALGEBRA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ALGEBRA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ALGEBRA_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ALGEBRA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
