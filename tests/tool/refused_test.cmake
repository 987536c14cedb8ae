# Copies INPUT, a file that is no travel, to COPY; expects check and resave over itself to
# exit with 1 saying REASON, and the copy to stay byte for byte what it was.
configure_file(${INPUT} ${COPY} COPYONLY)
foreach(command "check;${COPY}" "resave;${COPY};${COPY}")
  execute_process(COMMAND ${TOOL} ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 1 OR NOT output MATCHES "cannot open .*: ${REASON}")
    message(FATAL_ERROR "${command}: exit ${result}, expected 1 and \"${REASON}\":\n${output}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${INPUT} ${COPY} RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${COPY} was changed")
endif()
