# exit() while a result is read (test_zorbel_exit.py): a result streamed from
# S3, one read from Azure and inline rows, the host's exit handler registered
# before the first ODBC call sleeping 300 ms and then, in half the runs,
# freeing every handle; each run exits with its own status. Through the C
# client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.ExitMidRead CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_exit.py)
endforeach()
# The stop of the driver's threads at the end of the process: ThreadSanitizer
# checks the unixODBC run too.
set_tests_properties(e2e.unixODBC.client.ExitMidRead PROPERTIES LABELS "e2e;tsan")
