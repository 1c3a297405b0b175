# The driver's configuration file and the log's file count
# (test_zorbel_driver_file.py): a FIFO, a device or a file past the bound is
# passed over and said, a line the driver cannot read is named with its file,
# and a file count past its range keeps the default; through the C client
# under each manager, a client process per case.
foreach(_manager unixODBC iODBC)
  string(TOLOWER ${_manager} _lower)
  list(JOIN _client_${_lower} " " _client)
  e2e_test(NAME ${_manager}.client.DriverFile COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
           "E2E_CLIENT=${_client}" /usr/bin/python3 -B -m pytest -q -p no:cacheprovider
           ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_driver_file.py)
  set_tests_properties(e2e.${_manager}.client.DriverFile PROPERTIES TIMEOUT 300)
endforeach()
