# Firebird client library and its C++ interface headers (firebird/Interface.h).
find_path(Firebird_INCLUDE_DIR NAMES firebird/Interface.h)
find_library(Firebird_LIBRARY NAMES fbclient)
find_program(Firebird_ISQL NAMES isql-fb isql PATHS /usr/bin /opt/firebird/bin)
find_program(Firebird_GFIX NAMES gfix PATHS /usr/bin /opt/firebird/bin)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Firebird REQUIRED_VARS Firebird_LIBRARY Firebird_INCLUDE_DIR Firebird_ISQL Firebird_GFIX)

if(Firebird_FOUND AND NOT TARGET Firebird::fbclient)
  add_library(Firebird::fbclient UNKNOWN IMPORTED)
  set_target_properties(Firebird::fbclient PROPERTIES
    IMPORTED_LOCATION "${Firebird_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${Firebird_INCLUDE_DIR}")
endif()
mark_as_advanced(Firebird_INCLUDE_DIR Firebird_LIBRARY Firebird_ISQL Firebird_GFIX)
