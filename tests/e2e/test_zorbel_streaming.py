"""Results read while their command runs (STREAM_RESULTS=true, Presto), end to
end through the driver manager against the service emulator and s3rver
(behind the emulator's S3 route): a command that writes its result files
while it runs (the emulator's "run_ms"), one whose files are all there at
its end, and commands whose rows come inline in the final status. Every row is
compared with what the emulator ran, cell by cell and in order. A stop in the
middle of the stream (a close, a cancel) ends the driver's threads and the
command at once.

Through pyodbc under unixODBC; with E2E_CLIENT="PROGRAM WIDTH" through that
build of the C client (tests/e2e/client, streaming_cases.c for the stops)."""

import os
import re
import subprocess

import pyodbc
import pytest

from emulator_client import Account
from test_zorbel_result_files import s3_account, value

# About 60 bytes a row; the driver's file reads ranges of 1,024 bytes.
ROWS = 2000
QUERY = ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
         "SELECT n.i, c.name, o.amount, 'row ' || n.i FROM n JOIN customers c ON c.id = 1 + n.i %% 3 "
         "LEFT JOIN orders o ON o.order_id = 5000000001 + n.i %% 4 ORDER BY n.i" % ROWS)
RUN_MS = 2000

CASES = [
    # (name, USE_S3, scenario script)
    # The command runs on until the driver has read a file (a minute at most):
    # a driver that waits for the command's end reads only after that minute.
    ("files-written-while-running", "true",
     {"files": 4, "run_ms": RUN_MS, "first_file_ms": 200, "dir_marker": True, "until_read_ms": 60000}),
    ("files-there-at-the-end", "true", {"files": 3, "polls": 2, "dir_marker": True}),
    # The connection does not ask for files: the final status carries the rows.
    ("inline", "false", {"polls": 2}),
    ("inline-after-running", "false", {"run_ms": 500}),
]


def fetch(account, use_s3):
    """The rows, each a list of values (None for NULL)."""
    client = os.environ.get("E2E_CLIENT")
    if client is None:
        connection = account.connect("Presto", USE_S3=use_s3, STREAM_RESULTS="true")
        try:
            cursor = connection.cursor()
            cursor.execute(QUERY)
            return [list(row) for row in cursor.fetchall()]
        finally:
            connection.close()
    program, width = client.split()
    run = subprocess.run([program, width, "rows",
                          account.connection_string("Presto", USE_S3=use_s3, STREAM_RESULTS="true"), QUERY],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    output = run.stdout.decode("utf-8")
    assert run.returncode == 0, output[-2000:]
    return [[None if cell == "\\N" else cell for cell in line[1:].split("\x1f")]
            for line in output.split("\n") if line.startswith("\x1e")]


@pytest.mark.parametrize("name,use_s3,script", CASES, ids=[c[0] for c in CASES])
def test_streamed_rows_are_whole_and_in_order(name, use_s3, script):
    account = Account(**s3_account())
    account.scenario("RECURSIVE", script)

    rows = fetch(account, use_s3)

    command = account.commands()[-1]
    assert command["error"] is None
    kinds = [kind.lower() for _name, kind in command["columns"]]
    expected = [[value(None if cell == "NULL" else cell, kind) for cell, kind in zip(row, kinds)]
                for row in command["cells"]]
    assert len(expected) == ROWS
    got = [[value(cell, kind) for cell, kind in zip(row, kinds)] for row in rows]
    assert len(got) == len(expected)
    for number, (wanted, seen) in enumerate(zip(expected, got)):
        assert seen == wanted, "row %d" % number
    requests = account.requests()
    reads = [r for r in requests if r["method"] == "GET" and ".dir/0000" in r["path"]]
    if use_s3 == "false":
        assert not reads
    if "until_read_ms" in script:
        # Rows came while the command ran: the first file was read before any
        # status said the command had ended.
        assert command["first_read_at"] is not None and command["ended_at"] is not None, command
        assert command["first_read_at"] < command["ended_at"], command


# A command that runs for two minutes, its first file written at once and the
# next ones 20 seconds apart: the first row comes at once, and a fetch beyond
# the first file waits for the next one.
LONG = {"files": 6, "run_ms": 120000, "first_file_ms": 0, "dir_marker": True}


def stop_mid_stream(how):
    program, width = os.environ["E2E_CLIENT"].split()
    account = Account(**s3_account())
    account.scenario("RECURSIVE", LONG)
    run = subprocess.run([program, width, "stream-stop",
                          account.connection_string("Presto", USE_S3="true", STREAM_RESULTS="true"), QUERY, how],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=90)
    output = run.stdout.decode("utf-8")
    assert run.returncode == 0 and output.endswith("OK\n"), output[-2000:]
    return account, output


def number(output, label):
    match = re.search(re.escape(label) + r" \+?(-?\d+)", output)
    assert match, output
    return int(match.group(1))


@pytest.mark.parametrize("how", ["close", "cancel"])
def test_a_stop_mid_stream_ends_the_threads_and_the_command(how):
    if "E2E_CLIENT" not in os.environ:
        pytest.skip("the stops run through the C client (E2E_CLIENT)")
    account, output = stop_mid_stream(how)

    # The streaming threads were there, and are gone after the stop.
    assert number(output, "threads while streaming:") >= 2, output
    assert number(output, "threads after the stop:") <= 0, output
    # At once, not when the command ends (loose: a loaded machine).
    assert number(output, "stop took:") < 30000, output
    if how == "cancel":
        assert "fetch: HY008" in output, output
    assert account.commands()[-1]["killed"], output
