# Installs the build into a temporary root (DESTDIR) and runs the installed program from a folder
# without data: it must find its data under share/railroller/ and run ten headless frames. The
# desktop entry, the icons and the metainfo must be where a desktop looks for them.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -P install_tree_test.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/root ${WORK_DIR}/save ${WORK_DIR}/elsewhere)
set(ENV{DESTDIR} ${WORK_DIR}/root)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}): ${errors}")
endif()
set(usr ${WORK_DIR}/root/usr)
foreach(file bin/railroller share/railroller/Scenes/Start.prefab share/applications/railroller.desktop
             share/metainfo/org.railroller.railroller.metainfo.xml
             share/icons/hicolor/64x64/apps/railroller.png share/icons/hicolor/128x128/apps/railroller.png
             share/icons/hicolor/256x256/apps/railroller.png share/icons/hicolor/512x512/apps/railroller.png)
  if(NOT EXISTS ${usr}/${file})
    message(FATAL_ERROR "the install lacks /usr/${file}")
  endif()
endforeach()
if(EXISTS ${usr}/bin/data)
  message(FATAL_ERROR "the install put a data folder next to the binary; it belongs in share/railroller")
endif()
execute_process(COMMAND ${usr}/bin/railroller --headless --frames 10 --save-dir ${WORK_DIR}/save
                WORKING_DIRECTORY ${WORK_DIR}/elsewhere
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "headless run ended after 10 frames")
  message(FATAL_ERROR "the installed program did not run (${result}):\n${output}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "installed tree runs")
