# The fake GSS-API libraries that test_support_security loads in place of the
# system's: one with all twelve entry points, one without gss_inquire_context.
set(_gss_dir ${CMAKE_CURRENT_LIST_DIR})
foreach(_variant whole partial)
  set(_target kelvra_fake_gssapi_${_variant})
  add_library(${_target} MODULE ${_gss_dir}/fake_gssapi.c)
  set_target_properties(${_target} PROPERTIES PREFIX "lib" OUTPUT_NAME "kelvrafake_gssapi_${_variant}"
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/security)
  if(_variant STREQUAL "partial")
    target_compile_definitions(${_target} PRIVATE FAKE_GSS_PARTIAL)
  endif()
  kelvra_target_warnings(${_target})
  add_dependencies(test_support_security ${_target})
endforeach()
target_compile_definitions(test_support_security PRIVATE
                           KELVRA_FAKE_GSSAPI_DIR="${CMAKE_CURRENT_BINARY_DIR}/security")

# Its code runs on several threads: ThreadSanitizer checks it too.
kelvra_test_labels(test_support_security tsan)
