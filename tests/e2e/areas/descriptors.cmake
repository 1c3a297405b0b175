# Descriptors, statement attributes and capability answers do what they say
# (test_zorbel_descriptors.py): an explicit row descriptor shared by several
# statements fills the buffers of each one's fetch, in every order and after
# rebinding; SQL_ATTR_RETRIEVE_DATA and SQL_ATTR_MAX_LENGTH do what they read
# back, set on the statement, through the ODBC 2 options and on the connection;
# SQL_GETDATA_EXTENSIONS claims only what SQLGetData does; through the C
# client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.Descriptors CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_descriptors.py)
endforeach()
