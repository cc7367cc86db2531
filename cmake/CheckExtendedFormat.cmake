# The arithmetic is written for the 80-bit extended format; refuse a compiler
# whose long double is anything else rather than show other digits.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-std=c++20")
check_cxx_source_compiles("
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64);
int main() { return 0; }
" ALGEBRA_LONG_DOUBLE_IS_EXTENDED)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT ALGEBRA_LONG_DOUBLE_IS_EXTENDED)
  message(FATAL_ERROR "long double is not the 80-bit extended format (64-bit significand) with this compiler")
endif()
