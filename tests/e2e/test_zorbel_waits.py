"""Every wait is bounded and every cancel lands, end to end: each call ends
within the time limit the application set (or the driver's own request
bounds) plus a margin, with the SQLSTATE of its class, and a cancel at any
moment of a call cancels it and the command on the service. Connection
failures report the state of their class and a message that names the
problem. The connections kept open to the service and the stores serve the
next query whatever a failure, time-out or cancel left of them, and serve
statements of several connections fetching at once.

Through the C client (tests/e2e/client, the build that E2E_CLIENT="PROGRAM
WIDTH" names: unixODBC's or iODBC's) against the service emulator's scripted
faults; the cases named pyodbc through pyodbc under unixODBC, which connects a
second time through the ANSI function when the wide one fails.

The cases of a trickling reply run with the environment's driver
configuration file (KELVRAINI) plus short request bounds (BOUNDS), so that
they end in seconds; the file lives in a folder of this run's own beside the
environment's, gone when the run ends. Every other case has the driver's
usual bounds, which a loaded machine keeps to.

The times hold on a loaded machine: a call may end up to SLACK seconds after
its limit, while every fault that it must not wait out lasts a minute or
more (a held command runs until it is killed), so that an unbounded wait
still fails; the message names the limit that ended the call, so that a call
ended by another, longer limit fails too. A cancel is sent once the emulator
has seen the call get as far as the case means to cancel it at, never after
a fixed time."""

import collections
import os
import re
import subprocess
import threading
import time

import pyodbc
import pytest

from emulator_client import STATE, Account, driver_file
from test_zorbel_result_files import QUERY as FILES_QUERY
from test_zorbel_result_files import azure_account, s3_account, value

# What a loaded two-core machine may add to a call; far less than any fault
# that a call must not wait out lasts.
SLACK = 20.0
# The longest a client process may take, faults waited out included.
CLIENT_SECONDS = 120
BOUNDS = {"LowSpeedTimeout": 2, "LowSpeedLimit": 1024, "RequestTimeout": 3}
BOUNDED_INI = driver_file("zorbel-waits-", BOUNDS)

Outcome = collections.namedtuple("Outcome", "state message seconds rows cancelled")


def _outcome(output, prefix=""):
    found = re.search(r"^%soutcome: (\S+) ?(.*)$" % prefix, output, re.M)
    elapsed = re.search(r"^%selapsed-ms: (\d+)$" % prefix, output, re.M)
    rows = re.search(r"^%srows: (\d+)$" % prefix, output, re.M)
    cancelled = re.search(r"^%scancel-ms: (\d+)$" % prefix, output, re.M)
    assert found and elapsed and "FAILED" not in output, output
    return Outcome(found.group(1), found.group(2), int(elapsed.group(1)) / 1000.0,
                   int(rows.group(1)) if rows else None, int(cancelled.group(1)) / 1000.0 if cancelled else None)


def signal_when(ready, process):
    """Sends the client its cancel once ready() holds (polled, with a short
    pause between looks); fails when that moment never comes."""
    deadline = time.monotonic() + CLIENT_SECONDS / 2
    while not ready():
        if process.poll() is not None:
            return  # the call ended uncancelled: its outcome tells
        assert time.monotonic() < deadline, "the call never got as far as the cancel was meant for"
        time.sleep(0.02)
    try:
        process.stdin.write(b"cancel\n")
        process.stdin.flush()
    except BrokenPipeError:
        pass  # it ended as the moment came: its outcome tells


def client_output(connection, sql, how, seconds=None, next_sql=None, ready=None, bounded=False):
    """The C client's output; with ready, a function that tells when the call
    has got as far as the cancel is meant for; bounded, with the short request
    bounds."""
    program, width = os.environ["E2E_CLIENT"].split()
    command = [program, width, "timed", connection, sql, how] + ([] if seconds is None else [str(seconds)])
    if next_sql is not None:
        command += ([] if seconds is not None else ["0"]) + [next_sql]
    environment = dict(os.environ, KELVRAINI=BOUNDED_INI) if bounded else None
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               env=environment)
    try:
        if ready is not None:
            signal_when(ready, process)
        return process.communicate(timeout=CLIENT_SECONDS)[0].decode()
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def run_client(connection, sql, how, seconds=None, next_sql=None, ready=None, bounded=False):
    """The judged call's outcome; with next_sql, also that of the query the
    same connection runs after it."""
    output = client_output(connection, sql, how, seconds, next_sql, ready, bounded)
    if next_sql is not None:
        return _outcome(output), _outcome(output, "next-")
    return _outcome(output)


def fault_played(account):
    """The account's one fault has been played (a request took it)."""
    return [fault["times"] for fault in account.faults()] == [0]


def requested(pattern):
    """A request whose path matches the pattern has reached the emulator."""
    return lambda account: any(re.search(pattern, request["path"]) for request in account.requests())


def inline(account, engine="Hive", **settings):
    return account.connection_string(engine, **settings)


def held(account):
    # A command that keeps running until it is killed.
    account.scenario("held", {"polls": 100000})
    return inline(account)


def stall(path, method=None):
    def arrange(account):
        account.fault(path=path, method=method, action="stall", seconds=60, times=None)
        return inline(account)
    return arrange


def trickle(path):
    def arrange(account):
        account.fault(path=path, action="trickle", rate=5, bytes=10000000, times=None)
        return inline(account)
    return arrange


def submit_delayed(account):
    account.fault(path=r"^/api/v1\.2/commands\?", method="POST", action="delay", seconds=1)
    return held(account)


def files(fault, times=None):
    # Result files in S3, read in ranges of 1,024 bytes; the fault plays on the
    # second file, which the fetching reads.
    def arrange(account):
        account.scenario("RECURSIVE", {"files": 3, "dir_marker": True})
        account.fault(path=r"^/__s3/.*\.dir/000001_0$", method="GET", times=times, **fault)
        return account.connection_string("Hive", USE_S3="true")
    return arrange


def once(path, method=None, **fault):
    # A fault of the service, played on the first request that matches.
    def arrange(account):
        account.fault(path=path, method=method, times=1, **fault)
        return inline(account)
    return arrange


# A case's least and most seconds count from the call's start, or for a
# cancel from the cancel; words are in the message of the call's failure;
# bounded, it runs with the short request bounds.
Case = collections.namedtuple("Case", "name spec arrange sql how seconds ready state words least most killed bounded",
                              defaults=(False,))
STATUS = "status_with_results"
TABLE = [
    # An endpoint that takes the connect's first request and never answers.
    Case("login-timeout", {}, stall("about"), "SELECT 1", "connect", 1, None, "HYT00", ["SQL_ATTR_LOGIN_TIMEOUT"], 1,
         1, False),
    # A catalog call whose requests the service never answers.
    Case("connection-timeout", {}, stall("hive"), "default", "tables", 1, None, "HYT01",
         ["SQL_ATTR_CONNECTION_TIMEOUT"], 1, 1, False),
    # A status reply that trickles for ever: the low-speed limit ends each
    # attempt, the request time all of them.
    Case("trickling-status", {}, trickle(STATUS), "select 1 as one", "query", None, None, "HYT00",
         ["RequestTimeout"], BOUNDS["LowSpeedTimeout"], BOUNDS["RequestTimeout"], False, True),
    Case("query-timeout", {}, held, "select 42 as held", "query", 1, None, "HYT00", ["SQL_ATTR_QUERY_TIMEOUT"], 1, 1,
         True),
    # Cancelled right after the first SQL_STILL_EXECUTING.
    Case("cancel-before-submit", {}, held, "select 42 as held", "cancel-async", None, None, "HY008", [], 0, 0, True),
    # The submission waits for the service's answer (a second), which names
    # the command to kill.
    Case("cancel-during-submit", {}, submit_delayed, "select 42 as held", "cancel-run", None, fault_played, "HY008",
         [], 0, 1, True),
    Case("cancel-while-polling", {}, held, "select 42 as held", "cancel-run", None, requested(STATUS), "HY008", [],
         0, 0, True),
    Case("cancel-during-fetch", "s3", files({"action": "stall"}), FILES_QUERY, "cancel-fetch", None,
         requested(r"\.dir/000001_0$"), "HY008", [], 0, 0, False),
    # A range of 1,024 bytes at 5 bytes a second: each attempt ends at the
    # low-speed limit, the attempts together in the time of one request (and
    # the range's bytes at the low-speed limit), after the execution and the
    # ranges before it.
    Case("trickling-result-file", "s3", files({"action": "trickle", "rate": 5}), FILES_QUERY, "query", None, None,
         "HYT00", ["RequestTimeout"], BOUNDS["LowSpeedTimeout"], BOUNDS["RequestTimeout"] + 1, False, True),
]


@pytest.mark.parametrize("case", TABLE, ids=[c.name for c in TABLE])
def test_calls_end_within_their_limits(case):
    account = Account(**(s3_account() if case.spec == "s3" else {}))
    ready = None if case.ready is None else (lambda: case.ready(account))
    outcome = run_client(case.arrange(account), case.sql, case.how, case.seconds, ready=ready, bounded=case.bounded)
    assert outcome.state == case.state, outcome
    for word in case.words:
        assert word in outcome.message, outcome
    assert (outcome.cancelled is not None) == (ready is not None), outcome
    waited = outcome.seconds - (outcome.cancelled or 0)
    assert case.least - 0.5 <= waited <= case.most + SLACK, outcome
    commands = account.commands()
    if case.killed:
        # The command was submitted (at the latest once its submission returned)
        # and killed; a cancel before the submission leaves none.
        assert commands or case.how == "cancel-async", commands
        assert all(command["killed"] for command in commands), commands


# A connection keeps its connections to the service and the stores open
# between requests. Whatever a failure, a time-out or a cancel left of them,
# the next query of the same connection runs whole, and no submission reaches
# the service twice. The judged call runs on a connection that already spoke
# to the service (the connect's requests), so its request goes over a kept one.
Kept = collections.namedtuple("Kept", "name spec arrange sql how seconds ready state words submissions")
SUBMIT = r"^/api/v1\.2/commands\?"
KEPT = [
    # A poll's reply cut mid-body, or a server error page: the poll is asked again.
    Kept("status-cut-mid-body", {}, once(STATUS, action="short_body"), "select 1 as one", "query", None, None, "OK",
         [], 2),
    Kept("status-server-error", {}, once(STATUS, action="non_json_500"), "select 1 as one", "query", None, None,
         "OK", [], 2),
    Kept("status-timed-out", {}, once(STATUS, action="stall", seconds=60), "select 1 as one", "query", 1, None,
         "HYT00", [], 2),
    Kept("cancel-mid-status", {}, once(STATUS, action="trickle", rate=5, bytes=100000), "select 1 as one",
         "cancel-run", None, fault_played, "HY008", [], 2),
    Kept("cancel-mid-range", "s3", files({"action": "stall"}, times=1), FILES_QUERY, "cancel-fetch", None,
         fault_played, "HY008", [], 2),
    # The server closes a kept connection after a reply, without saying so.
    Kept("closed-after-submission", {}, once(SUBMIT, "POST", action="close_after"), "select 1 as one", "query",
         None, None, "OK", [], 2),
    # The server takes a request and closes the kept connection unanswered (its
    # idle time ran out as the request came): a read goes again over a new
    # connection; a submission is never sent again, and the call fails.
    Kept("read-dropped", {}, once("/hive/", "GET", action="drop"), "default", "tables", None, None, "OK", [], 1),
    Kept("submission-dropped", {}, once(SUBMIT, "POST", action="drop"), "select 1 as one", "query", None, None,
         "08S01", ["closed a kept connection"], 2),
]


@pytest.mark.parametrize("case", KEPT, ids=[c.name for c in KEPT])
def test_the_next_query_runs_whole_after_a_kept_connection_failed(case):
    account = Account(**(s3_account() if case.spec == "s3" else {}))
    next_sql = FILES_QUERY if case.spec == "s3" else "SELECT name FROM customers ORDER BY id"
    ready = None if case.ready is None else (lambda: case.ready(account))
    first, then = run_client(case.arrange(account), case.sql, case.how, case.seconds, next_sql, ready)
    assert first.state == case.state, first
    for word in case.words:
        assert word in first.message, first
    assert (then.state, then.rows) == ("OK", 600 if case.spec == "s3" else 3), then
    submissions = [r for r in account.requests() if r["method"] == "POST"]
    assert len(submissions) == case.submissions, submissions
    assert [f["times"] for f in account.faults()] == [0], "the fault was played"


def test_statements_of_several_connections_fetch_result_files_at_once():
    """Two connections, one with results in S3 and one in Azure, each with
    three statements fetching at once: every result whole and its own, and
    each host sent only its own credentials (neither the API token to a store
    nor a store's signature to the service)."""
    accounts = [Account(**s3_account()), Account(**azure_account())]
    for account in accounts:
        account.scenario("RECURSIVE", {"files": 3, "dir_marker": True})
    counts = (600, 599, 598)
    sqls = [FILES_QUERY.replace("i < 600", "i < %d" % count) for count in counts]
    program, width = os.environ["E2E_CLIENT"].split()
    connections = "\n".join(a.connection_string("Presto" if a is accounts[0] else "Hive", USE_S3="true")
                            for a in accounts)
    output = subprocess.run([program, width, "parallel", connections] + sqls, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=CLIENT_SECONDS).stdout.decode("utf-8")
    assert output.endswith("OK\n") and "FAILED" not in output, output[-3000:]
    blocks = re.findall(r"^statement (\d) (\d)\n(.*?)^rows: (\d+)$", output, re.M | re.S)
    assert len(blocks) == len(accounts) * len(sqls), output[-3000:]
    for connection, sql, text, rows in blocks:
        account, count = accounts[int(connection)], counts[int(sql)]
        command = [c for c in account.commands() if len(c["cells"]) == count]
        assert len(command) == 1 and int(rows) == count, (connection, sql, rows)
        kinds = [kind.lower() for _name, kind in command[0]["columns"]]
        got = [[value(None if cell == "\\N" else cell, kind) for cell, kind in zip(line[1:].split("\x1f"), kinds)]
               for line in text.split("\n") if line.startswith("\x1e")]
        assert got == [[value(None if cell == "NULL" else cell, kind) for cell, kind in zip(row, kinds)]
                       for row in command[0]["cells"]], (connection, sql)
    for account in accounts:
        ids = {c["id"] for c in account.commands()}
        for request in account.requests():
            headers = {name.lower() for name in request["headers"]}
            if request["path"].startswith("/__s3/"):
                assert "x-auth-token" not in headers and request["path"].startswith("/__s3/e2e-"), request
            else:
                assert "authorization" not in headers and not any(h.startswith("x-ms-") for h in headers), request
                command = re.match(r"^/api/v1\.2/commands/(\d+)", request["path"])
                assert command is None or int(command.group(1)) in ids, request


# Connection failures: the state of their class, and what the message says.
HTML_404 = ("<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1><p>The requested URL "
            "was not found on this server.</p>" + "<p>padding</p>" * 200 + "</body></html>")
FailureCase = collections.namedtuple("FailureCase", "name settings fault state words")
FAILURES = [
    FailureCase("closed-port", {"ENDPOINT": "http://127.0.0.1:1/"}, None, "08001",
                ["http://127.0.0.1:1/api/v1.2/about cannot be reached"]),
    FailureCase("unknown-host", {"ENDPOINT": "http://no-such-host.invalid/"}, None, "08001",
                ["no-such-host.invalid"]),
    # TLS spoken to a plain HTTP port.
    FailureCase("tls-failure", {"ENDPOINT": "https://127.0.0.1:%d/" % STATE["http_port"]}, None, "08001",
                ["cannot be reached"]),
    # The emulator's trusted certificate, under a name it does not carry (Linux
    # delivers 0.0.0.0 to this machine).
    FailureCase("tls-wrong-host-name", {"ENDPOINT": "https://0.0.0.0:%d/" % STATE["https_port"]}, None, "08001",
                ["https://0.0.0.0:%d/api/v1.2/about cannot be reached" % STATE["https_port"], "host name"]),
    FailureCase("refused-token", {"APITOKEN": "not-an-account"}, None, "28000", ["API token", "401"]),
    FailureCase("unknown-engine", {"DSI": "Impala"}, None, "HY000", ["DSI", "Impala"]),
    FailureCase("proxy-port-not-a-number", {"PROXY_ENABLED": "true", "PROXY_HOST": "127.0.0.1", "PROXY_PORT": "31x"},
                None, "HY000", ["PROXY_PORT"]),
    FailureCase("spark-without-appid", {"DSI": "Spark"}, None, "HY000", ["APPID", "odbc.ini"]),
    FailureCase("missing-engine", {"DSI": None}, None, "08001", ["DSI", "odbc.ini", "connection string"]),
    FailureCase("not-the-service", {}, {"path": "about", "action": "status", "status": 404, "body": HTML_404,
                                        "content_type": "text/html"},
                "08001", ["404", "http://127.0.0.1:%d/api/v1.2/about" % STATE["http_port"], "404 Not Found"]),
]


@pytest.mark.parametrize("case", FAILURES, ids=[c.name for c in FAILURES])
def test_connection_failures_name_their_class(case):
    account = Account()
    if case.fault:
        account.fault(**case.fault)
    settings = dict(case.settings)
    connection = account.connection_string("Hive", **{k: v for k, v in settings.items() if v is not None})
    for key in [k for k, v in settings.items() if v is None]:
        connection = re.sub(r"(^|;)%s=[^;]*" % key, "", connection)
    outcome = run_client(connection, "SELECT 1", "connect")
    assert outcome.state == case.state, outcome
    for word in case.words:
        assert word in outcome.message, outcome
    # A page that is not the service's is never dumped into the message.
    assert "<" not in outcome.message and len(outcome.message) < 400, outcome


def test_tables_of_a_schema_that_does_not_exist_are_none():
    outcome = run_client(inline(Account(), SCHEMA_NAME="no_such_schema"), "%", "tables")
    assert (outcome.state, outcome.rows) == ("OK", 0), outcome


def test_an_asynchronous_statement_is_used_again_after_its_last_row():
    outcome = run_client(inline(Account()), "SELECT 1", "fetch-again")
    assert (outcome.state, outcome.rows) == ("OK", 2), outcome


def test_an_asynchronous_fetch_past_the_last_row_of_result_files_ends_at_once():
    # Three files of many ranges each: many pieces. Once the cursor holds the
    # last piece of the last file, the fetch past the last row answers
    # SQL_NO_DATA at once instead of running in the background.
    account = Account(**s3_account())
    account.scenario("RECURSIVE", {"files": 3, "dir_marker": True})
    output = client_output(account.connection_string("Hive", USE_S3="true"), FILES_QUERY, "async-end")
    outcome = _outcome(output)
    assert (outcome.state, outcome.rows) == ("OK", 600), output
    assert re.search(r"^end-polls: 0$", output, re.M), output


# ---- pyodbc (unixODBC)

def bounded(call):
    """call()'s value, or what it raised; a call that has not returned after
    the time a client process is given fails the test instead of hanging it."""
    outcome = {}

    def run():
        try:
            outcome["value"] = call()
        except BaseException as error:  # handed to the test's thread
            outcome["error"] = error

    thread = threading.Thread(target=run, daemon=True)
    thread.start()
    thread.join(CLIENT_SECONDS)
    if thread.is_alive():
        pytest.fail("the call has not returned after %d s" % CLIENT_SECONDS)
    if "error" in outcome:
        raise outcome["error"]
    return outcome["value"]


def test_pyodbc_login_timeout_bounds_the_wide_and_the_ansi_connect():
    account = Account()
    stall("about")(account)
    started = time.monotonic()
    with pytest.raises(pyodbc.Error) as caught:
        bounded(lambda: pyodbc.connect(account.connection_string(), timeout=1, autocommit=True))
    elapsed = time.monotonic() - started
    assert caught.value.args[0] == "HYT00" and "SQL_ATTR_LOGIN_TIMEOUT" in str(caught.value), caught.value
    about = [r for r in account.requests() if r["path"] == "/api/v1.2/about"]
    assert len(about) == 2, "pyodbc tries the wide connect, then the ANSI one"
    assert 2 * 1 - 0.5 <= elapsed <= 2 * 1 + SLACK


def test_pyodbc_query_timeout_kills_the_command():
    account = Account()
    connection = pyodbc.connect(held(account), autocommit=True)
    connection.timeout = 1
    started = time.monotonic()
    with pytest.raises(pyodbc.Error) as caught:
        bounded(lambda: connection.cursor().execute("select 42 as held"))
    assert caught.value.args[0] == "HYT00" and "SQL_ATTR_QUERY_TIMEOUT" in str(caught.value), caught.value
    assert 1 - 0.5 <= time.monotonic() - started <= 1 + SLACK
    assert account.commands()[-1]["killed"]
