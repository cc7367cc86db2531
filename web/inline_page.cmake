# Writes the page as one file, for a first visit in one round trip: the page
# PAGE with its loader LOADER, the program's script SCRIPT and its WebAssembly
# WASM inside, as OUTPUT. The page itself loads them as files of their own (a
# script, a preload and a deferred script), which is what this replaces; both
# stay valid pages.
#   cmake -DPAGE=... -DLOADER=... -DSCRIPT=... -DWASM=... -DOUTPUT=... -P inline_page.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${PAGE} page)
file(READ ${LOADER} loader)
file(READ ${SCRIPT} script)
# Hexadecimal keeps the bytes aligned, so that the server's compression finds
# the module's repeats: 7 to 10 % over the .wasm compressed alone, where
# base64 costs 30 %.
file(READ ${WASM} wasm HEX)

set(loading "<script src=\"page_loader.js\"></script>")
set(preload "<link rel=\"preload\" href=\"algebra-solver.wasm\" as=\"fetch\" type=\"application/wasm\" crossorigin>\n")
set(deferred "<script src=\"algebra-solver.js\" defer></script>")
foreach(part loading preload deferred)
  string(FIND "${page}" "${${part}}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PAGE} lacks ${${part}}")
  endif()
endforeach()
foreach(file LOADER SCRIPT)
  file(READ ${${file}} text)
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</script" closing)
  string(FIND "${lower}" "<!--" comment)
  if(NOT closing EQUAL -1 OR NOT comment EQUAL -1)
    message(FATAL_ERROR "${${file}} cannot stand inside a <script> element")
  endif()
endforeach()

# The module's bytes are handed to the runtime as Module.wasmBinary (the
# loader reads the digits), then the runtime starts.
set(scripts [=[
<script>var Module = {wasmBinary: PageLoader.fromHex('@WASM@')};</script>
<script>@SCRIPT@</script>]=])
string(REPLACE "@WASM@" "${wasm}" scripts "${scripts}")
string(REPLACE "@SCRIPT@" "${script}" scripts "${scripts}")
# The loader's lines of comment stay in its source.
string(REGEX REPLACE "(^|\n)[ ]*//[^\n]*" "" loader "${loader}")
# So do the style sheet's comments, and its white space folds to one space.
string(FIND "${page}" "<style>" style_start)
string(FIND "${page}" "</style>" style_end)
if(style_start EQUAL -1 OR style_end LESS style_start)
  message(FATAL_ERROR "${PAGE} lacks its <style> element")
endif()
math(EXPR style_start "${style_start} + 7")
math(EXPR style_length "${style_end} - ${style_start}")
string(SUBSTRING "${page}" ${style_start} ${style_length} style)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" folded "${style}")
string(REGEX REPLACE "[ \n]+" " " folded "${folded}")
string(REPLACE "${style}" "${folded}" page "${page}")
string(REPLACE "${loading}" "<script>${loader}</script>" page "${page}")
string(REPLACE "${preload}" "" page "${page}")
string(REPLACE "${deferred}" "${scripts}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
