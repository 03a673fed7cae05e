# Configures the scratch project for one case and checks the outcome.
file(REMOVE_RECURSE "${WORK}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SCRATCH}" -B "${WORK}" -G "${GENERATOR}" -DCASE=${CASE}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
set(output "${out}${err}")
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
if(EXPECT STREQUAL "pass" AND NOT result EQUAL 0)
  message(FATAL_ERROR "Case ${CASE} should configure but failed:\n${output}")
endif()
if(EXPECT STREQUAL "fail")
  if(result EQUAL 0)
    message(FATAL_ERROR "Case ${CASE} should fail to configure but succeeded:\n${output}")
  endif()
  string(FIND "${flat}" "${PATTERN}" at)
  if(at LESS 0)
    message(FATAL_ERROR "Case ${CASE} failed without saying \"${PATTERN}\":\n${output}")
  endif()
endif()
file(REMOVE_RECURSE "${WORK}")
