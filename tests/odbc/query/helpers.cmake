# The executor tests run over the statement tests' fixture.
target_sources(test_odbc_query PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../statement/StatementFixture.cpp)
