"""The orders in which real client libraries call the driver, through a driver
manager against the service emulator: a prepared statement is described
before every execution (node's odbc package, PHP's PDO_ODBC), and a statement
that a cancel reached runs the next statement, whether the application closes
the cursor first (C programs and libraries that close with SQLCloseCursor) or
not.

Through the C client (tests/e2e/client, E2E_CLIENT="PROGRAM WIDTH": unixODBC
with width 2, iODBC with width 4); the node cases through node's odbc package
itself (tests/e2e/node) under unixODBC, installed by scripts/npm-peers.sh."""

import os
import re
import subprocess

import pytest

from emulator_client import Account
from test_zorbel_result_files import QUERY as FILES_QUERY
from test_zorbel_result_files import s3_account
from test_zorbel_statements import Steps
from test_zorbel_waits import signal_when

CLIENT = os.environ.get("E2E_CLIENT", "").split()
IODBC = CLIENT[1:] == ["4"]
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SQL_ERROR, SQL_NO_DATA = -1, 100
LONG = 100000


@pytest.mark.parametrize("engine", ["Hive", "Presto"])
def test_a_prepared_statement_is_described_again_after_each_execution(engine):
    """node's odbc and PDO_ODBC describe the markers before each execution
    and bind as described: the description after an execution is the one
    before it, whatever state the execution left, and so the second value is
    taken as whole as the first."""
    account = Account()
    run = Steps(account.connection_string(engine),
                "direct:CREATE TABLE words (w string)",
                "prepare:INSERT INTO words VALUES (?)", "param:1", "text:%d" % LONG, "param:1", "text:%d" % LONG,
                # A query's cursor open, positioned, closed: it is described all along.
                "prepare:SELECT count(*) FROM words WHERE w <> ?", "param:1", "text:5", "param:1", "fetch",
                "param:1", "closecursor", "param:1",
                "direct:SELECT length(w) FROM words", "rows")
    described = run.lines[2]
    assert described[:3] == ("param", 0, "-") and described[3].split()[1] == str(LONG), described
    outcomes = run.outcomes()
    assert outcomes == [
        ("direct", 0, "-"), ("prepare", 0, "-"), described, ("text", 0, "-"), described, ("text", 0, "-"),
        ("prepare", 0, "-"), described, ("text", 0, "-"), described, ("fetch", 0, "-"), described,
        ("closecursor", 0, "-"), described, ("direct", 0, "-"), ("rows", SQL_NO_DATA, "-", "2")], run.output
    assert run.rows == [str(LONG)] * 2


@pytest.mark.parametrize("engine", ["Hive", "Presto"])
def test_node_odbc_runs_a_prepared_statement_again_with_a_new_value(engine):
    """node's odbc package itself (under unixODBC): prepare once, then bind
    and execute twice, each value as long as the column holds."""
    package = os.path.join(ROOT, "node_modules", "odbc")
    if not os.path.isdir(package):
        if os.environ.get("KELVRA_TESTS_STRICT") == "1":
            pytest.fail("node's odbc package is not installed: run scripts/npm-peers.sh")
        pytest.skip("node's odbc package is not installed (scripts/npm-peers.sh)")
    account = Account()
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node", "prepare_bind_execute.js")
    environment = dict(os.environ, NODE_PATH=os.path.join(ROOT, "node_modules"))
    completed = subprocess.run(["node", script, account.connection_string(engine), str(LONG)], capture_output=True,
                               text=True, timeout=120, env=environment)
    lines = ["executed: a", "executed: b", 'rows: [["a",%d],["b",%d]]' % (LONG, LONG), "OK", ""]
    assert completed.stdout.split("\n") == lines, completed.stdout + completed.stderr


NEXT = "SELECT id, name, email FROM customers ORDER BY id"


# The result file whose first read a held fetch waits for (the execution
# reads the first one).
HELD_FILE = r"\.dir/000001_0$"


def result_files(account, fault=None):
    """The query's rows in three result files in S3; a fault on the first read
    of the second."""
    account.scenario("RECURSIVE", {"files": 3, "dir_marker": True})
    if fault is not None:
        account.fault(path=r"^/__s3/.*" + HELD_FILE, method="GET", times=1, **fault)
    return account.connection_string("Hive", USE_S3="true")


def run_cancel_reuse(account, connection, when, how, close):
    """The client's lines by verb, and the next statement's rows; for a
    cancelled fetch, the cancel is sent once the fetch waits for the held
    range."""
    command = CLIENT + ["cancel-reuse", connection, FILES_QUERY, when, how, close, NEXT]
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        if when == "fetch":
            signal_when(lambda: any(re.search(HELD_FILE, r["path"]) for r in account.requests()), process)
        output = process.communicate(timeout=90)[0].decode()
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    assert output.endswith("OK\n") and "FAILED" not in output, output
    lines, rows = {}, []
    for line in output.split("\n"):
        if line.startswith("\x1e"):
            rows.append(line[1:].split("\x1f"))
        elif re.match(r"^(fetch|cancel|closecursor|next): ", line):
            verb, rest = line.split(": ", 1)
            code, state, words = (rest.split(" ", 2) + [""])[:3]
            lines[verb] = (int(code), state, words)
    return lines, rows, output


def expected_rows(account):
    command = account.commands()[-1]
    assert command["error"] is None and "customers" in command["text"], command
    return [["\\N" if cell is None or cell == "NULL" else str(cell) for cell in row] for row in command["cells"]]


CANCELS = [("fetch", "cancel"), ("idle", "cancel"), ("idle", "cancel-handle")]


@pytest.mark.parametrize("close", ["closecursor", "none"])
@pytest.mark.parametrize("when,how", CANCELS, ids=["-".join(c) for c in CANCELS])
def test_a_statement_that_a_cancel_reached_runs_the_next_statement(when, how, close):
    """The driver keeps the cursor as the manager records the cancel: an open
    cursor with no call running is closed under both managers; one whose
    fetch the cancel ended is closed under unixODBC and kept open under iODBC
    (as ODBC says). SQLCloseCursor then answers as on the cursor so recorded
    (unixODBC refuses it itself; iODBC passes it on), and the next statement on
    the handle runs and reads its own rows, whole, none of the old result's
    among them; only iODBC refuses it, itself, on the cursor it keeps open
    until the application closes it."""
    if how == "cancel-handle" and IODBC:
        pytest.skip("iODBC 3.52 has no SQLCancelHandle")
    account = Account(**s3_account())
    connection = result_files(account, {"action": "stall", "seconds": 60} if when == "fetch" else None)
    lines, rows, output = run_cancel_reuse(account, connection, when, how, close)
    if when == "fetch":
        assert lines["fetch"][:2] == (SQL_ERROR, "HY008"), output
    else:
        assert lines["cancel"][:2] == (0, "-"), output
    kept_open = IODBC and when == "fetch"
    if close == "closecursor":
        code, state, message = lines["closecursor"]
        if kept_open:
            assert (code, state) == (0, "-"), output
        else:
            assert (code, state) == (SQL_ERROR, "24000"), output
            assert ("[Zorbel][ODBC]" if IODBC else "[unixODBC][Driver Manager]") in message, output
    elif kept_open:
        code, state, message = lines["next"]
        assert (code, state) == (SQL_ERROR, "24000") and "[iODBC][Driver Manager]" in message, output
        return
    assert lines["next"][:2] == (0, "-"), output
    assert rows == expected_rows(account), output
