# Shared build rules: warnings, sanitizers, the program folder, module and test helpers.

if(PELLITH_ASAN AND PELLITH_TSAN)
  message(FATAL_ERROR "PELLITH_ASAN and PELLITH_TSAN cannot be combined")
endif()

add_compile_options(-Wall -Wextra)
if(PELLITH_ASAN)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(PELLITH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PELLITH_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14)")
  endif()
  # Every library the targets link is instrumented; only the targets themselves get the
  # fuzzer's main (pellith_fuzzer).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(PELLITH_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# The runnable program folder: program, library and shipped data side by side.
set(PELLITH_PROGRAM_DIR ${CMAKE_BINARY_DIR}/Pellith)
set(PELLITH_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests-bin)
set(PELLITH_SCRATCH_RUNNER ${CMAKE_SOURCE_DIR}/tests/support/with-scratch-data-root)
file(MAKE_DIRECTORY ${PELLITH_PROGRAM_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PELLITH_PROGRAM_DIR})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PELLITH_PROGRAM_DIR})
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_BUILD_RPATH "$ORIGIN;${PELLITH_PROGRAM_DIR}")

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# pellith_module(<name> [STATIC|SHARED] DEPS <targets...>)
# A folder is a module: every .cpp in it (not in sub-folders that are modules of their own) is built.
function(pellith_module name)
  cmake_parse_arguments(M "SHARED" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  foreach(ex IN LISTS M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
    return()
  elseif(M_SHARED)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# pellith_test(<name> SOURCES <files...> DEPS <targets...> [LABELS <labels...>])
# Test binaries live outside the program folder; every test runs with its own data root.
function(pellith_test name)
  cmake_parse_arguments(T "" "" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  # The listing at build time and every test run get a scratch data root of their own.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PELLITH_TEST_BIN_DIR}
    CROSSCOMPILING_EMULATOR ${PELLITH_SCRATCH_RUNNER})
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${name}.")
  # Lists given through PROPERTIES above reach ctest split into words (only the first label
  # survives), so labels and environment are set after discovery, by a script of our own.
  set(props_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
  file(WRITE ${props_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
    "    LABELS [==[${T_LABELS}]==] ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen;${T_ENV}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props_file})
endfunction()
