# Installs the build into a folder, moves the whole install elsewhere, and
# checks that it is laid out as a Linux game and runs from there without
# --assets: the scripted smoke run gives its golden transcript, and
# zanbel-tool checks the moved asset folder by default.
#   cmake -DBUILD=... -DSOURCE=... -DWORK=... -DAPP_ID=... -DBINDIR=... -DDATADIR=... -P InstallRelocated.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}/first"
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()
file(RENAME "${WORK}/first" "${WORK}/moved")
set(prefix "${WORK}/moved")

set(expected
    "${BINDIR}/zanbel" "${BINDIR}/zanbel-tool"
    "${DATADIR}/quiz/quiz_a.tsv" "${DATADIR}/TitleName.tsv"
    "share/applications/${APP_ID}.desktop" "share/metainfo/${APP_ID}.metainfo.xml"
    "share/icons/hicolor/48x48/apps/${APP_ID}.png" "share/icons/hicolor/512x512/apps/${APP_ID}.png"
    "share/icons/hicolor/scalable/apps/${APP_ID}.svg"
    "share/man/man6/zanbel.6.gz" "share/man/man6/zanbel-tool.6.gz"
    "share/doc/quiz-zanbel/copyright" "share/doc/quiz-zanbel/changelog.gz")
foreach(f ${expected})
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()
# The icon pictures are build-time output, not game data.
if(EXISTS "${prefix}/${DATADIR}/AppIcon")
  message(FATAL_ERROR "the app icon's pictures went into the game's data")
endif()

execute_process(COMMAND "${prefix}/${BINDIR}/zanbel-tool" check-assets
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "check-assets: ok: .* in ${prefix}/${DATADIR}\n")
  message(FATAL_ERROR "zanbel-tool check-assets did not check the moved install's assets (${rc}):\n${out}${err}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -DZANBEL=${prefix}/${BINDIR}/zanbel -DTOOL=${prefix}/${BINDIR}/zanbel-tool
                        -DSCRIPT=${SOURCE}/tests/e2e/smoke.zs -DWORK=${WORK}/smoke -P ${SOURCE}/tests/e2e/RunScript.cmake
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the moved install's smoke run failed:\n${out}${err}")
endif()
