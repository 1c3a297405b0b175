# The service emulator of the service driver's tests (tests/emulator): CTest
# starts it once before the first test that needs it and stops it after the
# last, also when tests fail. Test folders that need it say so in their
# fixtures.txt; they find it through the state file in the build tree.
set(ZORBEL_EMULATOR_DIR ${CMAKE_BINARY_DIR}/emulator)
add_test(NAME zorbel_emulator_start COMMAND ${CMAKE_CURRENT_LIST_DIR}/emulatorctl.sh start ${ZORBEL_EMULATOR_DIR})
set_tests_properties(zorbel_emulator_start PROPERTIES FIXTURES_SETUP zorbel_emulator)
add_test(NAME zorbel_emulator_stop COMMAND ${CMAKE_CURRENT_LIST_DIR}/emulatorctl.sh stop ${ZORBEL_EMULATOR_DIR})
set_tests_properties(zorbel_emulator_stop PROPERTIES FIXTURES_CLEANUP zorbel_emulator)

# The emulator's client in the shared test library.
target_link_libraries(kelvra_testlib PUBLIC kelvra_zorbel)
target_compile_definitions(kelvra_testlib PRIVATE ZORBEL_EMULATOR_DIR="${ZORBEL_EMULATOR_DIR}")

# The emulator's own checks (the SQL shim, result texts).
add_test(NAME zorbel_emulator_self_test COMMAND /usr/bin/python3 -B ${CMAKE_CURRENT_LIST_DIR}/test_emulator.py)

# The S3 route against s3rver itself: one table of requests answered both ways.
add_test(NAME zorbel_emulator_s3_route COMMAND env ZORBEL_EMULATOR_STATE=${ZORBEL_EMULATOR_DIR}/state.json
         /usr/bin/python3 -B -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_LIST_DIR}/test_s3_route.py)
set_tests_properties(zorbel_emulator_s3_route PROPERTIES FIXTURES_REQUIRED zorbel_emulator TIMEOUT 300)
