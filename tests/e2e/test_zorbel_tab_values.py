"""Values that hold a tab come back whole, whatever the result's shape and
road: inline text separates fields with tabs, or with 0x01 when a value
holds a tab, and a row of one column has no separator at all, so its value
may hold either byte; result files always separate with 0x01.

One table: results of one, two and three columns whose values hold a tab at
their start, in their middle and at their end (each position in each
column), and a one-column result whose values hold 0x01; each inline and from
result files in S3, each fetched row by row (SQLFetch and SQLGetData) and in
row arrays (bound columns), through the C client (E2E_CLIENT="PROGRAM WIDTH":
the unixODBC or the iODBC build). Through pyodbc under unixODBC: the demo
data's one-column query on every engine, inline and from files."""

import os
import subprocess

import pytest

from emulator_client import Account
from test_zorbel_result_files import s3_account

TAB, SOH = "\t", "\x01"

# Rows of the table "tabbed", in the order of k: a tab at the start, in the
# middle and at the end of a value, each position once in each column, a
# value that is a tab alone, the empty string, NULL, and a row without tabs.
TABBED = [
    (TAB + "start", "mid" + TAB + "dle", "end" + TAB, "a" + SOH + "b"),
    ("mid" + TAB + "dle", "end" + TAB, TAB + "start", SOH),
    ("end" + TAB, TAB + "start", "mid" + TAB + "dle", SOH + TAB + "both" + SOH),
    (TAB, "", None, "plain"),
    ("plain", "plain", "plain", TAB + SOH),
]


def literal(value):
    return "NULL" if value is None else "'" + value.replace("'", "''") + "'"


SEED = ("CREATE TABLE tabbed (k int, t1 string, t2 string, t3 string, raw string); INSERT INTO tabbed VALUES "
        + ", ".join("(%d, %s)" % (k, ", ".join(literal(v) for v in row)) for k, row in enumerate(TABBED)) + ";")

# (name, SQL, engine, driver settings, expected rows): every engine on one
# shape or another.
SHAPES = [
    ("one-column", "SELECT t1 FROM tabbed ORDER BY k", "Hive", {}, [[row[0]] for row in TABBED]),
    ("two-columns", "SELECT t1, t2 FROM tabbed ORDER BY k", "Presto", {}, [list(row[:2]) for row in TABBED]),
    ("three-columns", "SELECT t1, t2, t3 FROM tabbed ORDER BY k", "Spark", {"APPID": "42"},
     [list(row[:3]) for row in TABBED]),
    ("one-column-with-0x01", "SELECT raw FROM tabbed ORDER BY k", "SQLCommand", {}, [[row[3]] for row in TABBED]),
]
ROADS = ["inline", "s3"]
FETCHES = ["rows", "row-array"]


def make_account(road):
    spec = s3_account() if road == "s3" else {}
    return Account(apps=[{"id": 42}], seed=SEED, **spec)


def cells(text):
    return [None if cell == "\\N" else cell for cell in text.split("\x1f")]


@pytest.mark.parametrize("fetch", FETCHES)
@pytest.mark.parametrize("road", ROADS)
@pytest.mark.parametrize("name,sql,engine,settings,expected", SHAPES, ids=[s[0] for s in SHAPES])
def test_values_with_tabs_come_back_whole(name, sql, engine, settings, expected, road, fetch):
    account = make_account(road)
    program, width = os.environ["E2E_CLIENT"].split()
    connection = account.connection_string(engine, USE_S3="true" if road == "s3" else "false", **settings)
    # Row arrays of two rows: a full array, then a last one half full.
    command = [program, width, fetch, connection, sql] + (["2"] if fetch == "row-array" else [])
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    output = done.stdout.decode("utf-8")
    assert done.returncode == 0, output
    lines = [line[1:] for line in output.split("\n") if line.startswith("\x1e")]
    if fetch == "row-array":
        # Each row's status first: every row whole and read.
        assert [line.split("\x1f", 1)[0] for line in lines] == ["0"] * len(lines), output
        lines = [line.split("\x1f", 1)[1] for line in lines]
        assert [line for line in output.split("\n") if line.startswith("fetch: ")] == \
            ["fetch: 0 2", "fetch: 0 2", "fetch: 0 1"], output
    assert [cells(line) for line in lines] == expected, output
    assert "rows: %d\n" % len(expected) in output
    # The road taken: result files are read from the S3 route, inline rows never.
    reads = [r for r in account.requests() if r["method"] == "GET" and ".dir/0000" in r["path"]]
    assert bool(reads) == (road == "s3")


# The query of the report, on the emulator's demo data: one note holds a tab.
@pytest.mark.parametrize("road", ROADS)
@pytest.mark.parametrize("engine", ["Hive", "Presto", "Spark", "SQLCommand"])
def test_pyodbc_one_column_note_with_a_tab(engine, road):
    account = make_account(road)
    settings = {"APPID": "42"} if engine == "Spark" else {}
    connection = account.connect(engine, USE_S3="true" if road == "s3" else "false", **settings)
    try:
        cursor = connection.cursor()
        cursor.execute("SELECT note FROM orders ORDER BY order_id")
        assert [row[0] for row in cursor.fetchall()] == ["first", "tab\tinside", None]
    finally:
        connection.close()
