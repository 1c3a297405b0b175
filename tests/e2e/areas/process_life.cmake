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
