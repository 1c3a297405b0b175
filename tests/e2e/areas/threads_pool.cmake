# Connections that threads and the driver manager's pool share
# (test_zorbel_threads_pool.py, through the C client): a disconnect, and the
# free of a statement, while a call of another thread is inside the driver on
# the statement, under each manager (and in the ThreadSanitizer run through
# unixODBC); a reset connection's defaults under each manager; unixODBC's pool
# taking connections back with their statements open, fifty cycles inline and
# from S3.
foreach(_manager unixODBC iODBC)
  foreach(_case FreeInCall:call_inside ResetConnection:reset)
    string(REPLACE ":" ";" _case ${_case})
    list(GET _case 0 _name)
    list(GET _case 1 _filter)
    e2e_pytest(NAME ${_manager}.client.${_name} CLIENT ${_manager}
               SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_threads_pool.py ARGS -k ${_filter})
  endforeach()
endforeach()
set_tests_properties(e2e.unixODBC.client.FreeInCall PROPERTIES LABELS "e2e;tsan")
e2e_pytest(NAME unixODBC.client.PooledStatements CLIENT unixODBC
           SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_threads_pool.py ARGS -k pooled)
