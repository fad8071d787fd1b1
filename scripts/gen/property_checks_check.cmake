# The committed table of the per-property CSS switch is what scripts/gen/cssPropertyChecks.mjs
# writes from data/css/property-checks.txt, byte for byte; likewise the keyword validators of
# scripts/gen/cssKeywordValidators.mjs from data/css/keyword-validators.txt.
# Included from tests/CMakeLists.txt, it registers the test; the test runs this file as a script.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(VANTREL_NODE NAMES node nodejs DOC "Node.js, for the checks of the generated tables")
  add_test(NAME css.property_checks_generated
      COMMAND ${CMAKE_COMMAND} -DNODE=${VANTREL_NODE} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
              -DSCRATCH=${CMAKE_BINARY_DIR}/property-checks-check -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

if(NOT NODE)
  message(FATAL_ERROR "node was not found when the build was configured: run scripts/setup.sh")
endif()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(
    COMMAND ${NODE} ${SOURCE_DIR}/scripts/gen/cssPropertyChecks.mjs --out ${SCRATCH}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cssPropertyChecks.mjs failed (${status})")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/PropertyCheckTable.cpp
            ${SOURCE_DIR}/src/css/generated/PropertyCheckTable.cpp
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "src/css/generated/PropertyCheckTable.cpp differs from data/css/property-checks.txt: "
                      "run node scripts/gen/cssPropertyChecks.mjs and commit the result")
endif()

# Row data the generator must refuse, each the committed file with one fault: a row of no such
# property, no such check, a wrong number of arguments, a property listed twice, an unknown
# condition, a property in a row and the default list, and an id left out (the row of clear).
file(READ ${SOURCE_DIR}/data/css/property-checks.txt committed)
set(fault0 "${committed}\nno-such-property: T(a | 0 | 1)\n")
set(fault1 "${committed}\ncaption-side: frobnicate(1)\n")
set(fault2 "${committed}\nzoom: supportNote(1)\n")
set(fault3 "${committed}\nclear: -\n")
set(fault4 "${committed}\nzoom: [value] T(a | 0 | 1)\n")
set(fault5 "${committed}\ndefault = clear\n")
string(REGEX REPLACE "\nclear: [^\n]*" "" fault6 "${committed}")
if(fault6 STREQUAL committed)
  message(FATAL_ERROR "the committed rows have no row of clear to leave out")
endif()
foreach(index RANGE 6)
  file(WRITE ${SCRATCH}/fault${index}.txt "${fault${index}}")
  execute_process(
      COMMAND ${NODE} ${SOURCE_DIR}/scripts/gen/cssPropertyChecks.mjs --out ${SCRATCH}/fault-out
              --data ${SCRATCH}/fault${index}.txt
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE refusal)
  if(status EQUAL 0)
    message(FATAL_ERROR "cssPropertyChecks.mjs accepted faulty rows (case ${index})")
  endif()
endforeach()
# The last refusal names the id left out.
if(NOT refusal MATCHES "no row and not in the default list: clear\n")
  message(FATAL_ERROR "cssPropertyChecks.mjs did not name the row left out: ${refusal}")
endif()

execute_process(
    COMMAND ${NODE} ${SOURCE_DIR}/scripts/gen/cssKeywordValidators.mjs --out ${SCRATCH}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cssKeywordValidators.mjs failed (${status})")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/KeywordValidatorTable.cpp
            ${SOURCE_DIR}/src/css/generated/KeywordValidatorTable.cpp
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "src/css/generated/KeywordValidatorTable.cpp differs from data/css/keyword-validators.txt: "
                      "run node scripts/gen/cssKeywordValidators.mjs and commit the result")
endif()
# Rows it must refuse: no such property, a name listed twice, no such test, a type mask that is no
# number.
file(READ ${SOURCE_DIR}/data/css/keyword-validators.txt keywordRows)
set(keywordFault0 "${keywordRows}\nno-such-property: current a b\n")
set(keywordFault1 "${keywordRows}\nbox-sizing: current a b\n")
set(keywordFault2 "${keywordRows}\nzoom: frobnicate a b\n")
set(keywordFault3 "${keywordRows}\nzoom: current a | length\n")
foreach(index RANGE 3)
  file(WRITE ${SCRATCH}/keywordFault${index}.txt "${keywordFault${index}}")
  execute_process(
      COMMAND ${NODE} ${SOURCE_DIR}/scripts/gen/cssKeywordValidators.mjs --out ${SCRATCH}/fault-out
              --data ${SCRATCH}/keywordFault${index}.txt
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    message(FATAL_ERROR "cssKeywordValidators.mjs accepted faulty rows (case ${index})")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
