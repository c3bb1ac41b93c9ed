# Run by cpack once the files are staged: the packages of the libraries that the staged programs
# link go in front of the Depends line. Our own library lies in the private folder, which is
# searched as well, so it needs no package.
set(stage ${CPACK_TEMPORARY_DIRECTORY})
set(private_dir ${stage}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_PELLITH_PRIVATE_DIR})
file(GLOB_RECURSE staged_files LIST_DIRECTORIES false ${stage}/*)
set(elf_files)
foreach(f IN LISTS staged_files)
  if(NOT IS_SYMLINK ${f})
    file(READ ${f} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND elf_files ${f})
    endif()
  endif()
endforeach()
if(NOT elf_files)
  message(FATAL_ERROR "no programs staged in ${stage}")
endif()

# As CPack does it: dpkg-shlibdeps wants a debian/control in its working folder, and a DEBIAN
# folder at the root of the staged files to resolve $ORIGIN. Both go again before packing. Its
# warnings (no version in our library's name, the files not installed yet) say nothing new.
file(WRITE ${stage}/debian/control "")
file(MAKE_DIRECTORY ${stage}/DEBIAN)
execute_process(COMMAND dpkg-shlibdeps -l${private_dir} --ignore-missing-info -O ${elf_files}
  WORKING_DIRECTORY ${stage}
  RESULT_VARIABLE failed OUTPUT_VARIABLE found ERROR_VARIABLE problems OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE ${stage}/debian ${stage}/DEBIAN)
if(failed OR NOT found MATCHES "^shlibs:Depends=(.+)$")
  message(FATAL_ERROR "dpkg-shlibdeps (package dpkg-dev) did not find the libraries' packages: ${problems}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
