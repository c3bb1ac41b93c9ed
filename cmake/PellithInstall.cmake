# Installing as a desktop program: the program folder under lib/pellith/ (the program, its
# library and its shipped data side by side, as in the build), bin/pellith pointing at it, the
# desktop entry and the icon in every size of the hicolor theme. The installed folder is not the
# user's to write, so the program keeps its data under $XDG_DATA_HOME/pellith/.

set(PELLITH_INSTALL_DIR lib/pellith)
# What is installed is what the target program builds: installing and packaging need no tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set_target_properties(Pellith tarvel PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS Pellith RUNTIME DESTINATION ${PELLITH_INSTALL_DIR})
install(TARGETS tarvel LIBRARY DESTINATION ${PELLITH_INSTALL_DIR})
install(DIRECTORY ${PELLITH_PROGRAM_DIR}/language ${PELLITH_PROGRAM_DIR}/skin DESTINATION ${PELLITH_INSTALL_DIR})
install(FILES ${PELLITH_PROGRAM_DIR}/data.dat DESTINATION ${PELLITH_INSTALL_DIR})

# A relative link, so the package can be installed anywhere; the program finds its folder
# through the link.
set(launcher ${CMAKE_BINARY_DIR}/install/pellith)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ../${PELLITH_INSTALL_DIR}/Pellith ${launcher} SYMBOLIC)
install(FILES ${launcher} DESTINATION bin)

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/pellith.desktop DESTINATION share/applications)
foreach(size IN LISTS PELLITH_ICON_SIZES)
  install(FILES ${PELLITH_ICON_DIR}/program-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME pellith.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/program.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME pellith.svg)

# cpack -G DEB in the build folder makes a Debian package of the same files.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellith)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client for telephone-recording boxes")
set(CPACK_PACKAGE_CONTACT "Pellith maintainers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-wqy-zenhei, xdg-utils, qt6-translations-l10n")
include(CPack)
