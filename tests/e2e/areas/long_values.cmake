# Long values read with SQLGetData in pieces (test_zorbel_long_values.py):
# binary cells of megabytes, inline and from a result file in S3, as their
# bytes and as hexadecimal text, every piece exact and each costing only the
# bytes it delivers; through the C client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.LongValues CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_long_values.py)
endforeach()
