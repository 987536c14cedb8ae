# Cuts INPUT short into DAMAGED, checks it with TOOL and expects exit code 2 with the
# warning of what could not be read, and the listing of what could.
file(READ ${INPUT} content LIMIT 1500)
file(WRITE ${DAMAGED} "${content}")
execute_process(COMMAND ${TOOL} check ${DAMAGED} RESULT_VARIABLE result OUTPUT_VARIABLE listing ERROR_VARIABLE warning)
if(NOT result EQUAL 2)
  message(FATAL_ERROR "check exited with ${result}, not 2:\n${listing}${warning}")
endif()
if(NOT warning MATCHES "^itinerix-tool: .* of [0-9]+ places, .* could not be read; .*saving over the file will drop them")
  message(FATAL_ERROR "unexpected warning: ${warning}")
endif()
if(NOT listing MATCHES "sheets: [0-9]+\n  places: [0-9]+")
  message(FATAL_ERROR "no listing: ${listing}")
endif()
