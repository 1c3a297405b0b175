# The driver libraries as driver managers load them.
#
# libkelvratestodbc.so is the export layer over the test DSI driver of
# tests/testlib/dsi, next to libzorbelodbc.so over the service driver. Both
# show the driver manager the ODBC functions and nothing else.
kelvra_driver_library(kelvratestodbc LIBS kelvra_testlib)

foreach(_library zorbelodbc kelvratestodbc)
  add_test(NAME e2e.${_library}.ExportsOnlyTheODBCFunctions
           COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${_library}>
                   -DLIST=${KELVRA_DRIVER_DIR}/exported-functions.txt
                   -P ${CMAKE_CURRENT_LIST_DIR}/CheckExports.cmake)
  set_tests_properties(e2e.${_library}.ExportsOnlyTheODBCFunctions PROPERTIES LABELS "e2e")
endforeach()
