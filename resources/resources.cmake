# Builds the files of this folder into the core library under ":/quorvane/", from where the
# program lays out in its program folder whatever is missing there (LayOutProgramFolder).
# Included by core/values/CMakeLists.txt after the quorvane_core_values target:
#   include(${CMAKE_SOURCE_DIR}/resources/resources.cmake)
file(GLOB_RECURSE QUORVANE_RESOURCE_FILES CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/*)
list(FILTER QUORVANE_RESOURCE_FILES EXCLUDE REGEX "(^|/)(resources\\.cmake|README\\.md)$")
set(_quorvane_resource_paths)
foreach(f ${QUORVANE_RESOURCE_FILES})
  list(APPEND _quorvane_resource_paths ${CMAKE_CURRENT_LIST_DIR}/${f})
endforeach()
# The target form links the resources into every program that links the static library, so no
# initialisation call is needed.
qt_add_resources(quorvane_core_values quorvane_resources
  PREFIX /quorvane
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${_quorvane_resource_paths})
