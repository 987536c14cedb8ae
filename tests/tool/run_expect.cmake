# Runs COMMAND (its arguments joined by "@@") and expects its exit code CODE and MATCH somewhere in what it
# printed on either stream.
string(REPLACE "@@" ";" COMMAND "${COMMAND}")
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result STREQUAL CODE OR NOT output MATCHES "${MATCH}")
  message(FATAL_ERROR "exit ${result}, expected ${CODE}; expected \"${MATCH}\" in:\n${output}")
endif()
