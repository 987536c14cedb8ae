# Builds the Debian package from the build folder, unpacks it into a root of its own and runs
# the unpacked tool on the unpacked sample travel.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND cpack -G DEB -B ${WORK} --config ${BUILD}/CPackConfig.cmake
                WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${output}")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${WORK}/itinerix_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${WORK}/*.deb)
  message(FATAL_ERROR "no ${deb}; made: ${made}")
endif()

execute_process(COMMAND dpkg-deb -f ${deb} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libqt6widgets6" OR NOT depends MATCHES "libc6")
  message(FATAL_ERROR "the dependencies were not computed: ${depends}")
endif()
# Nothing runs at installation: Debian's triggers refresh the menus and the file types.
execute_process(COMMAND dpkg-deb --ctrl-tarfile ${deb} COMMAND tar -t OUTPUT_VARIABLE control)
if(control MATCHES "inst|rm")
  message(FATAL_ERROR "maintainer scripts in the package: ${control}")
endif()

set(root ${WORK}/root)
execute_process(COMMAND dpkg-deb -x ${deb} ${root} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed")
endif()
foreach(installed bin/itinerix bin/itinerix-tool share/itinerix/data.ini share/itinerix/travel.xsd
        share/itinerix/lavra.png share/applications/io.github.itinerix.Itinerix.desktop
        share/mime/packages/io.github.itinerix.Itinerix.xml share/metainfo/io.github.itinerix.Itinerix.metainfo.xml
        share/icons/hicolor/256x256/apps/io.github.itinerix.Itinerix.png
        share/icons/hicolor/scalable/mimetypes/application-x-itinerix-travel.svg)
  if(NOT EXISTS ${root}/usr/${installed})
    message(FATAL_ERROR "not in the package: /usr/${installed}")
  endif()
endforeach()
execute_process(COMMAND ${root}/usr/bin/itinerix-tool check ${root}/usr/share/itinerix/default.trv
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output MATCHES "sheets: 2\n" OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the unpacked tool: ${result}\n${output}\n${errors}")
endif()
message(STATUS "${output}")
