# Statements run when and as often as the application says
# (test_zorbel_statements.py): a statement without a result set leaves its
# handle free for the next, a prepared statement runs once per execution,
# SQLPrepare runs nothing that changes data and still describes queries, and
# SQLDescribeParam admits what the columns hold; through the C client under
# each manager, and pyodbc's fast_executemany under unixODBC.
foreach(_manager unixODBC iODBC)
  string(TOLOWER ${_manager} _lower)
  list(JOIN _client_${_lower} " " _client)
  e2e_test(NAME ${_manager}.client.Statements COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
           "E2E_CLIENT=${_client}" /usr/bin/python3 -B -m pytest -q -p no:cacheprovider -k "not pyodbc"
           ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_statements.py)
endforeach()
e2e_test(NAME unixODBC.pyodbc.Statements COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
         /usr/bin/python3 -B -m pytest -q -p no:cacheprovider -k pyodbc
         ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_statements.py)
