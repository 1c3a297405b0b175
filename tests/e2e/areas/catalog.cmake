# The catalog functions over a catalog of awkward names (wildcards, backslashes,
# trailing blanks, quotes, characters beyond the Basic Multilingual Plane) on
# every engine, in the ANSI and the wide form, each call's rows against the
# emulator's own database; and every catalog result set's columns against
# ODBC's table (test_zorbel_catalog.py), through the C client under each manager.
foreach(_manager unixODBC iODBC)
  string(TOLOWER ${_manager} _lower)
  e2e_test(NAME ${_manager}.client.Catalog COMMAND env ZORBEL_EMULATOR_STATE=${_zorbel_state}
           "E2E_CLIENTS=$<TARGET_FILE:e2e_client_${_lower}> ${_client_${_lower}_width}"
           /usr/bin/python3 -B -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_catalog.py)
endforeach()
