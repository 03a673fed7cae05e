# Settings every target of the project shares, and the two helpers that
# declare a folder's library and a folder's tests.

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)

option(ZUVERA_WERROR "Treat warnings as errors and turn on library assertions (test build)" OFF)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # ccache caches sources compiled with a precompiled header only when told
  # that the header's macros and __TIME__ may be trusted.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros "${CCACHE_PROGRAM}")
endif()

# lld links the many test executables several times faster than ld.bfd.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ZUVERA_HAS_LLD)
if(ZUVERA_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Precompiled headers: the Qt and standard headers nearly every source
# includes, parsed once. One header serves every library and one every test;
# each is built by a target of its own that defines only the macros all its
# users define alike (the compiler refuses a header built under a macro its
# user lacks or defines otherwise). Widget headers stay out of the libraries'
# header, since most libraries may not reach them: the drawing libraries have
# a third header of their own.
set(ZUVERA_CMAKE_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(ZUVERA_LIBRARY_PCH
  <algorithm> <functional> <map> <memory> <optional> <stdexcept> <vector>
  <QDate> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QRegularExpression> <QString>
  <QStringList> <QVariant>)
# The drawing libraries' header adds the widget headers most screens include.
set(ZUVERA_DRAWING_PCH
  ${ZUVERA_LIBRARY_PCH} <QApplication> <QHBoxLayout> <QLabel> <QLineEdit> <QPushButton>
  <QVBoxLayout> <QWidget>)
set(ZUVERA_TEST_PCH
  <gtest/gtest.h> <algorithm> <functional> <map> <memory> <optional> <vector>
  <QDate> <QDir> <QFile> <QList> <QRegularExpression> <QString> <QStringList> <QTemporaryDir>
  <QVariant> <QApplication> <QLabel> <QLineEdit> <QPushButton> <QWidget>)

# _zuvera_use_pch(<target> <pch target> <libs...> HEADERS <headers...>)
# Makes <target> reuse the header that <pch target> builds, declaring that
# target (compiled against <libs>) on first use.
function(_zuvera_use_pch target pch)
  cmake_parse_arguments(ARG "" "" "HEADERS" ${ARGN})
  if(NOT TARGET ${pch})
    add_library(${pch} OBJECT "${ZUVERA_CMAKE_DIR}/pch.cpp")
    target_link_libraries(${pch} PRIVATE zuvera_common ${ARG_UNPARSED_ARGUMENTS})
    target_precompile_headers(${pch} PRIVATE ${ARG_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

configure_file("${CMAKE_CURRENT_LIST_DIR}/zuvera_version.h.in"
               "${CMAKE_BINARY_DIR}/generated/zuvera_version.h" @ONLY)

add_library(zuvera_common INTERFACE)
target_compile_features(zuvera_common INTERFACE cxx_std_20)
target_include_directories(zuvera_common INTERFACE
  "${CMAKE_SOURCE_DIR}/src"
  "${CMAKE_BINARY_DIR}/generated")
target_compile_options(zuvera_common INTERFACE
  -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-qual)
target_compile_definitions(zuvera_common INTERFACE
  # Bytes never become text without a named encoding (Windows-1252 files and
  # database text would otherwise be read as UTF-8 without anyone noticing).
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_CAST_TO_ASCII
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_STRICT_ITERATORS)
if(ZUVERA_WERROR)
  target_compile_options(zuvera_common INTERFACE -Werror)
  target_compile_definitions(zuvera_common INTERFACE _GLIBCXX_ASSERTIONS QT_FORCE_ASSERTS)
endif()

# zuvera_library(<target> [DRAWS | FORMS] SOURCES <files...>
#                [PUBLIC_LIBS <libs...>] [PRIVATE_LIBS <libs...>])
# One static library per folder. Only a library declared DRAWS may list
# Qt6::Widgets (or Qt6::PrintSupport, which brings it), so that a core library
# can never include a widget header; listing it anyway fails the configure.
# FORMS declares a library of screens: it draws, and it registers its forms
# with ZUVERA_REGISTRA_FORM from static objects, so the program links it whole.
# A library that does not draw may not reach widget headers through another
# library either; that is checked once every library is declared.
set(ZUVERA_WIDGET_TARGETS Qt6::Widgets Qt6::PrintSupport)

function(zuvera_library target)
  cmake_parse_arguments(ARG "DRAWS;FORMS" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(ARG_FORMS)
    set(ARG_DRAWS TRUE)
  endif()
  if(NOT ARG_DRAWS)
    foreach(lib IN LISTS ARG_PUBLIC_LIBS ARG_PRIVATE_LIBS)
      if(lib IN_LIST ZUVERA_WIDGET_TARGETS)
        message(FATAL_ERROR
          "Library ${target} lists ${lib} but is not declared as drawing. "
          "Move its widget code to a forms/ library beside it, or declare it "
          "with zuvera_library(${target} DRAWS ...).")
      endif()
    endforeach()
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC zuvera_common ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  # A drawing library that links the widgets itself defines the macros the
  # drawing header is built under; any other keeps the libraries' header.
  set(widgets FALSE)
  foreach(lib IN LISTS ARG_PUBLIC_LIBS ARG_PRIVATE_LIBS)
    if(lib IN_LIST ZUVERA_WIDGET_TARGETS)
      set(widgets TRUE)
    endif()
  endforeach()
  if(ARG_DRAWS AND widgets)
    _zuvera_use_pch(${target} zuvera_drawing_pch Qt6::Widgets HEADERS ${ZUVERA_DRAWING_PCH})
  else()
    _zuvera_use_pch(${target} zuvera_library_pch Qt6::Core HEADERS ${ZUVERA_LIBRARY_PCH})
  endif()
  set_target_properties(${target} PROPERTIES ZUVERA_DRAWS "${ARG_DRAWS}")
  set_property(GLOBAL APPEND PROPERTY ZUVERA_LIBRARIES ${target})
  if(ARG_FORMS)
    set_property(GLOBAL APPEND PROPERTY ZUVERA_FORM_LIBRARIES ${target})
  endif()
  _zuvera_defer_drawing_check()
endfunction()

# The libraries whose headers a target's users compile against, followed
# through the public (not link-only) dependencies of every library reached.
function(_zuvera_usage_closure target out)
  set(seen)
  set(pending ${target})
  list(LENGTH pending left)
  while(left GREATER 0)
    list(POP_FRONT pending current)
    list(LENGTH pending left)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
    endif()
    get_target_property(libs ${current} INTERFACE_LINK_LIBRARIES)
    if(current STREQUAL target)
      get_target_property(libs ${current} LINK_LIBRARIES)
    endif()
    if(NOT libs)
      set(libs)
    endif()
    foreach(lib IN LISTS libs)
      # Skip private dependencies of static libraries and other conditions.
      if(NOT lib MATCHES "^\\$<" AND NOT lib MATCHES "^::@")
        list(APPEND pending ${lib})
      endif()
    endforeach()
    list(LENGTH pending left)
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_zuvera_check_drawing)
  get_property(libraries GLOBAL PROPERTY ZUVERA_LIBRARIES)
  foreach(target IN LISTS libraries)
    get_target_property(draws ${target} ZUVERA_DRAWS)
    if(draws)
      continue()
    endif()
    _zuvera_usage_closure(${target} reached)
    foreach(lib IN LISTS reached)
      if(lib IN_LIST ZUVERA_WIDGET_TARGETS)
        message(FATAL_ERROR
          "Library ${target} is not declared as drawing but reaches ${lib} "
          "through the libraries it links. Link that library privately or move "
          "the code that needs it to a forms/ library.")
      endif()
    endforeach()
  endforeach()
endfunction()

# The check runs once, after the whole project is configured, so that a
# library may name one declared later.
function(_zuvera_defer_drawing_check)
  get_property(deferred GLOBAL PROPERTY ZUVERA_DRAWING_CHECK_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY ZUVERA_DRAWING_CHECK_DEFERRED TRUE)
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _zuvera_check_drawing)
  endif()
endfunction()

# zuvera_add_folders(<folders...>)
# Adds each folder's CMakeLists.txt, in the order given. The lists are
# explicit: a folder named here that does not exist fails the configure
# instead of being skipped.
function(zuvera_add_folders)
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt")
      message(FATAL_ERROR
        "Folder ${folder} is listed in ${CMAKE_CURRENT_LIST_FILE} but "
        "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt does not exist.")
    endif()
    add_subdirectory(${folder})
  endforeach()
endfunction()

# zuvera_test(<target> SOURCES <files...> LIBS <libs...> [LABELS <labels...>])
# A GoogleTest executable whose cases CTest discovers one by one. The
# environment is pinned here so that a developer's run and CI's are the same.
set(ZUVERA_TEST_ENVIRONMENT "LC_ALL=C" "LANG=C" "TZ=UTC" "QT_QPA_PLATFORM=offscreen" "ZUVERA_UNDER_CTEST=1")

function(zuvera_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE zuvera_common zuvera_testsupport ${ARG_LIBS}
                        GTest::gmock GTest::gtest)
  _zuvera_use_pch(${target} zuvera_test_pch Qt6::Widgets GTest::gtest HEADERS ${ZUVERA_TEST_PCH})
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 30
    TEST_LIST ${target}_TESTS
    PROPERTIES TIMEOUT 120)
  # gtest_discover_tests passes PROPERTIES on as name/value pairs and breaks
  # list values apart, so the environment and labels are set by a script of
  # our own that CTest runs after the discovered tests are defined.
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake")
  file(WRITE "${script}"
    "foreach(t IN LISTS ${target}_TESTS)\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES\n"
    "    ENVIRONMENT \"${ZUVERA_TEST_ENVIRONMENT}\" LABELS \"${labels}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
