# The files the driver writes (test_zorbel_log_files.py): a FIFO or a symbolic
# link planted where the log or the trace goes is passed over and said once, a
# log or trace that cannot grow says so once, and the rows come back exact,
# within a bound; through the C client under each manager, a client process
# per case.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.LogFiles CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_log_files.py)
  set_tests_properties(e2e.${_manager}.client.LogFiles PROPERTIES TIMEOUT 300)
endforeach()
