# Streaming results (test_zorbel_streaming.py): the rows of commands that write
# their files while they run, or that answer inline, whole and in order,
# through pyodbc under unixODBC and through the C client under iODBC; a close
# and a cancel in the middle of a stream end the driver's threads and the
# command, through the C client under each manager (the unixODBC run is also
# one of the thread checker's).
set(_streaming_test ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_streaming.py)
e2e_test(NAME unixODBC.pyodbc.Streaming COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
         /usr/bin/python3 -B -m pytest -q -p no:cacheprovider -k "not stop" ${_streaming_test})
e2e_test(NAME unixODBC.client.StreamingStops COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
         "E2E_CLIENT=$<TARGET_FILE:e2e_client_unixodbc> ${_client_unixodbc_width}"
         /usr/bin/python3 -B -m pytest -q -p no:cacheprovider -k stop ${_streaming_test})
e2e_test(NAME iODBC.client.Streaming COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
         "E2E_CLIENT=$<TARGET_FILE:e2e_client_iodbc> ${_client_iodbc_width}"
         /usr/bin/python3 -B -m pytest -q -p no:cacheprovider ${_streaming_test})
set_tests_properties(e2e.unixODBC.client.StreamingStops PROPERTIES LABELS "e2e;tsan")
