# The driver libraries as driver managers load them.
#
# libkelvratestodbc.so is the export layer over the test DSI driver of
# tests/testlib/dsi, next to libzorbelodbc.so over the service driver. Both
# show the driver manager the ODBC functions and nothing else.
kelvra_driver_library(kelvratestodbc LIBS kelvra_testlib)

foreach(_library zorbelodbc kelvratestodbc)
  add_test(NAME e2e.${_library}.ExportsOnlyTheODBCFunctions
           COMMAND ${CMAKE_COMMAND} -DLIBRARY=$<TARGET_FILE:${_library}>
                   -DLIST=${KELVRA_DRIVER_DIR}/exported-functions.txt
                   -P ${CMAKE_CURRENT_LIST_DIR}/CheckExports.cmake)
  set_tests_properties(e2e.${_library}.ExportsOnlyTheODBCFunctions PROPERTIES LABELS "e2e")
endforeach()

# One ODBC application, linked to each driver manager (iODBC's own headers
# cannot be installed beside unixODBC's: the client works with the ODBC API of
# the unixODBC headers and with wide text as bytes of the manager's width).
set(E2E_IODBC_LIBRARY /usr/lib/x86_64-linux-gnu/libiodbc.so.2)
add_executable(e2e_client_unixodbc ${CMAKE_CURRENT_LIST_DIR}/client/odbc_client.c)
target_link_libraries(e2e_client_unixodbc PRIVATE odbc)
add_executable(e2e_client_iodbc ${CMAKE_CURRENT_LIST_DIR}/client/odbc_client.c)
target_link_libraries(e2e_client_iodbc PRIVATE ${E2E_IODBC_LIBRARY})
foreach(_client e2e_client_unixodbc e2e_client_iodbc)
  target_compile_options(${_client} PRIVATE -Wall -Wextra -Werror)
endforeach()

# The emulator's state folder (tests/emulator/helpers.cmake, read after this file).
if(NOT ZORBEL_EMULATOR_DIR)
  set(ZORBEL_EMULATOR_DIR ${CMAKE_BINARY_DIR}/emulator)
endif()

# The environment: both libraries registered with odbcinst in a private
# folder, after the service emulator is up.
set(E2E_DIR ${CMAKE_CURRENT_BINARY_DIR}/e2e)
set(E2E_ENV ${CMAKE_CURRENT_LIST_DIR}/odbcenv.sh)
if(KELVRA_SANITIZE)
  set(E2E_SANITIZER asan)
elseif(KELVRA_TSAN)
  set(E2E_SANITIZER tsan)
else()
  set(E2E_SANITIZER none)
endif()
add_test(NAME e2e.setup
         COMMAND ${E2E_ENV} setup ${E2E_DIR} $<TARGET_FILE:kelvratestodbc> $<TARGET_FILE:zorbelodbc>
                 ${ZORBEL_EMULATOR_DIR} ${PROJECT_SOURCE_DIR})
set_tests_properties(e2e.setup PROPERTIES FIXTURES_SETUP e2e_odbc FIXTURES_REQUIRED zorbel_emulator LABELS "e2e")

# e2e_test(NAME <name> PASS <regex> COMMAND <command...>): a run inside the environment.
function(e2e_test)
  cmake_parse_arguments(ARG "" "NAME;PASS" "COMMAND" ${ARGN})
  add_test(NAME e2e.${ARG_NAME} COMMAND ${E2E_ENV} run ${E2E_DIR} ${E2E_SANITIZER} ${ARG_COMMAND})
  set_tests_properties(e2e.${ARG_NAME} PROPERTIES FIXTURES_REQUIRED "e2e_odbc;zorbel_emulator" LABELS "e2e"
                       TIMEOUT 120)
  if(ARG_PASS)
    set_tests_properties(e2e.${ARG_NAME} PROPERTIES PASS_REGULAR_EXPRESSION "${ARG_PASS}")
  endif()
endfunction()
