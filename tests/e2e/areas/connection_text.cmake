# Connection strings and text are taken as written (test_zorbel_connection_text.py):
# a string whose attributes cannot all be read as written is refused before any
# request, with a recording trap as the default endpoint; SQL text is taken
# whole; completion without a window names the missing keys; ANSI outputs
# count bytes. Through the C client under each manager.
foreach(_manager unixODBC iODBC)
  string(TOLOWER ${_manager} _lower)
  string(REPLACE ";" " " _client "${_client_${_lower}}")
  e2e_test(NAME ${_manager}.client.ConnectionText COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
           "E2E_CLIENT=${_client}" /usr/bin/python3 -B -m pytest -q -p no:cacheprovider
           ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_connection_text.py)
  set_tests_properties(e2e.${_manager}.client.ConnectionText PROPERTIES TIMEOUT 300)
endforeach()
