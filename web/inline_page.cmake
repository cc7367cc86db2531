# Writes the page as one file, for a first visit in one round trip: the page
# PAGE with the program's script SCRIPT and its WebAssembly WASM inside, as
# OUTPUT. The page itself loads them as files of their own (a preload and a
# deferred script), which is what this replaces; both stay valid pages.
#   cmake -DPAGE=... -DSCRIPT=... -DWASM=... -DOUTPUT=... -P inline_page.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${PAGE} page)
file(READ ${SCRIPT} script)
# Hexadecimal keeps the bytes aligned, so that the server's compression finds
# the module's repeats: 7 to 10 % over the .wasm compressed alone, where
# base64 costs 30 %.
file(READ ${WASM} wasm HEX)

set(preload "<link rel=\"preload\" href=\"algebra-solver.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n")
set(deferred "<script src=\"algebra-solver.js\" defer></script>")
foreach(part preload deferred)
  string(FIND "${page}" "${${part}}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} lacks ${${part}}")
  endif()
endforeach()
string(TOLOWER "${script}" lower)
string(FIND "${lower}" "</script" closing)
string(FIND "${lower}" "<!--" comment)
if(NOT closing EQUAL -1 OR NOT comment EQUAL -1)
  message(FATAL_ERROR "${SCRIPT} cannot stand inside a <script> element")
endif()

# The module's bytes are handed to the runtime as Module.wasmBinary, then the
# runtime starts.
set(scripts [=[
<script>var Module = {wasmBinary: ((hex) => {
  if (Uint8Array.fromHex) return Uint8Array.fromHex(hex);
  const digit = (c) => (c & 15) + (c >> 6) * 9;
  const bytes = new Uint8Array(hex.length / 2);
  for (let i = 0; i < bytes.length; ++i) {
    bytes[i] = digit(hex.charCodeAt(2 * i)) << 4 | digit(hex.charCodeAt(2 * i + 1));
  }
  return bytes;
})('@WASM@')};</script>
<script>@SCRIPT@</script>]=])
string(REPLACE "@WASM@" "${wasm}" scripts "${scripts}")
string(REPLACE "@SCRIPT@" "${script}" scripts "${scripts}")
string(REPLACE "${preload}" "" page "${page}")
string(REPLACE "${deferred}" "${scripts}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
