"""Every row the service sends arrives whole, or the call fails with a clear
SQLSTATE: one table of replies that the emulator scripts (inline rows and
result files, query logs, statuses, deeply nested JSON and XML, store
listings and sizes, bad cells in row arrays), each played through the C client
(E2E_CLIENT="PROGRAM WIDTH": the unixODBC or the iODBC build) in a process of
its own, so that a reply that brought the driver down fails only its case.

Each case names what the service does and what the application must see:
every cell (as SQL_C_CHAR text, NULL as None), the row count, or the SQLSTATE
and a word of the message; for row arrays each fetch's return code, the row
statuses and the (SQLSTATE, row, column) of every diagnostic record."""

import os
import subprocess

import pytest

from emulator_client import Account
from test_zorbel_result_files import s3_account

# Deep enough to overflow a process stack in a recursive reader.
DEEP_JSON = "[" * 200000 + "]" * 200000
DEEP_XML = "<ListBucketResult>" + "<a>" * 100000 + "</a>" * 100000 + "</ListBucketResult>"
# Every byte value once, and the hexadecimal text the driver gives for it.
ALL_BYTES = "".join("%02X" % b for b in range(256))

SQL_SUCCESS, SQL_SUCCESS_WITH_INFO, SQL_ROW_SUCCESS, SQL_ROW_ERROR = 0, 1, 0, 5
NUMBERS = [["n", "int"], ["s", "string"]]


def inline():
    return {}


def error(state, word):
    return {"error": (state, word)}


def rows(*cells):
    return {"rows": [list(row) for row in cells]}


def script(columns=NUMBERS, **more):
    return dict(columns=columns, **more)


def s3_streaming_account():
    """An S3 account whose connection streams results (Presto)."""
    return dict(s3_account(), driver_settings={"STREAM_RESULTS": "true"})


# A fault of the emulator's service (path of the request) or of its S3 route.
def reply(path, body, method="GET"):
    return {"path": path, "method": method, "action": "reply", "status": 200, "body": body}


LISTING = r"^/__s3/[^/?]+/?\?prefix="

CASES = [
    # (name, account, engine, scenario script, faults, SQL, expected)
    # Empty strings are values, not missing rows, inline and in files.
    ("empty-string-inline", inline, "Hive", None, [], "SELECT ''", rows([""])),
    ("three-empty-strings-inline", inline, "Hive", script([["e", "string"]], rows=[[""], [""], [""]]), [],
     "SELECT e FROM t", rows([""], [""], [""])),
    ("empty-string-file", s3_account, "Hive", None, [], "SELECT ''", rows([""])),
    ("three-empty-strings-file", s3_account, "Hive", script([["e", "string"]], rows=[[""], [""], [""]]), [],
     "SELECT e FROM t", rows([""], [""], [""])),
    # The service's NULL markers, and empty cells: NULL only where no value can be empty.
    ("null-markers", inline, "Hive",
     script([["s1", "string"], ["s2", "string"], ["i1", "int"], ["i2", "int"]],
            results="\\N\tNULL\tnull\t\nx\t\t1\t2\n"), [],
     "SELECT s1, s2, i1, i2 FROM t", rows([None, None, None, None], ["x", "", "1", "2"])),
    # The text's end ends the last row, with or without a line feed.
    ("unterminated-last-line-inline", inline, "Hive", script(results="1\tx\n2\ty"), [], "SELECT n, s FROM t",
     rows(["1", "x"], ["2", "y"])),
    ("unterminated-last-line-file", s3_account, "Hive", script(file_text="1\x01x\n2\x01y"), [], "SELECT n, s FROM t",
     rows(["1", "x"], ["2", "y"])),
    # A row whose fields do not match the result's columns is never reshaped.
    ("extra-field-inline", inline, "Hive", script(results="1\tx\n2\ty\tz\n"), [], "SELECT n, s FROM t",
     error("HY000", "fields")),
    ("missing-field-inline", inline, "Hive", script(results="1\tx\n2\n"), [], "SELECT n, s FROM t",
     error("HY000", "fields")),
    ("extra-field-file", s3_account, "Hive", script(file_text="1\x01x\x01z\n"), [], "SELECT n, s FROM t",
     error("HY000", "fields")),
    # Objects whose size is not the listed one: an error, never a half row or a shorter result.
    ("object-longer-than-listed", s3_account, "Hive", script(rows=[["1", "x"], ["2", "y"], ["3", "z"]]),
     [{"path": LISTING, "method": "GET", "action": "shift_sizes", "by": -3}], "SELECT n, s FROM t",
     error("HY000", "longer")),
    ("object-shorter-than-listed", s3_account, "Hive", script(rows=[["1", "x"], ["2", "y"], ["3", "z"]]),
     [{"path": LISTING, "method": "GET", "action": "shift_sizes", "by": 3}], "SELECT n, s FROM t",
     error("HY000", "completely")),
    # A listing reply that is no listing.
    ("listing-is-a-web-page", s3_account, "Hive", script(rows=[["1", "x"]]),
     [reply(LISTING, "<html><body>Sign in</body></html>")], "SELECT n, s FROM t", error("HY000", "listing")),
    ("listing-nested-deeply", s3_account, "Hive", script(rows=[["1", "x"]]), [reply(LISTING, DEEP_XML)],
     "SELECT n, s FROM t", error("HY000", "listing")),
    # Finished commands whose results cannot be read.
    ("inline-results-missing", inline, "Hive", script(results_missing=True), [], "SELECT n, s FROM t",
     error("HY000", "inline")),
    ("inline-results-null", inline, "Hive", script(results=None), [], "SELECT n, s FROM t", error("HY000", "inline")),
    ("inline-results-not-text", inline, "Hive", script(results=5), [], "SELECT n, s FROM t",
     error("HY000", "inline")),
    ("query-log-without-schema", inline, "Hive", script(qlog="{}", results="1\tx\n"), [], "SELECT n, s FROM t",
     error("HY000", "columns")),
    ("query-log-with-empty-schema", inline, "Hive",
     script(qlog='{"ZORB-QUERY-SCHEMA": {"query_schema": []}}', results="1\tx\n"), [], "SELECT n, s FROM t",
     error("HY000", "columns")),
    # Statuses the driver does not know end the wait.
    ("status-a-number", inline, "Hive", script(final=5), [], "SELECT n, s FROM t", error("HY000", "5")),
    ("status-null", inline, "Hive", script(final=None), [], "SELECT n, s FROM t", error("HY000", "null")),
    ("status-an-unknown-word", inline, "Hive", script(final="exploded"), [], "SELECT n, s FROM t",
     error("HY000", "exploded")),
    # Deeply nested JSON in each reply.
    ("deep-about-reply", inline, "Hive", None, [reply("^/api/v1.2/about", DEEP_JSON)], "SELECT 1",
     error("HY000", "levels")),
    ("deep-command-reply", inline, "Hive", None, [reply("^/api/v1.2/commands", DEEP_JSON, "POST")], "SELECT 1",
     error("HY000", "levels")),
    ("deep-status-reply", inline, "Hive", None, [reply("/status_with_results", DEEP_JSON)], "SELECT 1",
     error("HY000", "levels")),
    ("deep-query-log", inline, "Hive", script(qlog=DEEP_JSON), [], "SELECT n, s FROM t", error("HY000", "levels")),
    ("deep-error-member", inline, "Hive", None, [reply("/status_with_results", '{"error": %s}' % DEEP_JSON)],
     "SELECT 1", error("HY000", "levels")),
    # A streaming command that fails: the listing stops when the command has
    # ended, the fetch reports the failure (here while its error log is slow
    # to come), never an end of the rows.
    ("streaming-command-fails", s3_streaming_account, "Presto",
     script(polls=2, final="error", error_log="it broke"),
     [{"path": "/error_logs", "method": "GET", "action": "delay", "seconds": 1.5}], "SELECT n, s FROM t",
     error("HY000", "it broke")),
    # Binary cells: every byte value, inline and in a file.
    ("binary-bytes-inline", inline, "Presto", None, [], "SELECT X'%s' AS b" % ALL_BYTES, rows([ALL_BYTES])),
    ("binary-bytes-file", s3_account, "Presto", None, [], "SELECT X'%s' AS b" % ALL_BYTES, rows([ALL_BYTES])),
    # A bad cell costs only its row, in every position of a row array.
    ("bad-cells-in-a-row-array", inline, "Hive",
     script([["a", "int"], ["b", "double"]], rows=[["1", "1.5"], ["abc", "2.5"], ["3", "xyz"], ["99999999999", "4.5"]]),
     [], "SELECT a, b FROM t",
     {"array": 4, "fetches": [(SQL_SUCCESS_WITH_INFO, [(SQL_ROW_SUCCESS, ["1", "1.5"]), (SQL_ROW_ERROR, None),
                                                      (SQL_ROW_ERROR, None), (SQL_ROW_ERROR, None)],
                               {("22018", 2, 1), ("22018", 3, 2), ("22003", 4, 1)})]}),
    ("bad-cell-in-a-first-row", inline, "Hive",
     script([["a", "int"], ["b", "double"]], rows=[["x", "1"], ["2", "2"], ["3", "3"]]), [], "SELECT a, b FROM t",
     {"array": 2, "fetches": [(SQL_SUCCESS_WITH_INFO, [(SQL_ROW_ERROR, None), (SQL_ROW_SUCCESS, ["2", "2"])],
                               {("22018", 1, 1)}),
                              (SQL_SUCCESS, [(SQL_ROW_SUCCESS, ["3", "3"])], set())]}),
]


class Failed(Exception):
    pass


def run(account, engine, sql, array=None, driver_settings=None):
    """The client's output; Failed with it when the client failed."""
    program, width = os.environ["E2E_CLIENT"].split()
    settings = {"USE_S3": "true"} if "provider" in account.spec else {}
    settings.update(driver_settings or {})
    command = [program, width, "row-array" if array else "rows", account.connection_string(engine, **settings), sql]
    if array:
        command.append(str(array))
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    output = done.stdout.decode("latin-1")
    if done.returncode != 0:
        raise Failed("exit %d\n%s" % (done.returncode, output))
    return output


def cells(line):
    return [None if cell == "\\N" else cell for cell in line.split("\x1f")]


def fetches(output):
    """(return code, [(status, cells or None)], {(state, row, column)}) per SQLFetch."""
    found = []
    for line in output.split("\n"):
        if line.startswith("fetch: "):
            found.append((int(line.split()[1]), [], set()))
        elif line.startswith("\x1e"):
            row = line[1:].split("\x1f")
            status = int(row[0])
            found[-1][1].append((status, cells("\x1f".join(row[1:])) if status != SQL_ROW_ERROR else None))
        elif line.startswith("record: "):
            state, row, column = line.split()[1:]
            found[-1][2].add((state, int(row), int(column)))
    return found


@pytest.mark.parametrize("name,make_account,engine,scenario,faults,sql,expected", CASES, ids=[c[0] for c in CASES])
def test_reply(name, make_account, engine, scenario, faults, sql, expected):
    spec = make_account()
    driver_settings = spec.pop("driver_settings", None)
    account = Account(**spec)
    account.spec = spec
    if scenario is not None:
        account.scenario(".", scenario)
    for fault in faults:
        account.fault(times=None, **fault)
    if "error" in expected:
        state, word = expected["error"]
        with pytest.raises(Failed) as caught:
            run(account, engine, sql, driver_settings=driver_settings)
        output = str(caught.value)
        assert "exit 1\n" in output, output  # failed cleanly, not killed
        diagnostics = [line for line in output.split("\n") if line.startswith("  diagnostic ")]
        assert diagnostics and diagnostics[0].split()[1] == state, output
        assert word in diagnostics[0], output
        return
    if "array" in expected:
        assert fetches(run(account, engine, sql, expected["array"], driver_settings)) == expected["fetches"]
        return
    output = run(account, engine, sql, driver_settings=driver_settings)
    got = [cells(line[1:]) for line in output.split("\n") if line.startswith("\x1e")]
    assert got == expected["rows"], output
    assert "rows: %d\n" % len(expected["rows"]) in output
