# The driver libraries as driver managers load them.
#
# libkelvratestodbc.so is the export layer over the test DSI driver of
# tests/testlib/dsi, next to libzorbelodbc.so over the service driver. Both
# show the driver manager the ODBC functions and nothing else.
kelvra_driver_library(kelvratestodbc LIBS kelvra_testlib)

# Each library defines every ODBC function of the list and nothing else: a
# function missing from the build fails here, and in the cases that call it.
foreach(_library zorbelodbc kelvratestodbc)
  add_test(NAME e2e.${_library}.ExportsOnlyTheODBCFunctions
           COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${_library}>
                   -DLIST=${KELVRA_DRIVER_DIR}/exported-functions.txt -DREQUIRE_ALL=ON
                   -P ${CMAKE_CURRENT_LIST_DIR}/CheckExports.cmake)
  set_tests_properties(e2e.${_library}.ExportsOnlyTheODBCFunctions PROPERTIES LABELS "e2e")
endforeach()

# One ODBC application, linked to each driver manager (iODBC's own headers
# cannot be installed beside unixODBC's: the client works with the ODBC API of
# the unixODBC headers and with wide text as bytes of the manager's width).
set(E2E_IODBC_LIBRARY /usr/lib/x86_64-linux-gnu/libiodbc.so.2)
# The client's cases are kept a file per area of the driver (client/client.h).
file(GLOB E2E_CLIENT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/client/*.c)
add_executable(e2e_client_unixodbc ${E2E_CLIENT_SOURCES})
target_link_libraries(e2e_client_unixodbc PRIVATE odbc pthread)
add_executable(e2e_client_iodbc ${E2E_CLIENT_SOURCES})
target_link_libraries(e2e_client_iodbc PRIVATE ${E2E_IODBC_LIBRARY} pthread)
foreach(_client e2e_client_unixodbc e2e_client_iodbc)
  target_compile_options(${_client} PRIVATE -Wall -Wextra -Werror)
endforeach()

# The emulator's state folder (tests/emulator/helpers.cmake, read after this file).
if(NOT ZORBEL_EMULATOR_DIR)
  set(ZORBEL_EMULATOR_DIR ${CMAKE_BINARY_DIR}/emulator)
endif()

# The environment: both libraries registered with odbcinst in a private
# folder, after the service emulator is up.
set(E2E_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e)
set(E2E_ENV ${CMAKE_CURRENT_LIST_DIR}/odbcenv.sh)
# A run's bound is there to catch a hang: under a sanitizer, with the other
# cores busy, the longest tables (client.Replies, client.DriverCalls,
# client.Waits) take more than the 120 seconds that bound them in the
# optimised tree (client.Replies: 105 s alone under AddressSanitizer, past 120 s
# beside two other runs).
set(E2E_TIMEOUT 120)
if(KELVRA_SANITIZE)
  set(E2E_SANITIZER asan)
  set(E2E_TIMEOUT 600)
elseif(KELVRA_TSAN)
  set(E2E_SANITIZER tsan)
  set(E2E_TIMEOUT 600)
else()
  set(E2E_SANITIZER none)
endif()
add_test(NAME e2e.setup
         COMMAND ${E2E_ENV} setup ${E2E_DIR} $<TARGET_FILE:kelvratestodbc> $<TARGET_FILE:zorbelodbc>
                 ${ZORBEL_EMULATOR_DIR} ${PROJECT_SOURCE_DIR})
set_tests_properties(e2e.setup PROPERTIES FIXTURES_SETUP e2e_odbc FIXTURES_REQUIRED zorbel_emulator LABELS "e2e")

# The locales that clients of other locales run under, compiled into the
# build tree; a test that needs them says LOCALES and finds the folder in
# E2E_LOCALES (to hand to its clients as LOCPATH).
set(E2E_LOCALES ${CMAKE_CURRENT_BINARY_DIR}/locales)
add_test(NAME e2e.locales COMMAND ${CMAKE_CURRENT_LIST_DIR}/make_locales.sh ${E2E_LOCALES})
set_tests_properties(e2e.locales PROPERTIES FIXTURES_SETUP e2e_locales LABELS "e2e")

# e2e_test(NAME <name> PASS <regex> [LOCALES] COMMAND <command...>): a run inside the environment.
function(e2e_test)
  cmake_parse_arguments(ARG "LOCALES" "NAME;PASS" "COMMAND" ${ARGN})
  add_test(NAME e2e.${ARG_NAME} COMMAND ${E2E_ENV} run ${E2E_DIR} ${E2E_SANITIZER} ${ARG_COMMAND})
  # A sanitizer's report fails the run even when the expected output came first.
  set_tests_properties(e2e.${ARG_NAME} PROPERTIES FIXTURES_REQUIRED "e2e_odbc;zorbel_emulator" LABELS "e2e"
                       TIMEOUT ${E2E_TIMEOUT}
                       FAIL_REGULAR_EXPRESSION "ERROR: AddressSanitizer|runtime error: |WARNING: ThreadSanitizer")
  if(ARG_PASS)
    set_tests_properties(e2e.${ARG_NAME} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_PASS}")
  endif()
  if(ARG_LOCALES)
    set_property(TEST e2e.${ARG_NAME} APPEND PROPERTY FIXTURES_REQUIRED e2e_locales)
  endif()
endfunction()

set(_client_unixodbc_width 2)
set(_client_iodbc_width 4)
set(_client_unixodbc $<TARGET_FILE:e2e_client_unixodbc> ${_client_unixodbc_width})
set(_client_iodbc $<TARGET_FILE:e2e_client_iodbc> ${_client_iodbc_width})

# e2e_pytest(NAME <name> SCRIPT <file> [CLIENT <unixODBC|iODBC> [CLIENTS]] [LOCALES] [ARGS <pytest arguments...>]):
# a pytest file run inside the environment against the service emulator. With
# CLIENT, the C client linked to that manager, and the width of its wide
# text, are handed over in E2E_CLIENT (E2E_CLIENTS with CLIENTS). With
# LOCALES, the compiled locales are there first (E2E_LOCALES).
function(e2e_pytest)
  cmake_parse_arguments(ARG "CLIENTS;LOCALES" "NAME;SCRIPT;CLIENT" "ARGS" ${ARGN})
  set(_environment ZORBEL_EMULATOR_STATE=${_zorbel_state} E2E_LOCALES=${E2E_LOCALES})
  set(_locales)
  if(ARG_LOCALES)
    set(_locales LOCALES)
  endif()
  if(ARG_CLIENT)
    string(TOLOWER ${ARG_CLIENT} _lower)
    set(_variable E2E_CLIENT)
    if(ARG_CLIENTS)
      set(_variable E2E_CLIENTS)
    endif()
    list(APPEND _environment "${_variable}=$<TARGET_FILE:e2e_client_${_lower}> ${_client_${_lower}_width}")
  endif()
  e2e_test(NAME ${ARG_NAME} ${_locales} COMMAND env ${_environment} /usr/bin/python3 -B -m pytest -q -p no:cacheprovider
           ${ARG_ARGS} ${ARG_SCRIPT})
endfunction()

# The managers' own tools.
e2e_test(NAME unixODBC.isql.Connects PASS "Connected!" COMMAND sh -c "echo quit | isql -v kelvra-test")
e2e_test(NAME unixODBC.iusql.Connects PASS "Connected!" COMMAND sh -c "echo quit | iusql -v kelvra-test")
# iodbctest carries iODBC inside the program, where the driver does not find
# the manager: by driver name, and (the README's own command) by a data source
# that the driver reads through an installer library it finds all the same.
e2e_test(NAME iODBC.iodbctest.Connects PASS "SQL>"
         COMMAND sh -c "printf 'DRIVER=KelvraTest\\nquit\\n' | iodbctest")
e2e_test(NAME iODBC.iodbctest.DataSource PASS "result set 1 returned 1 rows"
         COMMAND sh -c "printf 'SELECT 1 AS one\\nquit\\n' | iodbctest DSN=zorbel")
e2e_test(NAME unixODBC.isql.Query PASS "1 rows fetched"
         COMMAND sh -c "echo 'SELECT 1' | isql -v -b zorbel")

# The C client under both managers.
foreach(_manager unixODBC iODBC)
  string(TOLOWER ${_manager} _lower)
  e2e_test(NAME ${_manager}.client.Connect PASS "^.*OK\n$" COMMAND ${_client_${_lower}} connect "DSN=kelvra-test")
  e2e_test(NAME ${_manager}.client.BadInput PASS "^.*OK\n$" COMMAND ${_client_${_lower}} bad-input "DSN=kelvra-test")
  e2e_test(NAME ${_manager}.client.Query PASS "in pieces: 1\n.*OK\n$" COMMAND ${_client_${_lower}} query "DSN=zorbel")
  e2e_test(NAME ${_manager}.client.QueryWide PASS "rows: 1\n.*OK\n$"
           COMMAND ${_client_${_lower}} query-wide "DSN=zorbel")
  e2e_test(NAME ${_manager}.client.Async PASS "asynchronous: done.*OK\n$" COMMAND ${_client_${_lower}} async "DSN=zorbel")
  e2e_test(NAME ${_manager}.client.Threads PASS "threads: .*OK\n$" COMMAND ${_client_${_lower}} threads "DSN=kelvra-test")
  # Also the ThreadSanitizer run's: connections and statements on several threads at once.
  set_tests_properties(e2e.${_manager}.client.Threads PROPERTIES LABELS "e2e;tsan")
endforeach()

# The ThreadSanitizer runs' self-test: a race planted in a driver of its own
# (tests/e2e/planted) must be reported when the client's threads reach it
# through either manager, under the settings and suppressions of the runs above;
# also when the racing write is made by a library built without the checker.
if(KELVRA_TSAN)
  add_library(planted_race_helper SHARED ${CMAKE_CURRENT_LIST_DIR}/planted/planted_race_helper.c)
  target_compile_options(planted_race_helper PRIVATE -fno-sanitize=thread -fno-builtin)
  target_link_options(planted_race_helper PRIVATE -fno-sanitize=thread)
  add_library(planted_race_odbc SHARED ${CMAKE_CURRENT_LIST_DIR}/planted/planted_race_driver.c)
  add_library(planted_race_odbc_helper SHARED ${CMAKE_CURRENT_LIST_DIR}/planted/planted_race_driver.c)
  target_compile_definitions(planted_race_odbc_helper PRIVATE PLANTED_THROUGH_HELPER)
  target_link_libraries(planted_race_odbc_helper PRIVATE planted_race_helper)
  foreach(_target planted_race_helper planted_race_odbc planted_race_odbc_helper)
    kelvra_target_warnings(${_target})
  endforeach()
  set(_manager_library_unixODBC libodbc.so.2)
  set(_manager_library_iODBC libiodbc.so.2)
  foreach(_manager unixODBC iODBC)
    string(TOLOWER ${_manager} _lower)
    foreach(_case "Direct;planted_race_odbc;planted_writer" "ThroughHelper;planted_race_odbc_helper;planted_helper_copy")
      list(GET _case 0 _name)
      list(GET _case 1 _driver)
      list(GET _case 2 _writer)
      set(_test e2e.${_manager}.tsan.ReportsPlantedRace.${_name})
      add_test(NAME ${_test}
               COMMAND ${CMAKE_CURRENT_LIST_DIR}/planted/planted_race.sh ${E2E_ENV} ${E2E_DIR}-planted-${_lower}-${_name}
                       $<TARGET_FILE:${_driver}> ${_manager_library_${_manager}} ${_writer} ${_client_${_lower}})
      set_tests_properties(${_test} PROPERTIES LABELS "e2e;tsan" TIMEOUT 120)
    endforeach()
  endforeach()
endif()

# SQLNativeSql and SQLNativeSqlW on a Hive and a Presto connection: the
# engine's dialect, and no command submitted.
foreach(_manager unixODBC iODBC)
  string(TOLOWER ${_manager} _lower)
  e2e_test(NAME ${_manager}.client.NativeSql PASS "no command submitted"
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/native_sql.sh ${_client_${_lower}} ${ZORBEL_EMULATOR_DIR})
endforeach()

# pyodbc.
e2e_test(NAME unixODBC.pyodbc.Connect COMMAND env E2E_CASES=connect
         /usr/bin/python3 -B -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_LIST_DIR}/test_pyodbc.py)
e2e_test(NAME unixODBC.pyodbc.Query COMMAND env E2E_CASES=query
         /usr/bin/python3 -B -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_LIST_DIR}/test_pyodbc.py)

# The service driver's own cases: each run makes its own emulator account and
# connects with a connection string (zorbel_account.py). Parameters, a
# parameter array with a result per set, a row array over bound columns of
# several types, a 10,000-byte cell in pieces and a cancel, under both managers;
# pyodbc for the same through the wide functions, and the catalog functions.
set(_zorbel_state ${ZORBEL_EMULATOR_DIR}/state.json)
foreach(_manager unixODBC iODBC)
  string(TOLOWER ${_manager} _lower)
  foreach(_engine Hive Presto)
    e2e_test(NAME ${_manager}.client.Service${_engine} PASS "cancel: HY008\nOK\n$"
             COMMAND sh -c "\"$1\" $2 service \"$(/usr/bin/python3 -B $3 $4 $5)\""
                     sh ${_client_${_lower}} ${CMAKE_CURRENT_LIST_DIR}/zorbel_account.py ${_zorbel_state} ${_engine})
  endforeach()
endforeach()
e2e_test(NAME unixODBC.pyodbc.Service COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
         ZORBEL_PROJECT_VERSION=${PROJECT_VERSION}
         /usr/bin/python3 -B -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_pyodbc.py)
# Every scalar function, conversion, literal, outer join and LIKE escape that
# SQLGetInfo advertises for each engine, with the value ODBC means, and the
# forms the dialects write beside them (test_zorbel_escapes.py).
e2e_pytest(NAME unixODBC.pyodbc.Escapes SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_escapes.py)
# Statements the SQL parser does not take (CTEs, window functions, INSERT ...
# SELECT, UPDATE) with their escapes, a closing semicolon, and patterns bound to
# LIKE, with their ODBC meaning on every engine (test_zorbel_translation.py).
e2e_pytest(NAME unixODBC.pyodbc.Translation SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_translation.py)
# Bound values keep their arguments through the dialects' forms of every
# function of two or more arguments, on both roads; operands of more than one
# term keep their grouping; {LIMIT n OFFSET m}, TOP with a marker and SQL-92's
# user values, on every engine (test_zorbel_bound_forms.py).
e2e_pytest(NAME unixODBC.pyodbc.BoundForms SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_bound_forms.py)
# The same statement answers the same whether or not the parser takes it:
# literals, LIKE patterns and the words beside translated clauses keep their
# ODBC meaning inside a CTE as alone, on every engine (test_zorbel_token_road.py).
e2e_pytest(NAME unixODBC.pyodbc.TokenRoad SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_token_road.py)

# Hostile connection strings: values that would start header lines, lengths
# past a 16-bit count, credentials in URLs, numbers out of range; no request
# astray and no secret in the driver's log or trace. The settings through
# pyodbc and the lengths through the C client under unixODBC; the lengths
# through the C client under iODBC.
e2e_pytest(NAME unixODBC.pyodbc.Hostile CLIENT unixODBC CLIENTS
           SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_hostile.py)
e2e_pytest(NAME iODBC.client.Hostile CLIENT iODBC CLIENTS
           SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_hostile.py ARGS -k "length or secret")
# A configured proxy carries every request, the store's too, with the
# credentials byte for byte (test_zorbel_proxy.py: the emulator's recording
# proxy speaking HTTP, SOCKS4 and SOCKS5, and Debian's microsocks), and an
# unknown PROXY_TYPE is named; through the C client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.Proxy CLIENT ${_manager} SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_proxy.py)
  # A client process per case: slow to start under a sanitizer.
  set_tests_properties(e2e.${_manager}.client.Proxy PROPERTIES TIMEOUT 300)
endforeach()
# No reply takes the driver's memory (test_zorbel_reply_bounds.py): every
# reply that is not result data, and inline rows, ends at its bound with an
# error naming the driver setting, and the connection serves the next query;
# through the C client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.ReplyBounds CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_reply_bounds.py)
  set_tests_properties(e2e.${_manager}.client.ReplyBounds PROPERTIES TIMEOUT 300)
endforeach()
# Every listing of a result store ends (test_zorbel_listings.py): listings
# whose pages never stop, in each store, end with an error naming the bound,
# and the connection serves the next query; through the C client under
# unixODBC (the listings are the driver's own, whichever the manager).
e2e_pytest(NAME unixODBC.client.Listings CLIENT unixODBC SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_listings.py)
set_tests_properties(e2e.unixODBC.client.Listings PROPERTIES TIMEOUT 300)
# The calls that the ODBC layer hands over to the service driver (data at
# execution, transactions, type information, catalog calls, prepare), made by
# the C client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.DriverCalls CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_client_calls.py)
  # A bound value is one value of its own type (test_zorbel_bound_values.py):
  # beside operators, floating-point values, values their type cannot hold,
  # text that is not Unicode, interval types.
  e2e_pytest(NAME ${_manager}.client.BoundValues CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_bound_values.py)
endforeach()
# Data at execution and the attribute calls take the statement's and the
# descriptors' locks in turn: ThreadSanitizer checks their order.
set_tests_properties(e2e.unixODBC.client.DriverCalls PROPERTIES LABELS "e2e;tsan")
# Replies that the driver reads whole or refuses with a clear SQLSTATE, one
# table (test_zorbel_replies.py) of scripted replies, and result cells that
# read as what they hold or fail saying why, another (test_zorbel_cells.py):
# date-only timestamps, a character wider than the buffer, UTF-8 cut at a
# cell's end, numbers beyond their type, a time's fraction. Each case through
# the C client in a process of its own, under both managers.
foreach(_manager unixODBC iODBC)
  foreach(_table Replies:replies Cells:cells)
    string(REPLACE ":" ";" _table ${_table})
    list(GET _table 0 _name)
    list(GET _table 1 _file)
    e2e_pytest(NAME ${_manager}.client.${_name} CLIENT ${_manager}
               SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_${_file}.py)
  endforeach()
endforeach()

# Values that hold a tab (or 0x01), one table (test_zorbel_tab_values.py): one
# to three columns, inline and from S3 files, row by row and in row arrays,
# through the C client under each manager; the report's query through pyodbc.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.TabValues CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_tab_values.py ARGS -k "not pyodbc")
endforeach()
e2e_pytest(NAME unixODBC.pyodbc.TabValues SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_tab_values.py ARGS -k pyodbc)

# Results read from files in the object stores, one test per store (the cases
# of test_zorbel_result_files.py whose names hold its word): through pyodbc
# under unixODBC, and through the C client under iODBC (there without the
# store faults: the driver's retries are the same under either manager).
foreach(_store s3 azure bmc opc)
  e2e_pytest(NAME unixODBC.pyodbc.ResultFiles.${_store}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_result_files.py ARGS -k ${_store})
  e2e_pytest(NAME iODBC.client.ResultFiles.${_store} CLIENT iODBC
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_result_files.py ARGS -k "${_store} and not retried")
  # Many ranged reads and the stores' own pauses between listings: slow under a sanitizer.
  set_tests_properties(e2e.unixODBC.pyodbc.ResultFiles.${_store} e2e.iODBC.client.ResultFiles.${_store}
                       PROPERTIES TIMEOUT 600)
endforeach()

# Time limits and cancels (test_zorbel_waits.py): the table of calls against the
# emulator's faults and the table of connection failures through the C client
# under each manager, the pyodbc cases under unixODBC. The cancels run on a
# second thread of the client: ThreadSanitizer checks the unixODBC run too.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.Waits CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_waits.py ARGS -k "not pyodbc")
endforeach()
set_tests_properties(e2e.unixODBC.client.Waits PROPERTIES LABELS "e2e;tsan")
e2e_pytest(NAME unixODBC.pyodbc.Waits SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_waits.py ARGS -k pyodbc)
# Some forty client processes, each waiting seconds for its fault: minutes
# under a sanitizer on a loaded machine.
set_tests_properties(e2e.unixODBC.client.Waits e2e.iODBC.client.Waits PROPERTIES TIMEOUT 600)

# Parameter arrays with a set that fails (test_zorbel_param_arrays.py): the
# statuses, the sets processed, the diagnostic's row and the results of the
# sets that ran, through the C client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.ParamArrays CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/test_zorbel_param_arrays.py)
endforeach()

# A new user's first steps: the tree that cmake --install writes works alone,
# and scripts/run-query.sh fails when its query does. Neither checks the
# driver's code: the sanitizer trees leave them out.
if(NOT KELVRA_SANITIZE AND NOT KELVRA_TSAN)
  add_test(NAME e2e.install.InstalledTreeStandsAlone
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/first_hour.sh installed-tree ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}
                   ${ZORBEL_EMULATOR_DIR})
  add_test(NAME e2e.scripts.RunQueryFailsWithItsQuery
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/first_hour.sh run-query ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set_tests_properties(e2e.install.InstalledTreeStandsAlone PROPERTIES FIXTURES_REQUIRED zorbel_emulator
                       SKIP_RETURN_CODE 77)
  set_tests_properties(e2e.install.InstalledTreeStandsAlone e2e.scripts.RunQueryFailsWithItsQuery
                       PROPERTIES LABELS "e2e" TIMEOUT 120)
endif()

# Further areas register their runs in files of their own beside this one
# (tests/e2e/areas/*.cmake), read in name order, with e2e_test(), e2e_pytest() and the
# clients above.
file(GLOB _e2e_area_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/areas/*.cmake)
list(SORT _e2e_area_files)
foreach(_file ${_e2e_area_files})
  include(${_file})
endforeach()
