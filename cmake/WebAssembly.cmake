# The settings of a WebAssembly build (emscripten, the `wasm` preset).
#
# The core reports failures as C++ exceptions, which emscripten compiles only
# when asked: -fexceptions, in every object and at the link, as JavaScript-based
# unwinding (Debian's emscripten 3.1.6 has no -fwasm-exceptions runtime for
# Node 20 to run). Its libc++ 13 lacks std::bit_cast, which
# cmake/wasm_compat/bit_cast.h supplies, only where the library does not.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <bit>
#include <cstdint>
int main() { return static_cast<int>(std::bit_cast<std::uint64_t>(1.0) >> 63); }
" ALGEBRA_HAVE_BIT_CAST)
if(NOT ALGEBRA_HAVE_BIT_CAST)
  add_compile_options("SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/wasm_compat/bit_cast.h")
endif()

# A program that runs under Node as a test: it reads and writes the real file
# system (corpora, standard input) and ends with the exit code of main. Its
# .wasm is compiled synchronously from the file: the asynchronous path of
# emscripten 3.1.6 hands the file's path to fetch(), which Node 18 and later
# have and which takes no paths.
set(ALGEBRA_NODE_PROGRAM_LINK_OPTIONS
  -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
