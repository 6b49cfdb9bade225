# How the project is compiled and linked, for speed: a fast linker, small debug data, and
# precompiled headers shared by every target.

# ---- Linker: mold, else lld, else the compiler's own ----
# QUORVANE_LINKER names one outright ("default" keeps the compiler's own); a -fuse-ld= given in
# the linker flags wins over both.
set(QUORVANE_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld, else default), mold, lld or default")
if(NOT "${CMAKE_EXE_LINKER_FLAGS}" MATCHES "-fuse-ld=")
  include(CheckLinkerFlag)
  if(QUORVANE_LINKER STREQUAL "auto")
    set(_quorvane_linkers mold lld)
  elseif(QUORVANE_LINKER STREQUAL "default")
    set(_quorvane_linkers)
  else()
    set(_quorvane_linkers ${QUORVANE_LINKER})
  endif()
  set(_quorvane_linker_used "the compiler's default")
  foreach(linker ${_quorvane_linkers})
    check_linker_flag(CXX "-fuse-ld=${linker}" QUORVANE_HAVE_LINKER_${linker})
    if(QUORVANE_HAVE_LINKER_${linker})
      add_link_options(-fuse-ld=${linker})
      set(_quorvane_linker_used ${linker})
      break()
    endif()
  endforeach()
  if(NOT QUORVANE_LINKER MATCHES "^(auto|default)$" AND NOT QUORVANE_HAVE_LINKER_${QUORVANE_LINKER})
    message(WARNING "The linker ${QUORVANE_LINKER} cannot be used here: linking with the compiler's default")
  endif()
  message(STATUS "Linking with ${_quorvane_linker_used}")
endif()

# ---- Debug data ----
# RelWithDebInfo keeps its debug data in .dwo files beside the objects: the linker
# neither reads nor copies it, and the static libraries and test programs stay small.
option(QUORVANE_SPLIT_DWARF "Keep debug data in .dwo files beside the objects" ON)
if(QUORVANE_SPLIT_DWARF AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-gsplit-dwarf>)
endif()

# ---- Precompiled headers ----
# GCC takes a precompiled header only when it was made with the same position-independence
# setting: executables compile as position-independent code like the libraries (which Qt asks
# for), so that one header serves both. They still link as position-independent executables.
set(CMAKE_CXX_COMPILE_OPTIONS_PIE ${CMAKE_CXX_COMPILE_OPTIONS_PIC})
# The compiler cache can then store objects that use a precompiled header.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  add_compile_options(-fpch-preprocess)
endif()

# The Qt and standard headers that nearly every file includes.
set(QUORVANE_PCH_HEADERS
  <QString> <QStringList> <QList> <QHash> <QVariant> <QDate> <QDateTime> <QFile> <QDir>
  <QFileInfo> <QRegularExpression>
  <QApplication> <QWidget> <QLabel> <QLineEdit> <QPushButton> <QComboBox> <QCheckBox>
  <QTableView> <QHeaderView>
  <algorithm> <array> <functional> <map> <memory> <optional> <stdexcept> <string> <vector>)

# Two owners build them once each; every other target reuses one of them (REUSE_FROM). A
# reusing target must define at least the owner's macros, with the same values, so the product
# owner takes only what every window library has (Qt Widgets), and the test owner adds
# GoogleTest. Qt Test stays out: it defines its test folders per target, which no two targets
# share. Libraries without widgets (the value routines, the data road, the data service)
# compile without one: the widget headers stay out of their reach.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/quorvane_pch.cpp CONTENT "// Owner of a precompiled header.\n")
add_library(quorvane_pch OBJECT ${CMAKE_BINARY_DIR}/quorvane_pch.cpp)
target_link_libraries(quorvane_pch PRIVATE Qt6::Widgets)
target_precompile_headers(quorvane_pch PRIVATE ${QUORVANE_PCH_HEADERS})

if(BUILD_TESTING)
  add_library(quorvane_test_pch OBJECT ${CMAKE_BINARY_DIR}/quorvane_pch.cpp)
  target_link_libraries(quorvane_test_pch PRIVATE Qt6::Widgets GTest::gtest)
  target_precompile_headers(quorvane_test_pch PRIVATE ${QUORVANE_PCH_HEADERS} <gtest/gtest.h>)
endif()

# quorvane_use_pch(target [TEST]): the target reuses the product (or test) precompiled header.
function(quorvane_use_pch target)
  cmake_parse_arguments(P "TEST" "" "" ${ARGN})
  if(P_TEST)
    target_precompile_headers(${target} REUSE_FROM quorvane_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM quorvane_pch)
  endif()
endfunction()
