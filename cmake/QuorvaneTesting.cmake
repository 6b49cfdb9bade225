# Test registration shared by every module.
#
# quorvane_add_module_tests(lib module dir ...)
#   one test program per module, holding every *_test.cpp of its tests folders, and one CTest
#   entry per file.
# quorvane_add_test(NAME name PROGRAM program FILE file.cpp)
#   runs the tests of one file of a test program once.
# quorvane_add_db_test(NAME name PROGRAM program FILE file.cpp)
#   runs them twice: on an SQLite file and on the PostgreSQL test server
#   (QUORVANE_TEST_ENGINE tells the shared fixture which one).

set(QUORVANE_PG_TEST_DIR "${CMAKE_BINARY_DIR}/pgtest" CACHE PATH "Folder of the throwaway PostgreSQL test server")
# Below the range the system takes outgoing ports from, so that no connection of another test
# can hold it when the server starts.
set(QUORVANE_PG_TEST_PORT 29329 CACHE STRING "Port of the throwaway PostgreSQL test server")

if(BUILD_TESTING)
  add_test(NAME pg_server_start
    COMMAND ${CMAKE_SOURCE_DIR}/tools/pg-test-server start ${QUORVANE_PG_TEST_DIR} ${QUORVANE_PG_TEST_PORT})
  set_tests_properties(pg_server_start PROPERTIES FIXTURES_SETUP pg_server)
  add_test(NAME pg_server_stop
    COMMAND ${CMAKE_SOURCE_DIR}/tools/pg-test-server stop ${QUORVANE_PG_TEST_DIR} ${QUORVANE_PG_TEST_PORT})
  set_tests_properties(pg_server_stop PROPERTIES FIXTURES_CLEANUP pg_server)
endif()

function(_quorvane_test_executable name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} quorvane_testmain quorvane_testing GTest::gtest Qt6::Test)
  target_compile_definitions(${name} PRIVATE QUORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  quorvane_use_pch(${name} TEST)
endfunction()

# The web engine runs offscreen in tests only: no sandbox (tests run as root in CI) and no GPU.
set(_quorvane_test_env
  "QT_QPA_PLATFORM=offscreen"
  "QTWEBENGINE_DISABLE_SANDBOX=1"
  "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"
  "QUORVANE_PG_TEST_DIR=${QUORVANE_PG_TEST_DIR}"
  "QUORVANE_PG_TEST_PORT=${QUORVANE_PG_TEST_PORT}"
  "QUORVANE_DATASERVER=$<TARGET_FILE:quorvane-dataserver>")

# One CTest entry per test file of a program: --quorvane_test_file keeps only the tests written
# in that file (see core/testing/test_main.cpp).
function(quorvane_add_test)
  cmake_parse_arguments(T "" "NAME;PROGRAM;FILE" "ENV" ${ARGN})
  add_test(NAME ${T_NAME} COMMAND ${T_PROGRAM} --quorvane_test_file=${T_FILE})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${_quorvane_test_env};${T_ENV}" TIMEOUT 600)
endfunction()

# A database test file runs twice: on an SQLite file and on the PostgreSQL test server.
function(quorvane_add_db_test)
  cmake_parse_arguments(T "" "NAME;PROGRAM;FILE" "ENV" ${ARGN})
  add_test(NAME ${T_NAME}_sqlite COMMAND ${T_PROGRAM} --quorvane_test_file=${T_FILE})
  set_tests_properties(${T_NAME}_sqlite PROPERTIES
    ENVIRONMENT "${_quorvane_test_env};QUORVANE_TEST_ENGINE=sqlite;${T_ENV}" TIMEOUT 600)
  add_test(NAME ${T_NAME}_postgres COMMAND ${T_PROGRAM} --quorvane_test_file=${T_FILE})
  set_tests_properties(${T_NAME}_postgres PROPERTIES
    ENVIRONMENT "${_quorvane_test_env};QUORVANE_TEST_ENGINE=postgres;${T_ENV}"
    FIXTURES_REQUIRED pg_server TIMEOUT 600)
endfunction()

# Links every <subject>_test.cpp of a module's tests folders (its own and its sub-folders') into
# one program, <module>_tests, linked to the module's library: linking Qt, the web engine and the
# project's libraries once per module rather than once per file. Each file is still its own CTest
# entry, <module>_<subject>, whichever folder holds it; a <subject>_db_test.cpp runs on both
# engines. A new file is picked up at the next build without touching a CMake file. Two files of
# one name are refused: the entry picks its file by name (--quorvane_test_file).
function(quorvane_add_module_tests lib module dir)
  set(sources)
  set(seen)
  foreach(d ${dir} ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${d}/*_test.cpp)
    foreach(src ${found})
      get_filename_component(file ${src} NAME)
      if(file IN_LIST seen)
        message(FATAL_ERROR "quorvane_add_module_tests(${module}): two test files named ${file}")
      endif()
      list(APPEND seen ${file})
      list(APPEND sources ${src})
    endforeach()
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(program ${module}_tests)
  _quorvane_test_executable(${program} SOURCES ${sources} LIBS ${lib})
  foreach(src ${sources})
    get_filename_component(file ${src} NAME)
    get_filename_component(subject ${src} NAME_WE)
    set(name ${module}_${subject})
    if(name MATCHES "_db_test$")
      quorvane_add_db_test(NAME ${name} PROGRAM ${program} FILE ${file})
    else()
      quorvane_add_test(NAME ${name} PROGRAM ${program} FILE ${file})
    endif()
  endforeach()
endfunction()
