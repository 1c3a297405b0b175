# The catalog functions over a catalog of awkward names (wildcards, backslashes,
# trailing blanks, quotes, characters beyond the Basic Multilingual Plane) on
# every engine, in the ANSI and the wide form, each call's rows against the
# emulator's own database; and every catalog result set's columns against
# ODBC's table (test_zorbel_catalog.py), through the C client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.Catalog CLIENT ${_manager} CLIENTS
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_catalog.py)
endforeach()
