# Helper programs of test_support_dmdetect. Their sources are *.cc and *.c so
# that the test glob, which takes *.cpp, leaves them out.
#  - kelvra_dmprobe_plain: reports what the detection finds after loading the
#    libraries named on its command line (the real unixODBC and iODBC).
#  - kelvra_dmprobe_<manager>: exported with -rdynamic and defining the marker
#    symbols of a manager that is not installed here.
#  - libkelvrafake_odbc.so: a library whose frames the call-stack walk finds.
set(_dm_dir ${CMAKE_CURRENT_LIST_DIR})

add_library(kelvra_fake_odbc MODULE ${_dm_dir}/fake_odbc.c)
set_target_properties(kelvra_fake_odbc PROPERTIES PREFIX "lib" OUTPUT_NAME "kelvrafake_odbc"
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/dmdetect)
kelvra_target_warnings(kelvra_fake_odbc)
add_dependencies(test_support_dmdetect kelvra_fake_odbc)

foreach(_probe plain kelvradm dddm uodbcold symtab)
  set(_target kelvra_dmprobe_${_probe})
  add_executable(${_target} ${_dm_dir}/dm_probe.cc)
  string(TOUPPER ${_probe} _upper)
  target_compile_definitions(${_target} PRIVATE KELVRA_PROBE_${_upper})
  target_link_libraries(${_target} PRIVATE ${KELVRA_TEST_LIBS})
  set_target_properties(${_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/dmdetect)
  if(NOT _probe STREQUAL "plain")
    target_link_options(${_target} PRIVATE -rdynamic)
  endif()
  kelvra_target_warnings(${_target})
  add_dependencies(test_support_dmdetect ${_target})
endforeach()

target_compile_definitions(test_support_dmdetect PRIVATE
                           KELVRA_DMPROBE_DIR="${CMAKE_CURRENT_BINARY_DIR}/dmdetect")
