# Feeds probe the requests of probe_protocol.in and compares its answers with
# probe_protocol.out, byte for byte. EMULATOR, when set, runs the program (wine
# for a Windows build).
execute_process(
  COMMAND ${EMULATOR} ${PROBE}
  INPUT_FILE ${CMAKE_CURRENT_LIST_DIR}/probe_protocol.in
  OUTPUT_VARIABLE answers
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "probe exited with ${status}")
endif()
file(READ ${CMAKE_CURRENT_LIST_DIR}/probe_protocol.out expected)
if(NOT answers STREQUAL expected)
  message(FATAL_ERROR "probe answered:\n${answers}\nexpected:\n${expected}")
endif()
