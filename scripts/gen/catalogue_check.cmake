# The committed message catalogue tables are what scripts/gen/catalogueTables.mjs writes from
# data/messages/, byte for byte.
# Included from tests/CMakeLists.txt, it registers the test; the test runs this file as a script.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  find_program(VANTREL_NODE NAMES node nodejs DOC "Node.js, for the check of the generated catalogue tables")
  add_test(NAME messages.catalogue_generated
      COMMAND ${CMAKE_COMMAND} -DNODE=${VANTREL_NODE} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
              -DSCRATCH=${CMAKE_BINARY_DIR}/catalogue-check -P ${CMAKE_CURRENT_LIST_FILE})
  return()
endif()

if(NOT NODE)
  message(FATAL_ERROR "node was not found when the build was configured: run scripts/setup.sh")
endif()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(
    COMMAND ${NODE} ${SOURCE_DIR}/scripts/gen/catalogueTables.mjs --out ${SCRATCH}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "catalogueTables.mjs failed (${status})")
endif()

set(committed_dir ${SOURCE_DIR}/src/messages/generated)
file(GLOB written RELATIVE ${SCRATCH} ${SCRATCH}/*)
file(GLOB committed RELATIVE ${committed_dir} ${committed_dir}/*)
list(SORT written)
list(SORT committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "src/messages/generated/ holds ${committed}; the generator writes ${written}")
endif()

set(stale "")
foreach(name IN LISTS written)
  execute_process(
      COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${committed_dir}/${name}
      RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale ${name})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "src/messages/generated/ differs from data/messages/ in ${stale}: "
                      "run scripts/gen/generate.sh (or node scripts/gen/catalogueTables.mjs) and commit the result")
endif()
file(REMOVE_RECURSE ${SCRATCH})
