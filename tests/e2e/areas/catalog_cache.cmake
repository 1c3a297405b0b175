# The catalog functions answer what the catalog holds, whatever the calls
# before them loaded, after the connection's own changes, with each name in a
# request of its own and the settings matched exactly
# (test_zorbel_catalog_cache.py): through the C client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.CatalogCache CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_catalog_cache.py)
endforeach()
