# Chooses the form of the extended arithmetic (see numtext/extended.h).
#
# The hardware form needs long double to be the 80-bit extended format, which
# GCC and Clang give on x86; MSVC, ARM and most other targets do not. There the
# software form is taken, whatever ALGEBRA_SOFT_EXTENDED says. The option takes
# the software form anywhere.
#
# Sets ALGEBRA_EXTENDED_FORM to "hardware" or "software", and
# ALGEBRA_LONG_DOUBLE_IS_EXTENDED.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <cfloat>
static_assert(LDBL_MANT_DIG == 64, \"long double is not the 80-bit extended format\");
int main() { return 0; }
" ALGEBRA_LONG_DOUBLE_IS_EXTENDED)

if(ALGEBRA_SOFT_EXTENDED OR NOT ALGEBRA_LONG_DOUBLE_IS_EXTENDED)
  set(ALGEBRA_EXTENDED_FORM software)
else()
  set(ALGEBRA_EXTENDED_FORM hardware)
endif()
if(NOT ALGEBRA_LONG_DOUBLE_IS_EXTENDED)
  message(STATUS "Extended arithmetic: software (long double is not the 80-bit format)")
else()
  message(STATUS "Extended arithmetic: ${ALGEBRA_EXTENDED_FORM}")
endif()
