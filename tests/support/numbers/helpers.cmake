# Its code runs on several threads: ThreadSanitizer checks it too.
kelvra_test_labels(test_support_numbers tsan)
# Compiled together with the other files, boost's big integers (the oracle)
# set off a false "may be used uninitialized" inside boost at -O1.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/LargeIntegerOracleTest.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
