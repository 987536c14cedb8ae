# The tool where it was built reads the reference lists as an installed one does: a copy of
# the travel in a folder without data.ini still gets its units and place types.
file(REMOVE_RECURSE ${WORK})
file(COPY ${INPUT} DESTINATION ${WORK})
get_filename_component(name ${INPUT} NAME)
execute_process(COMMAND ${TOOL} html ${WORK}/${name} --out ${WORK}/journal RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "html: exit ${result}: ${errors}")
endif()
file(READ ${WORK}/journal/index.html page)
# The journal joins a number to its unit with a no-break space.
string(ASCII 194 160 nbsp)
if(NOT page MATCHES "«Москва-Сергиев Посад» · 72${nbsp}км ·" OR NOT page MATCHES "\"meta\">Монастырь · Обязательно посетить ·")
  message(FATAL_ERROR "the journal lacks the names of data.ini:\n${page}")
endif()
