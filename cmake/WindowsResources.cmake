# The Windows resources of algebra-solver (resources/algebra-solver.rc): the
# icon group MAINICON, the manifest (common controls 6, asInvoker, no DPI
# awareness) and the version information, the version being the project's.

configure_file(${PROJECT_SOURCE_DIR}/resources/algebra-solver.manifest.in
  ${PROJECT_BINARY_DIR}/resources/algebra-solver.manifest @ONLY)

# Compiles the resources into `target`.
function(algebra_add_windows_resources target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/resources/algebra-solver.rc)
  # The resource compiler finds the icon there, and the manifest in the build.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/resources ${PROJECT_BINARY_DIR}/resources)
  target_compile_definitions(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:RC>:ALGEBRA_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}>
    $<$<COMPILE_LANGUAGE:RC>:ALGEBRA_VERSION_MINOR=${PROJECT_VERSION_MINOR}>
    $<$<COMPILE_LANGUAGE:RC>:ALGEBRA_VERSION_PATCH=${PROJECT_VERSION_PATCH}>)
endfunction()
