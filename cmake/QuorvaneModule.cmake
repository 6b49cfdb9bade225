# One call per module: the module's library, its include root and its tests.
#
# quorvane_add_module(name
#   [DEPENDS module ...]     other modules of the project (core, admin, contacts, ...)
#   [LIBS target ...]        outside libraries (Qt6::Widgets, OpenSSL::Crypto, ...)
#   SOURCES file ...)        every file of the module, listed: the module's table of contents
#
# Builds the static library quorvane_<name>, with the source tree as its include root, so that
# headers are included by their path ("contacts/contacts_module.h"). A module may keep its files
# in sub-folders ("chart/gl_account_store.cpp" in SOURCES). Every tests/<subject>_test.cpp of the
# module's folder, and of each sub-folder that SOURCES names (<sub>/tests/), is linked into the
# module's one test program, <name>_tests, and runs as its own CTest entry, <name>_<subject>; a
# <subject>_db_test.cpp runs on both engines. Two test files of one name in a module are refused:
# a test entry picks its file by name.
function(quorvane_add_module name)
  cmake_parse_arguments(M "" "" "DEPENDS;LIBS;SOURCES" ${ARGN})
  if(NOT M_SOURCES)
    message(FATAL_ERROR "quorvane_add_module(${name}): no SOURCES")
  endif()
  set(target quorvane_${name})
  add_library(${target} STATIC ${M_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(dep ${M_DEPENDS})
    target_link_libraries(${target} PUBLIC quorvane_${dep})
  endforeach()
  if(M_LIBS)
    target_link_libraries(${target} PUBLIC ${M_LIBS})
  endif()
  # Window libraries share the precompiled header; a library that reaches no widget library
  # (only core_values, core_data or core_net) compiles without it.
  set(widgets FALSE)
  foreach(dep ${M_DEPENDS})
    if(NOT dep MATCHES "^core_(values|data|net)$")
      set(widgets TRUE)
    endif()
  endforeach()
  if(M_LIBS MATCHES "Qt6::(Widgets|WebEngineWidgets)")
    set(widgets TRUE)
  endif()
  if(widgets)
    quorvane_use_pch(${target})
  endif()
  if(BUILD_TESTING)
    set(test_dirs)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      list(APPEND test_dirs ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    endif()
    set(subs)
    foreach(src ${M_SOURCES})
      if(src MATCHES "^([^/]+)/")
        list(APPEND subs ${CMAKE_MATCH_1})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES subs)
    foreach(sub ${subs})
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/tests)
        list(APPEND test_dirs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/tests)
      endif()
    endforeach()
    if(test_dirs)
      quorvane_add_module_tests(${target} ${name} ${test_dirs})
    endif()
  endif()
endfunction()

# quorvane_add_plugin(name owner source library ...)
#   a plugin the program loads at run time (plugins/<name>.so beside it), built from one source
#   that links the given libraries; whatever links the owner library has it built too. A library
#   named only here loads after the first window is painted, when first needed.
function(quorvane_add_plugin name owner source)
  add_library(${name} MODULE ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${QUORVANE_PLUGIN_OUTPUT_DIR})
  add_dependencies(${owner} ${name})
endfunction()
