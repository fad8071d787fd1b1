# The committed table of the per-property CSS switch is what scripts/gen/cssPropertyChecks.mjs
# writes from data/css/property-checks.txt, byte for byte; likewise the property ids of
# scripts/gen/cssPropertyIds.mjs from data/css/property-ids.txt and the keyword validators of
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

# Runs the generator SCRIPT on each faulty data file ${PREFIX}0 ... ${PREFIX}${LAST} (the caller's
# variables) and fails when it accepts one; what it said of case N is left in ${PREFIX}RefusalN.
function(expect_refusals script prefix last)
  foreach(index RANGE ${last})
    file(WRITE ${SCRATCH}/${prefix}${index}.txt "${${prefix}${index}}")
    execute_process(
        COMMAND ${NODE} ${SOURCE_DIR}/scripts/gen/${script} --out ${SCRATCH}/fault-out
                --data ${SCRATCH}/${prefix}${index}.txt
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE refusal)
    if(status EQUAL 0)
      message(FATAL_ERROR "${script} accepted faulty rows (${prefix}${index})")
    endif()
    set(${prefix}Refusal${index} "${refusal}" PARENT_SCOPE)
  endforeach()
endfunction()

execute_process(
    COMMAND ${NODE} ${SOURCE_DIR}/scripts/gen/cssPropertyIds.mjs --out ${SCRATCH}/ids
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cssPropertyIds.mjs failed (${status})")
endif()
foreach(name PropertyIdTable.inc PropertyIds.h)
  execute_process(
      COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/ids/${name}
              ${SOURCE_DIR}/src/css/syntax/generated/${name}
      RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "src/css/syntax/generated/${name} differs from data/css/property-ids.txt: "
                        "run node scripts/gen/cssPropertyIds.mjs and commit the result")
  endif()
endforeach()

# A new property's row: the count grows to take its id, its name is sorted into the table, and a
# name longer than any before raises the longest.
file(READ ${SOURCE_DIR}/data/css/property-ids.txt idRows)
string(REGEX MATCH "\n([0-9]+) +[^\n]*\n$" lastRow "${idRows}")
set(lastId ${CMAKE_MATCH_1})
math(EXPR nextId "${lastId} + 1")
math(EXPR count "${nextId} + 1")
set(newName "timeline-trigger-activation-range-start-x")
file(WRITE ${SCRATCH}/added.txt "${idRows}${nextId} ${newName}\n")
execute_process(
    COMMAND ${NODE} ${SOURCE_DIR}/scripts/gen/cssPropertyIds.mjs --out ${SCRATCH}/added --data ${SCRATCH}/added.txt
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cssPropertyIds.mjs refused a new property's row (${status})")
endif()
file(READ ${SCRATCH}/added/PropertyIds.h addedHeader)
file(READ ${SCRATCH}/added/PropertyIdTable.inc addedTable)
string(LENGTH "${newName}" newLength)
if(NOT addedHeader MATCHES "kPropertyIdCount = ${count};" OR NOT addedHeader MATCHES "kLongestName = ${newLength};")
  message(FATAL_ERROR "a new id did not give the count ${count} and the longest name ${newLength}:\n${addedHeader}")
endif()
if(NOT addedTable MATCHES "u\"timeline-trigger-activation-range-start\"\n    u\"${newName}\"\n    u\"timeline-trigger-active-range\"" OR
   NOT addedTable MATCHES "\n    {[0-9]+, ${newLength}, ${nextId}},\n")
  message(FATAL_ERROR "the new name is not in its place by name in the table")
endif()

# Id rows the generator must refuse: a gap, an id given twice, a name given twice, names the
# lookup cannot find (a capital, a digit first), a row without a name, a coded id without names.
string(REGEX REPLACE "\n500 [^\n]*" "" idFault0 "${idRows}")
if(idFault0 STREQUAL idRows)
  message(FATAL_ERROR "the committed ids have no row 500 to leave out")
endif()
set(idFault1 "${idRows}${lastId} extra-name\n")
set(idFault2 "${idRows}${nextId} zoom\n")
set(idFault3 "${idRows}${nextId} Text-box\n")
set(idFault4 "${idRows}${nextId} 3d-box\n")
set(idFault5 "${idRows}${nextId}\n")
set(idFault6 "${idRows}${nextId} kNoNames:\n")
expect_refusals(cssPropertyIds.mjs idFault 6)
if(NOT idFaultRefusal0 MATCHES "id 501 after 499")
  message(FATAL_ERROR "cssPropertyIds.mjs did not name the gap: ${idFaultRefusal0}")
endif()
if(NOT idFaultRefusal2 MATCHES "zoom is given twice")
  message(FATAL_ERROR "cssPropertyIds.mjs did not name the name given twice: ${idFaultRefusal2}")
endif()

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
expect_refusals(cssPropertyChecks.mjs fault 6)
# The last refusal names the id left out.
if(NOT faultRefusal6 MATCHES "no row and not in the default list: clear\n")
  message(FATAL_ERROR "cssPropertyChecks.mjs did not name the row left out: ${faultRefusal6}")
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
expect_refusals(cssKeywordValidators.mjs keywordFault 3)
file(REMOVE_RECURSE ${SCRATCH})
