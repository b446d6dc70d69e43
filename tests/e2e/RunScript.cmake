# Runs one scripted session of the game on the headless host in a fresh data
# folder and compares its transcript with the golden file beside the script.
#   cmake -DZANBEL=... -DSCRIPT=... -DWORK=... -P RunScript.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
get_filename_component(name "${SCRIPT}" NAME_WE)
get_filename_component(dir "${SCRIPT}" DIRECTORY)
# A NAME.store file beside the script presets the player's store before the
# run, one "KEY TYPE VALUE" a line, through zanbel-tool store set.
if(EXISTS "${dir}/${name}.store")
  file(STRINGS "${dir}/${name}.store" presets)
  foreach(line IN LISTS presets)
    if(line MATCHES "^([^ #]+) (int|float|text) (.*)$")
      execute_process(
        COMMAND "${TOOL}" store --data-dir "${WORK}/data" set "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}"
        RESULT_VARIABLE prc ERROR_VARIABLE perr)
      if(NOT prc EQUAL 0)
        message(FATAL_ERROR "${name}: cannot preset ${line}: ${perr}")
      endif()
    endif()
  endforeach()
endif()
# A first line "# args: OPTION ..." adds options of the script's own (--debug-menu).
set(extra "")
file(STRINGS "${SCRIPT}" first LIMIT_COUNT 1)
if(first MATCHES "^# args:(.*)$")
  separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
execute_process(
  COMMAND "${ZANBEL}" --headless --script "${SCRIPT}" --data-dir "${WORK}/data" --seed 1
          --date "2026/04/01 09:00:00" ${extra}
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
  TIMEOUT 120)
# The run's own folder is the one thing a transcript may name that differs
# from machine to machine.
string(REPLACE "${WORK}" "WORK" out "${out}")
file(WRITE "${WORK}/${name}.transcript" "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${name}: the run failed (${rc})\n${err}\n${out}")
endif()
set(golden "${dir}/${name}.transcript")
if(EXISTS "${golden}")
  file(READ "${golden}" expected)
  if(NOT expected STREQUAL out)
    message(FATAL_ERROR "${name}: the transcript differs from ${golden}\n"
                        "compare with: diff ${golden} ${WORK}/${name}.transcript\n${out}")
  endif()
endif()
message(STATUS "${name}: ok")
