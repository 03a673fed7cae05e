# Creates a Firebird database (dialect 3, default character set WIN1252) with
# the embedded engine and runs the given DDL scripts into it, in order.
#   cmake -DISQL=<isql-fb> -DOUT=<file.fdb> -DSCRIPTS="<a.sql;b.sql>" [-DGFIX=<gfix>] -P BuildDatabase.cmake
# With GFIX the database is switched to asynchronous writes: test databases
# are thrown away after each test, and a synchronous write at every commit
# only makes the suite wait for the disk. Databases of users keep the
# engine's default (forced writes).
# The database is built under a temporary name and renamed at the end, so an
# interrupted run never leaves a half-built database under the final name.
foreach(var ISQL OUT SCRIPTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BuildDatabase: ${var} is not set")
  endif()
endforeach()

get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
set(tmp_db "${OUT}.building")
set(tmp_sql "${OUT}.building.sql")
file(REMOVE "${tmp_db}" "${tmp_sql}")

file(WRITE "${tmp_sql}" "SET SQL DIALECT 3;\nSET NAMES UTF8;\n")
file(APPEND "${tmp_sql}" "CREATE DATABASE '${tmp_db}' PAGE_SIZE 16384 DEFAULT CHARACTER SET WIN1252;\n")
foreach(script IN LISTS SCRIPTS)
  file(READ "${script}" body)
  file(APPEND "${tmp_sql}" "-- ${script}\n${body}\nCOMMIT;\n")
endforeach()

execute_process(
  COMMAND "${ISQL}" -q -b -user SYSDBA -ch UTF8 -i "${tmp_sql}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  file(REMOVE "${tmp_db}")
  message(FATAL_ERROR "BuildDatabase: isql failed (${rc}) on ${tmp_sql}\n${out}\n${err}")
endif()
file(REMOVE "${tmp_sql}")
if(DEFINED GFIX)
  execute_process(
    COMMAND "${GFIX}" -write async -user SYSDBA "${tmp_db}"
    RESULT_VARIABLE rc
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE "${tmp_db}")
    message(FATAL_ERROR "BuildDatabase: gfix failed (${rc}) on ${tmp_db}\n${err}")
  endif()
endif()
file(RENAME "${tmp_db}" "${OUT}")
