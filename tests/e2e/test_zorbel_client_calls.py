"""ODBC calls that the ODBC layer hands over to the service driver, made by the
C client (tests/e2e/client) through a driver manager against the service
emulator: E2E_CLIENT="PROGRAM WIDTH" names the build (unixODBC with width 2,
iODBC with width 4). Each case checks what the application got and what the
service received (the emulator's commands of the test's own account)."""

import os
import subprocess

import pytest

from emulator_client import Account

CLIENT = os.environ["E2E_CLIENT"].split()
IODBC = CLIENT[1] == "4"


def run(case, connection, *arguments):
    """The client's output, which must end in OK."""
    completed = subprocess.run(CLIENT + [case, connection] + list(arguments), capture_output=True, text=True,
                               timeout=120)
    assert completed.stdout.endswith("OK\n"), completed.stdout + completed.stderr
    return completed.stdout


def results(output):
    """The rows of each result the client printed, as tuples of texts."""
    found = []
    for line in output.split("\n"):
        if line.startswith("result: "):
            found.append([])
        elif line.startswith("\x1e"):
            found[-1].append(tuple(line[1:].split("\x1f")))
    return found


def texts(account):
    return [command["text"] for command in account.commands()]


# (case, parameter sets): SQLExecDirect with SQL_C_CHAR pieces, SQLPrepareW and
# SQLExecute with SQL_C_WCHAR pieces. iODBC refuses to fetch the second result
# of an SQLExecDirect that took data at execution (its own S1010).
PUSHED = [("put-data", 1), ("put-data-wide", 1), ("put-data-wide", 2)] + ([] if IODBC else [("put-data", 2)])


@pytest.mark.parametrize("engine,quote", [("Hive", "`"), ("Presto", '"')])
@pytest.mark.parametrize("case,sets", PUSHED)
def test_values_sent_at_execution_reach_the_service(engine, quote, case, sets):
    account = Account()
    output = run(case, account.connection_string(engine), "SELECT ? AS x, ? AS y", str(sets))
    expected = [("abcd", "42"), ("efgh", "43")][:sets]
    assert "pushed: %d\n" % (2 * sets) in output
    assert results(output) == [[row] for row in expected]
    sent = [text.split("\n")[-1] for text in texts(account)][-sets:]
    assert sent == ["SELECT '%s' AS %sx%s, %s AS %sy%s" % (text, quote, quote, number, quote, quote)
                    for text, number in expected]


def test_turning_autocommit_off_says_the_value_changed():
    # The service runs statements that change data, one at a time: it is not
    # read-only and has no transactions, so auto-commit stays on and says so.
    output = run("transactions", Account().connection_string())
    said = [line for line in output.split("\n") if not line.startswith(("connected", "  diagnostic"))]
    assert said == ["read only: N", "transactions: 0", "autocommit off: 1 01S02", "autocommit: 1", "commit: 0",
                    "OK", ""]


# SQLGetTypeInfo's rows as (TYPE_NAME, DATA_TYPE, COLUMN_SIZE, SQL_DATA_TYPE,
# SQL_DATETIME_SUB), ordered by DATA_TYPE: ODBC 3 codes for an ODBC 3
# application, ODBC 2 codes for an ODBC 2 one.
def type_rows(date, time, timestamp, wide):
    text = "varchar" if wide else "string"
    rows = [(text, -9, 100000, -9, None), ("boolean", -7, 1, -7, None),
            ("bigint", -5, 19, -5, None), ("varbinary" if wide else "binary", -3, 100000, -3, None),
            ("decimal", 3, 38, 3, None), ("int", 4, 10, 4, None), ("float", 7, 24, 7, None),
            ("double", 8, 53, 8, None), (text, 12, 100000, 12, None), ("date", date, 10, 9, 1),
            ("time", time, 8, 9, 2), ("timestamp", timestamp, 29, 9, 3),
            ("interval year to month", 107, 5, 10, 7), ("interval day to second", 110, 18, 10, 10)]
    if not wide:
        rows = [row for row in rows if row[0] not in ("bigint", "time") and not row[0].startswith("interval")]
    return sorted(rows, key=lambda row: row[1])


@pytest.mark.parametrize("engine,version,asked,expected", [
    ("Presto", "3", 0, type_rows(91, 92, 93, True)),
    ("Presto", "2", 0, type_rows(9, 10, 11, True)),
    ("Hive", "3", 0, type_rows(91, 92, 93, False)),
    ("Presto", "3", 92, [("time", 92, 8, 9, 2)]),
    ("Presto", "2", 10, [("time", 10, 8, 9, 2)]),
    ("Hive", "3", 92, []),
])
def test_type_information_follows_the_application_s_odbc_version(engine, version, asked, expected):
    output = run("type-info", Account().connection_string(engine), str(asked), version)
    [rows] = results(output)
    none = lambda text: None if text == "\\N" else text
    got = [(row[0], int(row[1]), int(row[2]), int(row[15]), none(row[16]) and int(row[16])) for row in rows]
    assert got == expected


def cell(text):
    return None if text == "\\N" else int(text)


@pytest.mark.parametrize("engine,catalog", [("Hive", "NULL"), ("Presto", "hive")])
def test_column_descriptions_use_odbc_3_types(engine, catalog):
    account = Account(schemas=["my_db"],
                      seed="CREATE TABLE my_db.kinds (r float, d double, dt date, t time, ts timestamp);")
    [rows] = results(run("columns", account.connection_string(engine), catalog, "my_db", "kinds"))
    # COLUMN_NAME, DATA_TYPE, COLUMN_SIZE, DECIMAL_DIGITS, SQL_DATA_TYPE, SQL_DATETIME_SUB, ORDINAL_POSITION,
    # in the table's order ("my_db" is a pattern: every table's columns are read).
    got = [(row[3], cell(row[4]), cell(row[6]), cell(row[8]), cell(row[13]), cell(row[14]), cell(row[16]))
           for row in rows]
    assert got == [("r", 7, 24, None, 7, None, 1), ("d", 8, 53, None, 8, None, 2), ("dt", 91, 10, None, 9, 1, 3),
                   ("t", 92, 8, 0, 9, 2, 4), ("ts", 93, 29, 9, 9, 3, 5)]


@pytest.mark.parametrize("arguments,asked,expected", [
    # No argument restricts anything: every table the service lists.
    (["NULL", "NULL", "NULL", "NULL"], "system.jdbc.tables",
     [("hive", "default", "customers", "TABLE"), ("hive", "default", "orders", "TABLE"),
      ("hive", "demo", "events", "TABLE")]),
    (["NULL", "NULL", "orders", "NULL"], "system.jdbc.tables", [("hive", "default", "orders", "TABLE")]),
    # SQL_ALL_CATALOGS.
    (["%", "", "", ""], "SHOW CATALOGS", [("hive", None, None, None), ("system", None, None, None)]),
])
def test_presto_tables_without_a_catalog_setting(arguments, asked, expected):
    account = Account()
    [rows] = results(run("tables", account.connection_string("Presto"), *arguments))
    assert [tuple(None if text == "\\N" else text for text in row[:4]) for row in rows] == expected
    # The service was asked for its whole list, restricted to no catalog.
    assert [text for text in texts(account) if asked in text and "WHERE" not in text.upper()], texts(account)


@pytest.mark.parametrize("engine", ["Hive", "Presto"])
@pytest.mark.parametrize("sql,values,described,executed,rows", [
    # Described by a probe that returns no rows, the marker written as 0.
    ("SELECT name FROM customers ORDER BY id LIMIT ?", "2", 1, "LIMIT 2", [("Ada Lovelace",), ("Brian O'Neil",)]),
    ("SELECT name FROM customers WHERE id = ?", "2", 1, "= 2", [("Brian O'Neil",)]),
    # The probe fails only for its NULL markers: the columns come with the execution.
    ("SELECT name FROM customers ORDER BY id LIMIT ? OFFSET ?", "1,1", 0, "LIMIT 1 OFFSET 1", [("Brian O'Neil",)]),
])
def test_prepared_queries_with_markers(engine, sql, values, described, executed, rows):
    account = Account()
    output = run("prepare", account.connection_string(engine), sql, values)
    assert "columns after prepare: %d\n" % described in output
    assert results(output) == [rows]
    sent = [text.split("\n")[-1] for text in texts(account)]
    # The prepare's probe, limited to no rows (failing or not), then the
    # execution: nothing else runs the query whole.
    assert len(sent) == 2 and sent[0].endswith("LIMIT 0") and sent[1].endswith(executed), sent


@pytest.mark.parametrize("settings", [{}, {"CATALOG": "hive"}])
def test_presto_columns_of_a_table_named_without_its_catalog(settings):
    # A NULL catalog restricts nothing: the configured catalog, or any.
    account = Account()
    [rows] = results(run("columns", account.connection_string("Presto", **settings), "NULL", "demo", "events"))
    assert [tuple(row[:4]) for row in rows] == [("hive", "demo", "events", name)
                                                for name in ("event_id", "label", "happened_at", "payload")]
