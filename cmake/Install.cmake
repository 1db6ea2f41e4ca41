# `cmake --install` lays the program out as a Debian program is laid out: the binary in bin/, the
# shipped data in share/railroller/ (where the program looks when there is no data/ next to it),
# the desktop entry, the hicolor icons and the AppStream metainfo. CPack packs the same tree as a
# .deb whose dependencies are the shared libraries the binary links (dpkg-shlibdeps) and the font.
include(GNUInstallDirs)

# app/CMakeLists.txt tells the program the same folder, relative to its own.
set(RR_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/railroller)

install(TARGETS railroller RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${RR_INSTALL_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/railroller.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
configure_file(${PROJECT_SOURCE_DIR}/packaging/railroller.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/org.railroller.railroller.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/org.railroller.railroller.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME railroller)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "railroller")
set(CPACK_PACKAGE_CONTACT "railroller developers <railroller@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D ball rolling game")
set(CPACK_PACKAGE_DESCRIPTION "casual 3D ball rolling game
The player steers a heavy ball by dragging; it rolls on rails, floors and
pipes, collects coins, keys and spare balls, and wins a level by landing on
the next level's start gate.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found by name at run time, so no library dependency brings them: the CJK font of "Fonts/SIMHEI",
# the GL drivers and the OpenGL dispatch that SDL loads.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1, libgl1-mesa-dri")
include(CPack)
