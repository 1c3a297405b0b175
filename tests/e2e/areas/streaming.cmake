# Streaming results (test_zorbel_streaming.py): the rows of commands that write
# their files while they run, or that answer inline, whole and in order,
# through pyodbc under unixODBC and through the C client under iODBC; a close
# and a cancel in the middle of a stream end the driver's threads and the
# command, through the C client under each manager (the unixODBC run is also
# one of the thread checker's).
set(_streaming_test ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_streaming.py)
e2e_pytest(NAME unixODBC.pyodbc.Streaming SCRIPT ${_streaming_test} ARGS -k "not stop")
e2e_pytest(NAME unixODBC.client.StreamingStops CLIENT unixODBC SCRIPT ${_streaming_test} ARGS -k stop)
e2e_pytest(NAME iODBC.client.Streaming CLIENT iODBC SCRIPT ${_streaming_test})
set_tests_properties(e2e.unixODBC.client.StreamingStops PROPERTIES LABELS "e2e;tsan")
