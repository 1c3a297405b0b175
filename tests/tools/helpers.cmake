# Its code runs on several threads: ThreadSanitizer checks it too.
kelvra_test_labels(test_tools tsan)

# A host of the trace channel alone (trace_writer.c), whose processes write
# one trace file with option l: two independent ones taking turns, and a
# parent's threads with its forked children (test_trace_sharing.py). Its
# threads write while the children are forked: ThreadSanitizer checks it too.
add_executable(kelvra_trace_writer ${CMAKE_CURRENT_LIST_DIR}/trace_writer.c)
target_link_libraries(kelvra_trace_writer PRIVATE kelvra_tools)
kelvra_target_warnings(kelvra_trace_writer)
add_test(NAME tools.TraceFileSharedByProcesses
         COMMAND env TRACE_WRITER=$<TARGET_FILE:kelvra_trace_writer>
                 /usr/bin/python3 -B -m pytest -q -p no:cacheprovider ${CMAKE_CURRENT_LIST_DIR}/test_trace_sharing.py)
set_tests_properties(tools.TraceFileSharedByProcesses PROPERTIES LABELS "tools;tsan" TIMEOUT 300)
