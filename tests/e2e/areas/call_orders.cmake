# The orders in which real client libraries call (test_zorbel_call_orders.py):
# a prepared statement described again after each execution, through the C
# client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.CallOrders CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_call_orders.py ARGS -k "not node")
endforeach()
