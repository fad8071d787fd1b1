# Runs the HTML harness with VANTREL_FUZZ_SPELLING twice: the first run leaves the spelling forms
# index in the kept folder (the harness's own settings folder goes at exit), the second reads it
# instead of making it again.
#   cmake -DREPLAY=... -DINPUT=... -DKEPT=... -P KeptSpellingIndex.cmake
file(REMOVE_RECURSE "${KEPT}")
set(ENV{VANTREL_FUZZ_SPELLING} "${KEPT}")
execute_process(COMMAND "${REPLAY}" doc_html "${INPUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the harness failed: ${rc}")
endif()
file(GLOB kept "${KEPT}/*.forms")
list(LENGTH kept count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one forms index in ${KEPT}, found: ${kept}")
endif()
# An old stamp shows whether the second run replaced the file.
execute_process(COMMAND touch -d @1000000000 "${kept}")
execute_process(COMMAND "${REPLAY}" doc_html "${INPUT}" RESULT_VARIABLE rc)
file(TIMESTAMP "${kept}" stamp "%s" UTC)
if(NOT rc EQUAL 0 OR NOT stamp STREQUAL "1000000000")
  message(FATAL_ERROR "the second run made the index again (${rc}, ${stamp})")
endif()
