# Connections that threads and the driver manager's pool share
# (test_zorbel_threads_pool.py, through the C client): a disconnect, and the
# free of a statement, while a call of another thread is inside the driver on
# the statement, under each manager (and in the ThreadSanitizer run through
# unixODBC); a reset connection's defaults under each manager; unixODBC's pool
# taking connections back with their statements open, fifty cycles inline and
# from S3.
foreach(_manager unixODBC iODBC)
  string(TOLOWER ${_manager} _lower)
  string(REPLACE ";" " " _client "${_client_${_lower}}")
  foreach(_case FreeInCall:call_inside ResetConnection:reset)
    string(REPLACE ":" ";" _case ${_case})
    list(GET _case 0 _name)
    list(GET _case 1 _filter)
    e2e_test(NAME ${_manager}.client.${_name} COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
             "E2E_CLIENT=${_client}" /usr/bin/python3 -B -m pytest -q -p no:cacheprovider -k ${_filter}
             ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_threads_pool.py)
  endforeach()
endforeach()
set_tests_properties(e2e.unixODBC.client.FreeInCall PROPERTIES LABELS "e2e;tsan")
string(REPLACE ";" " " _client "${_client_unixodbc}")
e2e_test(NAME unixODBC.client.PooledStatements COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
         "E2E_CLIENT=${_client}" /usr/bin/python3 -B -m pytest -q -p no:cacheprovider -k pooled
         ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_threads_pool.py)
