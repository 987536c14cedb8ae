# Runs lintian on the Debian package in WORK: any error or warning fails, and what lintian
# says is shown either way.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(STATUS "lintian is not installed: the package is not checked (scripts/install-deps.sh installs it)")
  return()
endif()
file(GLOB deb ${WORK}/itinerix_*.deb)
list(LENGTH deb found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "expected one package in ${WORK}, found: ${deb}")
endif()
execute_process(COMMAND ${LINTIAN} --fail-on error,warning ${deb}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message(STATUS "lintian ${deb}:\n${output}${errors}")
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian found faults (exit ${result})")
endif()
