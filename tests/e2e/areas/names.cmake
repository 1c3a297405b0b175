# Names stay names (test_zorbel_names.py): a name quoted with the identifier
# quote character never becomes SQL on any engine or road, and what
# SQLNativeSql shows is what the engine is sent; a table whose name holds
# every quote and separator lives and dies by its name; a name made only of
# dots names nothing and reaches no request. Through the C client under each
# manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.Names CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_names.py)
endforeach()
