# Processes that share a log folder, and the host's signal dispositions
# (test_zorbel_log_sharing.py, test_zorbel_signals.py, through the C client
# under each manager): independent processes writing one LogPath through its
# rotations, with and without UseLogPrefix, keep every line whole and counted;
# SIGPIPE stays the host's handler, or SIG_DFL, at every moment of eight
# threads connecting, querying over HTTP and HTTPS and disconnecting.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.LogSharing CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_log_sharing.py)
  e2e_pytest(NAME ${_manager}.client.SignalDispositions CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_signals.py)
endforeach()
# exit() while a result is read (test_zorbel_exit.py): a result streamed from
# S3, one read from Azure and inline rows, the host's exit handler registered
# before the first ODBC call sleeping 300 ms and then, in half the runs,
# freeing every handle; each run exits with its own status. Through the C
# client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.ExitMidRead CLIENT ${_manager}
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_exit.py)
endforeach()
# The stop of the driver's threads at the end of the process: ThreadSanitizer
# checks the unixODBC run too.
set_tests_properties(e2e.unixODBC.client.ExitMidRead PROPERTIES LABELS "e2e;tsan")
# Connections that eight threads make and free over one application
# environment (handle_life_cases.c): the managers free the driver environment
# they share with the last of them, so the driver ends and starts again while
# other threads' frees are still leaving it; through the test driver and the
# service's, under each manager. ThreadSanitizer checks both runs.
foreach(_manager unixODBC iODBC)
  string(TOLOWER ${_manager} _lower)
  e2e_test(NAME ${_manager}.client.SharedEnvironmentChurn PASS "churn: 8 threads, 40 rounds, every call succeeded\nOK\n$"
           COMMAND ${_client_${_lower}} shared-env-churn "DSN=kelvra-test\nDSN=zorbel" 8 40)
  set_tests_properties(e2e.${_manager}.client.SharedEnvironmentChurn PROPERTIES LABELS "e2e;tsan")
endforeach()
# The signal run's eight threads connect and disconnect over one application
# environment too: ThreadSanitizer checks the unixODBC run.
set_tests_properties(e2e.unixODBC.client.SignalDispositions PROPERTIES LABELS "e2e;tsan")
# A host that forks while the driver works (test_zorbel_fork.py, through the
# C client under each manager): children forked while the parent's threads
# fetch and connect by data source name connect and query, children forked
# while the parent's threads allocate and free handles and set attributes
# (the log off, at TRACE, and traced with each line locked into the trace
# file the children append to as well) connect and free theirs, a child's
# asynchronous queries after the parent's, each child's log in its own
# process's file, children's exit() leaving the parent's trace whole, forks
# after the library was loaded and unloaded.
# Each case runs on its own: one that hangs before its fix spends its bound.
# The compiler's AddressSanitizer keeps its allocator's lock as a thread of the
# parent held it at the fork, so a child forked while the parent's threads
# allocate waits in its first allocation whatever the driver does: the cases
# whose parent works on other threads at the fork are left to the other
# builds there.
set(_fork_cases ForkAsync:asynchronous ForkExitTrace:exit_leaves ForkAfterUnload:unloaded)
if(NOT KELVRA_SANITIZE)
  list(APPEND _fork_cases ForkWhileBusy:while_the_driver_works ForkLogs:own_processs_file
       "ForkWhileHandles:while_handles and log_off" "ForkWhileHandlesLogged:while_handles and log_trace"
       "ForkWhileHandlesTraced:while_handles and trace_locked")
endif()
foreach(_manager unixODBC iODBC)
  foreach(_case ${_fork_cases})
    string(REPLACE ":" ";" _case "${_case}")
    list(GET _case 0 _name)
    list(GET _case 1 _filter)
    e2e_pytest(NAME ${_manager}.client.${_name} CLIENT ${_manager}
               SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_fork.py ARGS -k "${_filter}")
  endforeach()
endforeach()
# ThreadSanitizer checks the parent's side of the forks, its fork handlers
# taking the driver's locks while the parent's threads work, through unixODBC.
# Its allocator keeps a lock of its own as a thread of the parent held it at
# the fork, as AddressSanitizer's does: a child of the handles' runs, whose
# parent allocates on every call of three threads, may wait there whatever
# the driver does, so those runs are the optimised tree's alone.
if(NOT KELVRA_SANITIZE)
  set_tests_properties(e2e.unixODBC.client.ForkWhileBusy PROPERTIES LABELS "e2e;tsan")
endif()
