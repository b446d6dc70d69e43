# Two installs of the game share one cloud folder: the first backs up, the
# second restores at its first start, and both stores then agree on every
# backed-up key. A third install with other totals walks the confirmations.
#   cmake -DZANBEL=... -DTOOL=... -DSCRIPTS=... -DWORK=... -P RunTwoInstalls.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(cloud "${WORK}/cloud")

function(tool)
  execute_process(COMMAND "${TOOL}" ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zanbel-tool ${ARGN} failed (${rc})\n${err}")
  endif()
  set(tool_out "${out}" PARENT_SCOPE)
endfunction()

function(seed data)
  list(LENGTH ARGN n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR t "${i} + 1")
    math(EXPR v "${i} + 2")
    list(GET ARGN ${i} key)
    list(GET ARGN ${t} type)
    list(GET ARGN ${v} value)
    tool(store --data-dir "${data}" set "${key}" "${type}" "${value}")
  endforeach()
endfunction()

function(run name data)
  execute_process(
    COMMAND "${ZANBEL}" --headless --script "${SCRIPTS}/${name}.zs" --data-dir "${data}" --cloud-dir "${cloud}"
            --seed 1 --date "2026/04/01 09:00:00"
    WORKING_DIRECTORY "${WORK}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
    TIMEOUT 120)
  file(WRITE "${WORK}/${name}.transcript" "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the run failed (${rc})\n${err}\n${out}")
  endif()
  set(run_err "${err}" PARENT_SCOPE)
endfunction()

# The backed-up keys as their owners read them: the backup text of a store,
# without the keys a restore never carries over or that the text stamps with
# the time of the build, with an absent key, 0 and an empty text alike.
function(backed_up data out_var)
  tool(backup --data-dir "${data}" build)
  set(t "${tool_out}")
  string(REGEX REPLACE "^Version~[^^|]*" "" t "${t}")
  foreach(key SavedVersion LoadedVersion CloudSavedDate CloudLoadedDate Init)
    string(REGEX REPLACE "\\^${key}~[^^|]*" "^" t "${t}")
  endforeach()
  foreach(pass 1 2)
    string(REGEX REPLACE "([|^])[A-Za-z0-9_]+~0([|^])" "\\1\\2" t "${t}")
  endforeach()
  string(REGEX REPLACE "([|^])[A-Za-z0-9_]+~0$" "\\1" t "${t}")
  set(${out_var} "${t}" PARENT_SCOPE)
endfunction()

set(first "${WORK}/first")
set(second "${WORK}/second")
set(third "${WORK}/third")
seed("${first}" TotalClear int 12 TotalCorrectAnswer int 40 TotalScore int 300 HumanTitle text 見習い
     No3 float 249.85715 PerfectCount int 2147483647 OnePlayScore int 1
     SeenQuizFormatVersion text 2 SeenQuizJson text "{}")
seed("${third}" TotalClear int 10 TotalCorrectAnswer int 50 TotalScore int 300)

run(first "${first}")
run(second "${second}")
run(again "${second}")
run(third "${third}")

backed_up("${first}" a)
backed_up("${second}" b)
if(NOT a STREQUAL b)
  file(WRITE "${WORK}/first.backed-up" "${a}")
  file(WRITE "${WORK}/second.backed-up" "${b}")
  message(FATAL_ERROR "the stores differ on backed-up keys: diff ${WORK}/first.backed-up ${WORK}/second.backed-up")
endif()
foreach(key CloudSavedDate SavedVersion)
  tool(store --data-dir "${first}" get ${key})
  set(want "${tool_out}")
  tool(store --data-dir "${second}" get ${key})
  if(NOT want STREQUAL tool_out)
    message(FATAL_ERROR "${key}: ${want} on the first install, ${tool_out} on the second")
  endif()
endforeach()
# The tool restores the same way: the first install's text into a new
# folder gives the same backed-up keys, and a cut text is refused with the
# store untouched.
tool(backup --data-dir "${first}" build)
file(WRITE "${WORK}/first.backup" "${tool_out}")
string(LENGTH "${tool_out}" length)
math(EXPR half "${length} / 2")
string(SUBSTRING "${tool_out}" 0 ${half} cut)
file(WRITE "${WORK}/cut.backup" "${cut}")
seed("${WORK}/fourth" Version text 1.0.0)
execute_process(COMMAND "${TOOL}" backup --data-dir "${WORK}/fourth" restore INPUT_FILE "${WORK}/first.backup"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "backup restore into a new folder failed (${rc}): ${err}")
endif()
backed_up("${WORK}/fourth" d)
if(NOT a STREQUAL d)
  message(FATAL_ERROR "the tool's restore differs from the first install's backed-up keys")
endif()
tool(store --data-dir "${second}" dump)
set(dump_before "${tool_out}")
execute_process(COMMAND "${TOOL}" backup --data-dir "${second}" restore INPUT_FILE "${WORK}/cut.backup"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
tool(store --data-dir "${second}" dump)
if(NOT rc EQUAL 1 OR NOT err MATCHES "refused" OR NOT dump_before STREQUAL tool_out)
  message(FATAL_ERROR "a cut text was not refused cleanly (${rc}): ${err}")
endif()
# A whole text with one value its key does not take is refused the same way.
file(READ "${WORK}/first.backup" text)
string(REPLACE "TotalScore~300^" "TotalScore~abc^" bad "${text}")
file(WRITE "${WORK}/bad.backup" "${bad}")
execute_process(COMMAND "${TOOL}" backup --data-dir "${second}" restore INPUT_FILE "${WORK}/bad.backup"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
tool(store --data-dir "${second}" dump)
if(NOT rc EQUAL 1 OR NOT err MATCHES "TotalScore" OR NOT dump_before STREQUAL tool_out)
  message(FATAL_ERROR "a text with TotalScore~abc was not refused cleanly (${rc}): ${err}")
endif()
# A store whose text no install would take gives no text to hand on.
seed("${WORK}/fifth" Version text 1.0.0 TitleText text "a|b")
execute_process(COMMAND "${TOOL}" backup --data-dir "${WORK}/fifth" build
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "would be refused")
  message(FATAL_ERROR "backup build of an unreadable text was not refused (${rc}): ${err}")
endif()

# A copy in the slot that no install can read: the first install's restore
# refuses it with a log line naming the damage, and its backup replaces it
# with one the tool restores.
function(slot_text out_var)
  file(READ "${cloud}/saves/ZivirirudaSaveFile.json" meta)
  string(JSON data GET "${meta}" data)
  file(READ "${cloud}/saves/${data}" text)
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()
slot_text(text)
string(REGEX REPLACE "TotalScore~[0-9]+" "TotalScore~abc" damaged "${text}")
if(damaged STREQUAL text)
  message(FATAL_ERROR "the slot holds no TotalScore to damage")
endif()
file(READ "${cloud}/saves/ZivirirudaSaveFile.json" meta)
string(JSON data GET "${meta}" data)
file(WRITE "${cloud}/saves/${data}" "${damaged}")
run(unreadable "${first}")
if(NOT run_err MATCHES "cloud copy cannot be read: [^\n]*TotalScore")
  message(FATAL_ERROR "the damaged copy was not named in the log:\n${run_err}")
endif()
slot_text(text)
file(WRITE "${WORK}/replaced.backup" "${text}")
execute_process(COMMAND "${TOOL}" backup --data-dir "${WORK}/sixth" restore INPUT_FILE "${WORK}/replaced.backup"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the copy that replaced the damaged one does not restore (${rc}): ${err}")
endif()

foreach(data first second third)
  tool(store --data-dir "${WORK}/${data}" dump)
  file(WRITE "${WORK}/${data}.dump" "${tool_out}")
endforeach()
message(STATUS "cloud two installs: ok")
