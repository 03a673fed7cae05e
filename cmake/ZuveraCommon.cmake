# Settings every target of the project shares, and the two helpers that
# declare a folder's library and a folder's tests.

set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)

option(ZUVERA_WERROR "Treat warnings as errors and turn on library assertions (test build)" OFF)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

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

# zuvera_library(<target> SOURCES <files...> [PUBLIC_LIBS <libs...>] [PRIVATE_LIBS <libs...>])
# One static library per folder. Only libraries that draw may list Qt6::Widgets,
# and then as a private dependency, so that computation code cannot include it.
function(zuvera_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC zuvera_common ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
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
