# The catalog functions answer what the catalog holds, whatever the calls
# before them loaded, after the connection's own changes, with each name in a
# request of its own and the settings matched exactly
# (test_zorbel_catalog_cache.py): through the C client under each manager.
foreach(_manager unixODBC iODBC)
  string(TOLOWER ${_manager} _lower)
  list(JOIN _client_${_lower} " " _client)
  e2e_test(NAME ${_manager}.client.CatalogCache COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
           "E2E_CLIENT=${_client}" /usr/bin/python3 -B -m pytest -q -p no:cacheprovider
           ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_catalog_cache.py)
endforeach()
