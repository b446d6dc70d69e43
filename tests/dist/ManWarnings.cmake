# Formats one manual page the way man shows it and fails on any warning.
#   cmake -DPAGE=file.6 -P ManWarnings.cmake
execute_process(COMMAND man --warnings -E UTF-8 -l "${PAGE}"
                OUTPUT_VARIABLE shown ERROR_VARIABLE warnings RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "" OR shown STREQUAL "")
  message(FATAL_ERROR "${PAGE}: man failed (${rc}) or warned:\n${warnings}")
endif()
