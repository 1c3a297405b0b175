# Its code runs on several threads: ThreadSanitizer checks it too.
kelvra_test_labels(test_tools tsan)

# A host of the trace channel alone (trace_writer.c), whose processes write
# one trace file with option l (test_trace_sharing.py): two independent ones
# taking turns, and a parent's threads with its forked children. The latter's
# threads write while the children are forked: ThreadSanitizer checks it too.
# The compiler's AddressSanitizer keeps its allocator's locks as a thread of
# the parent held them at the fork, and a child of a parent with threads
# waits for them (at its exit, in the leak check): that run is left to the
# other builds there.
add_executable(kelvra_trace_writer ${CMAKE_CURRENT_LIST_DIR}/trace_writer.c)
target_link_libraries(kelvra_trace_writer PRIVATE kelvra_tools)
kelvra_target_warnings(kelvra_trace_writer)
set(_trace_cases TraceSharedByTwoProcesses:two_processes)
if(NOT KELVRA_SANITIZE)
  list(APPEND _trace_cases TraceSharedWithForkedChildren:forked_children)
endif()
foreach(_case ${_trace_cases})
  string(REPLACE ":" ";" _case "${_case}")
  list(GET _case 0 _name)
  list(GET _case 1 _filter)
  add_test(NAME tools.${_name}
           COMMAND env TRACE_WRITER=$<TARGET_FILE:kelvra_trace_writer>
                   /usr/bin/python3 -B -m pytest -q -p no:cacheprovider -k ${_filter}
                   ${CMAKE_CURRENT_LIST_DIR}/test_trace_sharing.py)
  set_tests_properties(tools.${_name} PROPERTIES LABELS "tools" TIMEOUT 300)
endforeach()
if(NOT KELVRA_SANITIZE)
  set_tests_properties(tools.TraceSharedWithForkedChildren PROPERTIES LABELS "tools;tsan")
endif()
