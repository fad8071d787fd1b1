# The committed table of the per-property CSS switch is what scripts/gen/cssPropertyChecks.mjs
# writes from data/css/property-checks.txt, byte for byte.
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

# Rows the generator must refuse: no such property, no such check, a wrong number of arguments,
# a property listed twice, an unknown condition.
set(fault0 [=[no-such-property: T(a | 0 | 1)]=])
set(fault1 [=[caption-side: frobnicate(1)]=])
set(fault2 [=[caption-side: supportNote(1)]=])
set(fault3 [=[caption-side: -
caption-side: -]=])
set(fault4 [=[caption-side: [value] T(a | 0 | 1)]=])
foreach(index RANGE 4)
  file(WRITE ${SCRATCH}/fault${index}.txt "${fault${index}}\n")
  execute_process(
      COMMAND ${NODE} ${SOURCE_DIR}/scripts/gen/cssPropertyChecks.mjs --out ${SCRATCH}/fault-out
              --data ${SCRATCH}/fault${index}.txt
      RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    message(FATAL_ERROR "cssPropertyChecks.mjs accepted the faulty rows: ${fault${index}}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
