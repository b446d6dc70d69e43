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
# A line "# restart" ends one run of the game and starts the next on the same
# data folder (what a player sees after quitting and coming back); the
# transcripts follow one another, split by a "restart" line.
file(STRINGS "${SCRIPT}" lines)
set(parts 0)
set(body "")
foreach(line IN LISTS lines)
  if(line STREQUAL "# restart")
    file(WRITE "${WORK}/${name}.part${parts}.zs" "${body}")
    math(EXPR parts "${parts} + 1")
    set(body "")
  else()
    string(APPEND body "${line}\n")
  endif()
endforeach()
file(WRITE "${WORK}/${name}.part${parts}.zs" "${body}")
set(out "")
foreach(part RANGE 0 ${parts})
  set(run_script "${SCRIPT}")
  if(parts GREATER 0)
    set(run_script "${WORK}/${name}.part${part}.zs")
    if(part GREATER 0)
      string(APPEND out "restart\n")
    endif()
  endif()
  execute_process(
    COMMAND "${ZANBEL}" --headless --script "${run_script}" --data-dir "${WORK}/data" --seed 1
            --date "2026/04/01 09:00:00" ${extra}
    WORKING_DIRECTORY "${WORK}"
    OUTPUT_VARIABLE part_out ERROR_VARIABLE err RESULT_VARIABLE rc
    TIMEOUT 120)
  string(APPEND out "${part_out}")
  if(NOT rc EQUAL 0)
    break()
  endif()
endforeach()
# The run's own folder is the one thing a transcript may name that differs
# from machine to machine.
string(REPLACE "${WORK}" "WORK" out "${out}")
# So does the build folder (the shipped assets are copied there).
get_filename_component(build_dir "${ZANBEL}" DIRECTORY)
string(REPLACE "${build_dir}" "BUILD" out "${out}")
file(WRITE "${WORK}/${name}.transcript" "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${name}: the run failed (${rc})\n${err}\n${out}")
endif()
set(golden "${dir}/${name}.transcript")
if(EXISTS "${golden}")
  file(READ "${golden}" expected)
  if(NOT expected STREQUAL out)
    if("$ENV{ZANBEL_BLESS}" STREQUAL "1")
      file(WRITE "${golden}" "${out}")
      message(STATUS "${name}: transcript rewritten from this run (ZANBEL_BLESS=1): review it with git diff")
      return()
    endif()
    message(FATAL_ERROR "${name}: the transcript differs from ${golden}\n"
                        "compare with: diff ${golden} ${WORK}/${name}.transcript\n"
                        "accept this run's transcript with: ZANBEL_BLESS=1 make test\n${out}")
  endif()
elseif("$ENV{ZANBEL_BLESS}" STREQUAL "1")
  file(WRITE "${golden}" "${out}")
  message(STATUS "${name}: new transcript written from this run (ZANBEL_BLESS=1)")
  return()
endif()
message(STATUS "${name}: ok")
