"""Statements run when and as often as the application says, through a driver
manager against the service emulator. The C client (tests/e2e/client,
E2E_CLIENT="PROGRAM WIDTH": unixODBC with width 2, iODBC with width 4) runs a
list of steps on one statement handle and prints what each call returned; the
emulator's command log tells what the service ran. The pyodbc cases bind as
SQLDescribeParam describes."""

import os
import subprocess

import pytest

from emulator_client import Account
from test_zorbel_result_files import s3_account

CLIENT = os.environ.get("E2E_CLIENT", "").split()

SQL_NO_DATA, SQL_ERROR = 100, -1
SQL_VARCHAR, SQL_NULLABLE_UNKNOWN = 12, 2


class Steps:
    """The client's lines for each step, in order: (verb, return code, SQLSTATE, rest)."""

    def __init__(self, connection, *steps):
        completed = subprocess.run(CLIENT + ["statement-steps", connection] + list(steps), capture_output=True,
                                   text=True, timeout=120)
        self.output = completed.stdout
        assert self.output.endswith("OK\n"), self.output + completed.stderr
        self.lines, self.rows = [], []
        for line in self.output.split("\n"):
            if line.startswith("\x1e"):
                self.rows.append(line[1:])
            elif ": " in line and not line.startswith(("connected", "  diagnostic")):
                verb, words = line.split(": ", 1)
                words = words.split(" ", 2)
                if verb in ("rss", "execute-each"):
                    self.lines.append((verb, words))
                else:
                    self.lines.append((verb, int(words[0]), words[1], words[2] if len(words) > 2 else ""))

    def outcomes(self):
        """(verb, return code, SQLSTATE[, rest]) of each step, rest only where the step reads one."""
        return [line if line[0] in ("rss", "execute-each") else line[:3] + ((line[3],) if line[3] else ())
                for line in self.lines]


def commands_with(account, text):
    return [command for command in account.commands() if text in command["text"]]


ENGINES = ["Hive", "Presto"]
SEED = "CREATE TABLE t (a int); INSERT INTO t VALUES (7), (8), (9); CREATE TABLE src (a int); " \
       "INSERT INTO src VALUES (1), (2);"


class Anything:
    def __eq__(self, other):
        return True


ANY = Anything()


@pytest.mark.parametrize("engine", ENGINES)
def test_a_statement_without_a_result_set_leaves_the_handle_free_for_the_next(engine):
    account = Account()
    run = Steps(account.connection_string(engine),
                "direct:CREATE TABLE x1 (a int)", "cols", "rowcount", "fetch", "closecursor",
                "direct:INSERT INTO x1 VALUES (1)", "rowcount", "more",
                "direct:INSERT INTO x1 VALUES (2)", "tables", "rows", "closecursor",
                "direct:SELECT a FROM x1 ORDER BY a", "rows")
    assert run.outcomes() == [
        ("direct", 0, "-"), ("cols", 0, "-", "0"), ("rowcount", 0, "-", "-1"), ("fetch", SQL_ERROR, "24000"),
        ("closecursor", SQL_ERROR, "24000"),
        # No close between: the statement was executed without a cursor.
        ("direct", 0, "-"), ("rowcount", 0, "-", "-1"), ("more", SQL_NO_DATA, "-"),
        ("direct", 0, "-"), ("tables", 0, "-"), ("rows", SQL_NO_DATA, "-", ANY), ("closecursor", 0, "-"),
        ("direct", 0, "-"), ("rows", SQL_NO_DATA, "-", "2")]
    assert any("x1" in row.split("\x1f") for row in run.rows[:-2])
    assert run.rows[-2:] == ["1", "2"]
    assert len(commands_with(account, "INSERT INTO x1")) == 2


# With STREAM_RESULTS on Presto, a command without result columns (DDL, DML,
# any other) has no rows to stream: its execution still waits for its end,
# and the next statement on the handle never finds it running (and kills it).
WITHOUT_COLUMNS = {"ddl": ("CREATE TABLE x9 (a int)", "CREATE"), "dml": ("INSERT INTO t VALUES (1)", "INSERT"),
                   "other": ("SET SESSION query_max_run_time = '1h'", "query_max_run_time")}


@pytest.mark.parametrize("case", sorted(WITHOUT_COLUMNS))
def test_with_streaming_a_statement_without_a_result_set_runs_to_its_end(case):
    sql, match = WITHOUT_COLUMNS[case]
    account = Account(seed=SEED, **s3_account())
    account.scenario(match, {"polls": 5})
    run = Steps(account.connection_string("Presto", STREAM_RESULTS="true"), "direct:" + sql, "cols",
                "direct:DROP TABLE src")
    assert run.outcomes() == [("direct", 0, "-"), ("cols", 0, "-", "0"), ("direct", 0, "-")]
    first = account.commands()[0]
    assert (first["killed"], first["polls"]) == (False, 6)


@pytest.mark.parametrize("engine", ENGINES)
def test_a_prepared_insert_runs_once_for_each_execute(engine):
    account = Account(seed="CREATE TABLE t (a int);")
    run = Steps(account.connection_string(engine), "prepare:INSERT INTO t VALUES (?)", "cols", "execute-each:100",
                "direct:SELECT COUNT(*), COUNT(DISTINCT a), MIN(a), MAX(a) FROM t", "rows")
    assert run.outcomes() == [("prepare", 0, "-"), ("cols", 0, "-", "0"), ("execute-each", ["100", "-"]),
                              ("direct", 0, "-"), ("rows", SQL_NO_DATA, "-", "1")]
    assert run.rows == ["100\x1f100\x1f1\x1f100"]
    assert len(commands_with(account, "INSERT INTO t VALUES")) == 100


@pytest.mark.parametrize("engine", ENGINES)
def test_a_parameter_array_of_inserts_has_a_result_per_set_and_no_cursor(engine):
    account = Account(seed="CREATE TABLE t (a int);")
    run = Steps(account.connection_string(engine), "prepare:INSERT INTO t VALUES (?)", "array:3", "rowcount",
                "fetch", "more", "more", "more", "array:3", "direct:SELECT COUNT(*), SUM(a) FROM t", "rows")
    assert run.outcomes() == [("prepare", 0, "-"), ("array", 0, "-"), ("rowcount", 0, "-", "-1"),
                              ("fetch", SQL_ERROR, "24000"), ("more", 0, "-"), ("more", 0, "-"),
                              ("more", SQL_NO_DATA, "-"), ("array", 0, "-"), ("direct", 0, "-"),
                              ("rows", SQL_NO_DATA, "-", "1")]
    assert run.rows == ["6\x1f12"]


# (engine, statement that changes t, how it is executed, the result columns
# it then has, rows in t after its execution): none may run at SQLPrepare, each
# runs once at SQLExecute.
CHANGES = {
    "with-insert-hive": ("Hive", "WITH q AS (SELECT 1 AS a) INSERT INTO t SELECT a FROM q", "execute", 0, 4),
    "with-insert-spark": ("Spark", "WITH q AS (SELECT 1 AS a) INSERT INTO t SELECT a FROM q", "execute", 0, 4),
    "with-insert-marker": ("Hive", "WITH q AS (SELECT ? AS a) INSERT INTO t SELECT a FROM q", "execute-each:1", 0,
                           4),
    "with-insert-overwrite": ("Hive", "WITH q AS (SELECT 1 AS a) INSERT OVERWRITE TABLE t SELECT a FROM q",
                              "execute", 0, 1),
    "from-first-insert": ("Hive", "FROM src INSERT INTO TABLE t SELECT a", "execute", 0, 5),
    # The plan comes with the execution: the statement has a cursor then.
    "explain-analyze-presto": ("Presto", "EXPLAIN ANALYZE INSERT INTO t SELECT 1", "execute", 1, 4),
    "explain-analyze-hive": ("Hive", "EXPLAIN ANALYZE INSERT INTO t SELECT 1", "execute", 1, 4),
}


@pytest.mark.parametrize("case", sorted(CHANGES))
def test_prepare_runs_no_statement_that_changes_data(case):
    engine, sql, execute, columns, after = CHANGES[case]
    account = Account(seed=SEED, apps=[{"id": 7}])
    connection = account.connection_string(engine, **({"APPID": "7"} if engine == "Spark" else {}))
    prepared = Steps(connection, "prepare:" + sql, "cols")
    assert prepared.outcomes() == [("prepare", 0, "-"), ("cols", 0, "-", "0")]
    assert account.commands() == []
    assert Steps(connection, "direct:SELECT COUNT(*) FROM t", "rows").rows == ["3"]

    executed = Steps(connection, "prepare:" + sql, execute, "cols", "close", "direct:SELECT COUNT(*) FROM t", "rows")
    ran = ("execute", 0, "-") if execute == "execute" else ("execute-each", ["1", "-"])
    assert executed.outcomes()[:3] == [("prepare", 0, "-"), ran, ("cols", 0, "-", str(columns))]
    assert executed.rows == [str(after)]
    # The count, the statement once, the count.
    assert len(account.commands()) == 3


# A prepared statement described only by its execution (no query of the forms
# SQLPrepare submits) may still make a result set: the statement then has a
# cursor, also when its value was sent at execution.
@pytest.mark.parametrize("how", ["execute-each:1", "put:1"])
def test_a_statement_described_by_its_execution_gets_the_cursor_its_result_needs(how):
    account = Account(seed=SEED)
    run = Steps(account.connection_string("Hive"), "prepare:FROM src SELECT a, ? AS v ORDER BY a", "cols", how,
                "cols", "rows", "closecursor")
    ran = ("execute-each", ["1", "-"]) if how.startswith("execute") else ("put", 0, "-")
    assert run.outcomes() == [("prepare", 0, "-"), ("cols", 0, "-", "0"), ran, ("cols", 0, "-", "2"),
                              ("rows", SQL_NO_DATA, "-", "2"), ("closecursor", 0, "-")]
    assert run.rows == ["1\x1f1", "2\x1f1"]


# (engine, query, its first column's name, its rows): still submitted at SQLPrepare, and
# described before the execution, which reads that same command's rows.
QUERIES = {
    "with-select-hive": ("Hive", "WITH q AS (SELECT 5 AS a) SELECT a FROM q", "a", ["5"]),
    "with-select-presto": ("Presto", "-- note\nWITH q AS (SELECT 5 AS a) SELECT a FROM q", "a", ["5"]),
    "explain-presto": ("Presto", "EXPLAIN SELECT a FROM t", "Query Plan", ["Plan: SELECT a FROM t"]),
    "explain-hive": ("Hive", "EXPLAIN SELECT a FROM t", "Explain", ["Plan: SELECT a FROM t"]),
}


@pytest.mark.parametrize("case", sorted(QUERIES))
def test_prepare_still_describes_queries(case):
    engine, sql, column, rows = QUERIES[case]
    account = Account(seed=SEED)
    run = Steps(account.connection_string(engine), "prepare:" + sql, "cols", "describe:1", "execute", "rows")
    assert run.outcomes() == [("prepare", 0, "-"), ("cols", 0, "-", "1"), ("describe", 0, "-", ANY),
                              ("execute", 0, "-"), ("rows", SQL_NO_DATA, "-", str(len(rows)))]
    assert run.lines[2][3].rsplit(" ", 2)[0] == column
    assert run.rows == rows
    # The execution waited for the command the prepare submitted.
    assert len(account.commands()) == 1


# MAX_CHAR_SIZE (None: the default), and the text lengths bound as described
# with the SQLSTATE each execution ends with.
DESCRIPTIONS = {
    "default": (None, 100000, [(200, "-"), (100000, "-")]),
    "narrow": ("255", 255, [(255, "-"), (256, "22001")]),
    "widest": ("2147483647", 2147483647, [(100000, "-")]),
}


@pytest.mark.parametrize("case", sorted(DESCRIPTIONS))
def test_describe_param_gives_the_character_column_length(case):
    setting, size, texts = DESCRIPTIONS[case]
    account = Account(seed="CREATE TABLE p (s string);")
    settings = {"MAX_CHAR_SIZE": setting} if setting else {}
    steps = ["prepare:INSERT INTO p VALUES (?)", "param:1", "rss"]
    steps += ["text:%d" % length for length, _ in texts]
    steps += ["rss", "direct:SELECT length(s) FROM p ORDER BY 1", "rows"]
    run = Steps(account.connection_string("Hive", **settings), *steps)
    assert run.lines[1] == ("param", 0, "-", "%d %d 0 %d" % (SQL_VARCHAR, size, SQL_NULLABLE_UNKNOWN))
    assert [line[:3] for line in run.lines[3:3 + len(texts)]] == \
        [("text", 0 if state == "-" else SQL_ERROR, state) for _, state in texts]
    assert run.rows == [str(length) for length, state in texts if state == "-"]
    # A parameter as wide as the widest column costs its value, never its
    # description (kilobytes).
    before, after = int(run.lines[2][1][0]), int(run.lines[3 + len(texts)][1][0])
    assert after - before < 64 * 1024


@pytest.mark.parametrize("length", [200, 100000])
def test_pyodbc_fast_executemany_binds_as_described(length):
    account = Account(seed="CREATE TABLE f (k int, s string);")
    connection = account.connect("Hive")
    cursor = connection.cursor()
    cursor.fast_executemany = True
    values = [(k, chr(ord("a") + k) * length) for k in range(3)]
    cursor.executemany("INSERT INTO f VALUES (?, ?)", values)
    assert [tuple(row) for row in cursor.execute("SELECT k, s FROM f ORDER BY k").fetchall()] == values
    connection.close()
