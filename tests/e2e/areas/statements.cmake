# Statements run when and as often as the application says
# (test_zorbel_statements.py): a statement without a result set leaves its
# handle free for the next, a prepared statement runs once per execution,
# SQLPrepare runs nothing that changes data and still describes queries, and
# SQLDescribeParam admits what the columns hold; through the C client under
# each manager, and pyodbc's fast_executemany under unixODBC.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.Statements CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_statements.py ARGS -k "not pyodbc")
endforeach()
e2e_pytest(NAME unixODBC.pyodbc.Statements
           SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_statements.py ARGS -k pyodbc)
