"""Connections that threads and the driver manager's pool share, through the C
client (tests/e2e/client/threads_pool_cases.c; E2E_CLIENT="PROGRAM WIDTH"
names the build) against the service emulator:

- a disconnect, or the free of a statement, while another thread's execution
  is inside the driver on the statement waits for that call to leave before
  the statement goes (the ThreadSanitizer run checks that nothing is freed
  under it);
- a reset connection (SQL_ATTR_RESET_CONNECTION, what unixODBC sets when it
  takes a connection back into its pool) gives the next user every attribute
  at its default, and runs statements synchronously;
- unixODBC's pool (Pooling = Yes, CPTimeout for the driver, in an odbcinst.ini
  of this run's own) takes connections back with their statements still open,
  cycle after cycle, inline and from S3: the threads and the memory of the
  statements it left go back, and no user sees the last one's attributes."""

import os
import re
import shutil
import subprocess
import tempfile

import pytest

from emulator_client import Account
from test_zorbel_result_files import s3_account
from test_zorbel_waits import signal_when

CLIENT = os.environ["E2E_CLIENT"].split()
CLIENT_SECONDS = 300
CYCLES = 50
FETCHED = 100
# Rows of some 60 bytes: inline, the result a statement left behind holds
# some 0.7 MB; from S3 it holds a reader thread, and the read runs ahead of
# the 100 rows fetched (the environment reads files in ranges of 1 KiB).
ROWS = {"inline": 10000, "s3": 5000}


def big_query(rows):
    return ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
            "SELECT n.i, 'a row of the pooled query, some fifty bytes long' AS filler FROM n" % rows)


def client(case, connection, *arguments, env=None):
    """The C client running the case; a line on its standard input signals it."""
    process = subprocess.Popen(CLIENT + [case, connection] + list(arguments), stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    return process


def output_of(process):
    try:
        return process.communicate(timeout=CLIENT_SECONDS)[0].decode()
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


@pytest.mark.parametrize("what", ["disconnect", "statement"])
def test_a_free_waits_for_the_call_inside_the_driver(what):
    if what == "statement" and CLIENT[1] == "4":
        pytest.skip("iODBC itself refuses to free a statement that another thread's call is in")
    account = Account()
    # Half a second of polls: the execution is inside the driver when the
    # free comes, and ends by itself.
    account.scenario("slow", {"polls": 10})
    process = client("free-in-call", account.connection_string("Presto"), "SELECT 7 AS slow", what)
    # The free comes once the service has the command: the call is then
    # inside the driver, polling.
    signal_when(lambda: bool(account.commands()), process)
    output = output_of(process)
    assert output.endswith("OK\n"), output
    assert "%s: 0\n" % what in output and "execute: 0 \n" in output, output
    [command] = account.commands()
    assert not command["killed"], output


def test_a_reset_connection_comes_back_with_its_defaults():
    output = output_of(client("reset-attributes", Account().connection_string("Presto")))
    assert output.endswith("OK\n"), output
    # The attributes the driver keeps itself, those it hands the data store,
    # and the statement attributes set on the connection (through the ANSI
    # function under unixODBC, the wide one under iODBC).
    names = ["ASYNC_ENABLE", "ASYNC_ENABLE of a statement", "METADATA_ID", "METADATA_ID of a statement",
             "CONNECTION_TIMEOUT", "LOGIN_TIMEOUT", "ACCESS_MODE", "TXN_ISOLATION", "QUIET_MODE",
             "QUERY_TIMEOUT of a statement", "MAX_ROWS of a statement", "NOSCAN of a statement",
             "RETRIEVE_DATA of a statement"]
    for name in names:
        assert "%s: changed, reset\n" % name in output, output
    # The driver keeps SQL_ATTR_MAX_LENGTH at 0 (and says so): still 0 after the reset.
    assert "MAX_LENGTH of a statement: not taken\n" in output, output


def pooled_odbcsysini():
    """unixODBC's configuration folder of the environment, its odbcinst.ini
    with pooling on and a pool time-out for the service driver; in a folder of
    this run's own beside the environment's, gone when the run ends."""
    source = os.environ["ODBCSYSINI"]
    folder = tempfile.mkdtemp(prefix="pool-", dir=os.path.dirname(os.environ["KELVRAINI"]))
    shutil.copy(os.path.join(source, "odbc.ini"), folder)
    with open(os.path.join(source, "odbcinst.ini")) as ini:
        text = ini.read()
    text = re.sub(r"(\[ZorbelODBC\]\n)", r"\1CPTimeout = 600\n", text)
    with open(os.path.join(folder, "odbcinst.ini"), "w") as ini:
        ini.write("[ODBC]\nPooling = Yes\n\n" + text)
    return folder


@pytest.mark.skipif(CLIENT[1] != "2", reason="unixODBC's pool")
@pytest.mark.parametrize("road", ["inline", "s3"])
def test_a_pooled_connection_gives_back_the_statements_left_open(road):
    account = Account(**(s3_account() if road == "s3" else {}))
    connection = account.connection_string("Presto", USE_S3="true" if road == "s3" else "false")
    folder = pooled_odbcsysini()
    try:
        env = dict(os.environ, ODBCSYSINI=folder)
        # Freed memory goes back at once under AddressSanitizer, as without it.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=0"
        output = output_of(client("pooled-cycles", connection, big_query(ROWS[road]), str(CYCLES), str(FETCHED),
                                  env=env))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    assert output.endswith("OK\n"), output
    # One connection of the driver served every user: the pool's (a connect
    # asks the service who it is).
    connects = [r for r in account.requests() if r["path"].startswith("/api/v1.2/about")]
    assert len(connects) == 1, output
    grown = re.search(r"^grown by: (-?\d+) threads, (-?\d+) KiB$", output, re.M)
    assert grown, output
    # Each statement left behind kept its rows (some 0.7 MB inline: 30 MB in
    # all) or a reader thread; what comes and goes between cycles is a few MB.
    assert int(grown.group(1)) <= 2, output
    assert int(grown.group(2)) < 16 * 1024, output
