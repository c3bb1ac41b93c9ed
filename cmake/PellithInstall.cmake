# Installing as a desktop program: the program folder under lib/pellith/ (the program, its
# library, its shipped data and its help pages side by side, as in the build), bin/pellith
# pointing at it, the desktop entry, the icon in every size of the hicolor theme, the manual page
# and the package's documents. The install mark beside the program keeps each user's data under
# $XDG_DATA_HOME/pellith/, however writable the installed folder is.

set(PELLITH_INSTALL_DIR lib/pellith)
# What is installed is what the target program builds: installing and packaging need no tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# The library lies beside the program and is found there, wherever the folder was installed.
set_target_properties(Pellith tarvel PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS Pellith RUNTIME DESTINATION ${PELLITH_INSTALL_DIR})
install(TARGETS tarvel LIBRARY DESTINATION ${PELLITH_INSTALL_DIR})
install(DIRECTORY ${PELLITH_PROGRAM_DIR}/language ${PELLITH_PROGRAM_DIR}/skin DESTINATION ${PELLITH_INSTALL_DIR})
file(GLOB help_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/help/*.htm)
install(FILES ${PELLITH_PROGRAM_DIR}/data.dat ${help_pages} DESTINATION ${PELLITH_INSTALL_DIR})

set(staged ${CMAKE_BINARY_DIR}/install)
file(MAKE_DIRECTORY ${staged})
# The mark; its launcher (relative to the program folder, so the package can be unpacked
# anywhere) is what the session's autostart entry runs, as the desktop entry does.
file(RELATIVE_PATH launcher /prefix/${PELLITH_INSTALL_DIR} /prefix/bin/pellith)
file(CONFIGURE OUTPUT ${staged}/install.ini CONTENT
     "; Written by the install: this program folder is not the data root.\n[install]\nlauncher=${launcher}\n")
install(FILES ${staged}/install.ini DESTINATION ${PELLITH_INSTALL_DIR})

# A relative link, so the package can be installed anywhere; the program finds its folder
# through the link.
file(CREATE_LINK ../${PELLITH_INSTALL_DIR}/Pellith ${staged}/pellith SYMBOLIC)
install(FILES ${staged}/pellith DESTINATION bin)

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/pellith.desktop DESTINATION share/applications)
foreach(size IN LISTS PELLITH_ICON_SIZES)
  install(FILES ${PELLITH_ICON_DIR}/program-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME pellith.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/program.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME pellith.svg)

# The manual page and the changelog, compressed as Debian wants them (no name, no time stamp, so
# the same sources give the same bytes).
set(package_docs)
foreach(doc pellith.1 changelog)
  add_custom_command(OUTPUT ${staged}/${doc}.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/resources/package/${doc} > ${staged}/${doc}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/package/${doc} VERBATIM)
  list(APPEND package_docs ${staged}/${doc}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${package_docs})
add_dependencies(program package_docs)
install(FILES ${staged}/pellith.1.gz DESTINATION share/man/man1)
install(FILES ${staged}/changelog.gz ${CMAKE_SOURCE_DIR}/resources/package/copyright DESTINATION share/doc/pellith)

# cpack -G DEB in the build folder makes a Debian package of the same files.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellith)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client for telephone-recording boxes")
# Debian wants the lines of the long description no longer than 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Pellith shows the telephone-recording boxes of a local network and their\n"
  "lines as a live list, stores every call they report in a database of call\n"
  "records, pops up the caller of an incoming call with the caller's phone-book\n"
  "entry and plays a line live through the sound card.\n"
  "\n"
  "It keeps a phone book of contacts and groups, finds call records by date,\n"
  "number and line, exports and imports call records and contacts as\n"
  "spreadsheets, sits in the system tray and speaks Simplified Chinese, English,\n"
  "Traditional Chinese and Turkish.")
set(CPACK_PACKAGE_CONTACT "Pellith maintainers <maintainers@pellith.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_STRIP_FILES ON)
# What the program needs at run time beyond the libraries it links, one package a line.
set(PELLITH_DEB_DEPENDS
  libqt6svg6        # the icons are SVG
  fonts-wqy-zenhei  # Chinese texts
  xdg-utils         # opening spreadsheets and help pages
  qt6-translations-l10n  # Qt's own texts (buttons, file chooser) in the program's language
)
# The libraries' packages are found by dpkg-shlibdeps in a script of ours (PellithDebDepends):
# CPack's own scan would also add ldconfig calls for the private library folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
list(JOIN PELLITH_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PellithDebDepends.cmake)
set(CPACK_PELLITH_PRIVATE_DIR ${PELLITH_INSTALL_DIR})
include(CPack)
