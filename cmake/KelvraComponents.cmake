# The components and their layers, in one table: the folder under src/, the
# static library it builds (none for the driver, which links the others into
# the shared library), and what its files may include besides their own folder:
# a folder, or a pattern of headers inside one.
#
#   tools <- support <- dsi <- odbc; the SQL engine reads limits through the DSI
#   core interfaces and never sees odbc; the service driver builds on dsi and the
#   SQL engine, never on odbc; the driver links everything.
#
# src/CMakeLists.txt derives the list of libraries from it (KELVRA_LIBS, which
# the benchmark and test programs link); cmake/CheckLayers.cmake, run by CTest,
# checks every #include under src/<folder> and tests/<folder> against it, also
# for folders that do not exist yet.
set(KELVRA_COMPONENTS
  # folder   | library          | may include
  "tools     | kelvra_tools     | "
  "support   | kelvra_support   | tools"
  "dsi       | kelvra_dsi       | tools support"
  "sqlengine | kelvra_sqlengine | tools support dsi/core/I*.h dsi/properties/*PropertyKey.h"
  "odbc      | kelvra_odbc      | tools support dsi"
  "zorbel    | kelvra_zorbel    | tools support dsi sqlengine"
  "driver    |                  | tools support dsi sqlengine odbc zorbel"
)

# The floors of the service driver (src/zorbel), bottom to top: the files of a
# floor include the files at src/zorbel's own level (the driver's words: its
# errors, constants and text helpers), their own floor and the floors the row
# names, never another one. The files at src/zorbel's own level include no
# floor. cmake/CheckLayers.cmake checks the sources of src/zorbel against it
# (the service driver's tests may use all of it), and a folder of src/zorbel
# that has no row is an error too.
#
#   http/     one transport for the service and every store
#   storage/  the stores' clients: list a command's result files, read ranges
#   results/  a command's rows: row store, file queue, chunks, listing passes
#   rest/     the service client, answering in plain records
#   dialect/  the engines' SQL: scanner, generator, native SQL
#   query/    the query runner: records into results
#   metadata/ the catalog: caches, loads, metadata sources
#   dsi/      driver, connection, statement, data engine, executor, cursor
set(KELVRA_ZORBEL_FLOORS
  # floor    | may include
  "http      | "
  "storage   | http"
  "results   | http storage"
  "rest      | http storage"
  "dialect   | "
  "query     | http storage results rest dialect"
  "metadata  | http storage results rest dialect query"
  "dsi       | http storage results rest dialect query metadata"
)

# Splits one row of the table into its folder, library and list of allowed includes.
function(kelvra_component_row row folder_var library_var allowed_var)
  string(REPLACE "|" ";" _fields "${row}")
  list(GET _fields 0 _folder)
  list(GET _fields 1 _library)
  list(GET _fields 2 _allowed)
  string(STRIP "${_folder}" _folder)
  string(STRIP "${_library}" _library)
  string(STRIP "${_allowed}" _allowed)
  string(REGEX REPLACE "[ \t]+" ";" _allowed "${_allowed}")
  set(${folder_var} "${_folder}" PARENT_SCOPE)
  set(${library_var} "${_library}" PARENT_SCOPE)
  set(${allowed_var} "${_allowed}" PARENT_SCOPE)
endfunction()

# Splits one row of the floor table into its floor and the floors it may include.
function(kelvra_floor_row row floor_var allowed_var)
  string(REPLACE "|" ";" _fields "${row}")
  list(GET _fields 0 _floor)
  list(GET _fields 1 _allowed)
  string(STRIP "${_floor}" _floor)
  string(STRIP "${_allowed}" _allowed)
  string(REGEX REPLACE "[ \t]+" ";" _allowed "${_allowed}")
  set(${floor_var} "${_floor}" PARENT_SCOPE)
  set(${allowed_var} "${_allowed}" PARENT_SCOPE)
endfunction()
