# The driver's configuration file and the log's file count
# (test_zorbel_driver_file.py): a FIFO, a device or a file past the bound is
# passed over and said, a line the driver cannot read is named with its file,
# and a file count past its range keeps the default; through the C client
# under each manager, a client process per case.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.DriverFile CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_driver_file.py)
  set_tests_properties(e2e.${_manager}.client.DriverFile PROPERTIES TIMEOUT 300)
endforeach()
