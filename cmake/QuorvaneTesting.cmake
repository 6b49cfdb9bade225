# Test registration shared by every module.
#
# quorvane_add_test(NAME name SOURCES ... LIBS ...)
#   one GoogleTest or Qt Test executable, run once.
# quorvane_add_db_test(NAME name SOURCES ... LIBS ...)
#   one executable run twice: on an SQLite file and on the PostgreSQL test server
#   (QUORVANE_TEST_ENGINE tells the shared fixture which one).

set(QUORVANE_PG_TEST_DIR "${CMAKE_BINARY_DIR}/pgtest" CACHE PATH "Folder of the throwaway PostgreSQL test server")
set(QUORVANE_PG_TEST_PORT 54329 CACHE STRING "Port of the throwaway PostgreSQL test server")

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
endfunction()

# The web engine runs offscreen in tests only: no sandbox (tests run as root in CI) and no GPU.
set(_quorvane_test_env
  "QT_QPA_PLATFORM=offscreen"
  "QTWEBENGINE_DISABLE_SANDBOX=1"
  "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"
  "QUORVANE_PG_TEST_DIR=${QUORVANE_PG_TEST_DIR}"
  "QUORVANE_PG_TEST_PORT=${QUORVANE_PG_TEST_PORT}"
  "QUORVANE_DATASERVER=$<TARGET_FILE:quorvane-dataserver>")

function(quorvane_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  _quorvane_test_executable(${T_NAME} SOURCES ${T_SOURCES} LIBS ${T_LIBS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${_quorvane_test_env};${T_ENV}" TIMEOUT 600)
endfunction()

function(quorvane_add_db_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  _quorvane_test_executable(${T_NAME} SOURCES ${T_SOURCES} LIBS ${T_LIBS})
  add_test(NAME ${T_NAME}_sqlite COMMAND ${T_NAME})
  set_tests_properties(${T_NAME}_sqlite PROPERTIES
    ENVIRONMENT "${_quorvane_test_env};QUORVANE_TEST_ENGINE=sqlite;${T_ENV}" TIMEOUT 600)
  add_test(NAME ${T_NAME}_postgres COMMAND ${T_NAME})
  set_tests_properties(${T_NAME}_postgres PROPERTIES
    ENVIRONMENT "${_quorvane_test_env};QUORVANE_TEST_ENGINE=postgres;${T_ENV}"
    FIXTURES_REQUIRED pg_server TIMEOUT 600)
endfunction()

# Registers every <subject>_test.cpp of a module's tests folder as one executable linked to the
# module's library, named <module>_<subject>. Files named <subject>_db_test.cpp run on both
# engines.
function(quorvane_add_module_tests lib module dir)
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  foreach(src ${tests})
    get_filename_component(subject ${src} NAME_WE)
    set(name ${module}_${subject})
    if(name MATCHES "_db_test$")
      quorvane_add_db_test(NAME ${name} SOURCES ${src} LIBS ${lib})
    else()
      quorvane_add_test(NAME ${name} SOURCES ${src} LIBS ${lib})
    endif()
  endforeach()
endfunction()
