# Connection strings and text are taken as written (test_zorbel_connection_text.py):
# a string whose attributes cannot all be read as written is refused before any
# request, with a recording trap as the default endpoint; SQL text is taken
# whole; completion without a window names the missing keys; ANSI outputs
# count bytes. Through the C client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.ConnectionText CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_connection_text.py)
  set_tests_properties(e2e.${_manager}.client.ConnectionText PROPERTIES TIMEOUT 300)
endforeach()
