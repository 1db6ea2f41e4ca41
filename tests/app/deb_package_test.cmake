# Builds the .deb with CPack into a temporary folder and reads its control fields: the package
# declares the libraries the binary links and the font it finds by name, and holds the installed tree.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -DCPACK=... -P deb_package_test.cmake
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB -B ${WORK_DIR} --config ${BUILD_DIR}/CPackConfig.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB deb ${WORK_DIR}/railroller_*.deb)
if(NOT result EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack made no .deb (${result}):\n${output}")
endif()
execute_process(COMMAND dpkg-deb -f ${deb} Package Depends Section OUTPUT_VARIABLE fields RESULT_VARIABLE result)
foreach(expected "Package: railroller" "Section: games" "fonts-wqy-microhei" "libsdl2-2.0-0" "libbullet"
                 "libsqlite3-0" "libcurl4" "libssl3")
  string(FIND "${fields}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the .deb's control lacks '${expected}':\n${fields}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -c ${deb} OUTPUT_VARIABLE listing)
foreach(expected "./usr/bin/railroller" "./usr/share/railroller/Scenes/Start.prefab"
                 "./usr/share/applications/railroller.desktop" "./usr/share/icons/hicolor/512x512/apps/railroller.png"
                 "./usr/share/metainfo/org.railroller.railroller.metainfo.xml")
  string(FIND "${listing}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the .deb lacks ${expected}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
