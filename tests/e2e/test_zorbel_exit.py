"""A process that calls exit() while it reads a result, end to end through the
driver manager against the service emulator and the object stores: a result
streamed from S3 files (read ahead on the driver's threads while the command
runs), one read from Azure blobs (read ahead too), and inline rows as the
control. The host's exit handler is registered before the first ODBC call, so
it runs after the driver library's static objects are gone: it sleeps 300 ms
(the driver's threads must be stopped by then) and, in the "free" runs, then
cancels, frees the statement, disconnects and frees the connection and the
environment. Every run exits with its own status, 0, and every call of the
handler succeeds.

Through the C client (E2E_CLIENT="PROGRAM WIDTH", exit_cases.c)."""

import os
import subprocess

import pytest

from emulator_client import Account
from test_zorbel_result_files import azure_account, s3_account

# Rows enough for many ranges of 1,024 bytes (odbcenv.sh): the read-ahead is
# still at work after the first ten rows.
ROWS = 2000
QUERY = ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
         "SELECT n.i, c.name, 'row ' || n.i FROM n JOIN customers c ON c.id = 1 + n.i %% 3 ORDER BY n.i" % ROWS)


def inline_account():
    return {}


CASES = [
    # (name, account, engine, connection settings, scenario)
    # Files written while the command runs: the listing and the polling
    # threads are at work beside the read-ahead.
    ("s3-streamed", s3_account, "Presto", {"USE_S3": "true", "STREAM_RESULTS": "true"},
     {"files": 4, "run_ms": 2000, "first_file_ms": 0, "dir_marker": True}),
    ("azure", azure_account, "Spark", {"USE_S3": "true", "APPID": "42"}, {"files": 3, "dir_marker": True}),
    ("inline", inline_account, "Presto", {"USE_S3": "false"}, {}),
]

# Each run is a process of its own; the crash this guards against came in
# every run once the host's handler was slow.
RUNS = 3


@pytest.mark.parametrize("how", ["sleep", "free"])
@pytest.mark.parametrize("name,make_account,engine,settings,script", CASES, ids=[c[0] for c in CASES])
def test_exit_mid_read_ends_with_the_process_status(name, make_account, engine, settings, script, how):
    program, width = os.environ["E2E_CLIENT"].split()
    account = Account(**make_account())
    account.scenario("RECURSIVE", script)
    connection = account.connection_string(engine, **settings)
    for run in range(RUNS):
        done = subprocess.run([program, width, "exit-mid-read", connection, QUERY, how],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
        output = done.stdout.decode("utf-8", "replace")
        assert done.returncode == 0, "run %d ended with %d:\n%s" % (run, done.returncode, output[-3000:])
        assert "fetched: 10\n" in output and output.endswith("host handler done\n"), output[-3000:]
        if how == "free":
            assert "cleanup: 0 0 0 0 0\n" in output, output[-3000:]
