# What the Windows cross builds share; the toolchain files set
# ALGEBRA_MINGW_TRIPLET and CMAKE_SYSTEM_PROCESSOR, then include this.
#
# Programs link statically (libstdc++, libgcc, winpthread), so that they run
# without the toolchain's DLLs beside them, under wine or on Windows.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${ALGEBRA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ALGEBRA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ALGEBRA_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ALGEBRA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
