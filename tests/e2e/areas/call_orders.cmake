# The orders in which real client libraries call (test_zorbel_call_orders.py):
# a prepared statement described again after each execution, and a statement
# that a cancel reached (ending a fetch from another thread, or with no call
# running) running the next statement, through the C client under each
# manager (the unixODBC run is also one of the thread checker's).
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.CallOrders CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_call_orders.py ARGS -k "not node")
endforeach()
set_tests_properties(e2e.unixODBC.client.CallOrders PROPERTIES LABELS "e2e;tsan")
# node's odbc package (scripts/npm-peers.sh), which links unixODBC: prepare
# once, then bind and execute again.
e2e_pytest(NAME unixODBC.node.CallOrders SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_call_orders.py ARGS -k node)
