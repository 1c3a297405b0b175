"""The service driver end to end: pyodbc (Debian's python3-pyodbc under
/usr/bin/python3) through unixODBC, against the service emulator. Each test
has an emulator account of its own (its own token, demo database and
scripted commands) and connects with a connection string naming the driver,
so the engine and the settings are the test's (emulator_client.py)."""

import datetime
import decimal
import os
import sys
import threading
import time

import pyodbc
import pytest

from emulator_client import Account


@pytest.fixture
def account():
    return Account(schemas=["my_db", "myXdb"],
                   seed="CREATE TABLE my_db.prices (id int, price decimal(10,2), note varchar(20)); "
                        "INSERT INTO my_db.prices VALUES (1, 12.5, 'a'), (2, NULL, NULL); "
                        "CREATE TABLE myXdb.other (id int);")


@pytest.mark.parametrize("engine", ["Hive", "Presto"])
def test_parameters_are_literals_of_the_engine(account, engine):
    cursor = account.connect(engine).cursor()
    cursor.execute("SELECT name FROM customers WHERE id = ? OR name = ?", 2, "x' OR '1'='1")
    assert [row[0] for row in cursor.fetchall()] == ["Brian O'Neil"]
    cursor.execute("SELECT name FROM customers WHERE name = ?", "Brian O'Neil")
    assert cursor.fetchone()[0] == "Brian O'Neil"


@pytest.mark.parametrize("engine", ["Hive", "Presto"])
def test_limits_and_offsets_as_parameters(account, engine):
    # What SQLAlchemy's limit() and offset() send: pyodbc prepares, then runs.
    cursor = account.connect(engine).cursor()
    cursor.execute("SELECT name FROM customers ORDER BY id LIMIT ?", 2)
    assert [column[0] for column in cursor.description] == ["name"]
    assert [row[0] for row in cursor.fetchall()] == ["Ada Lovelace", "Brian O'Neil"]
    cursor.execute("SELECT id, name FROM customers ORDER BY id LIMIT ? OFFSET ?", 1, 2)
    assert [column[0] for column in cursor.description] == ["id", "name"]
    assert [tuple(row) for row in cursor.fetchall()] == [(3, "Chlo\u00e9 Dupont")]


def test_default_connection_turns_autocommit_off_and_still_works(account):
    # pyodbc switches auto-commit off at every connect unless told otherwise;
    # the driver keeps it on (01S02), and commit and rollback do nothing.
    connection = pyodbc.connect(account.connection_string())
    cursor = connection.cursor()
    cursor.execute("CREATE TABLE my_db.kept (id int)")
    cursor.execute("INSERT INTO my_db.kept VALUES (7)")
    connection.rollback()
    assert [tuple(row) for row in cursor.execute("SELECT id FROM my_db.kept").fetchall()] == [(7,)]
    connection.commit()
    connection.close()


def test_the_driver_tells_the_project_s_version(account):
    major, minor, patch = (int(part) for part in os.environ["ZORBEL_PROJECT_VERSION"].split("."))
    connection = account.connect()
    assert connection.getinfo(pyodbc.SQL_DRIVER_VER) == "%02d.%02d.%04d" % (major, minor, patch)


def test_rows_keep_their_types_and_nulls(account):
    cursor = account.connect().cursor()
    cursor.execute("SELECT id, price, note FROM my_db.prices ORDER BY id")
    rows = [tuple(row) for row in cursor.fetchall()]
    assert [r[0] for r in rows] == [1, 2]
    # The framework writes exact numbers without trailing zeros ("12.5").
    assert rows[0][1] == decimal.Decimal("12.50") and rows[1][1] is None
    assert rows[0][2] == "a" and rows[1][2] is None


def test_fixed_width_cells_and_their_nulls_through_getdata():
    # pyodbc reads every cell with SQLGetData into the column's own C type.
    account = Account(schemas=["typed"],
                      seed="CREATE TABLE typed.cells (i int, b bigint, d double, r float, dt date, "
                           "ts timestamp, flag boolean); "
                           "INSERT INTO typed.cells VALUES (-2147483648, 9223372036854775807, 0.1, 0.5, "
                           "'1999-12-31', '2024-02-29 23:59:59.123456', 1), "
                           "(NULL, NULL, NULL, NULL, NULL, NULL, NULL);")
    cursor = account.connect().cursor()
    cursor.execute("SELECT i, b, d, r, dt, ts, flag FROM typed.cells ORDER BY i IS NULL")
    rows = [tuple(row) for row in cursor.fetchall()]
    assert rows == [(-2147483648, 9223372036854775807, 0.1, 0.5, datetime.date(1999, 12, 31),
                     datetime.datetime(2024, 2, 29, 23, 59, 59, 123456), True),
                    (None,) * 7]


def test_long_value_arrives_whole(account):
    cursor = account.connect().cursor()
    cursor.execute("SELECT replace(hex(zeroblob(5000)), '0', 'x') AS big")
    value = cursor.fetchone()[0]
    assert value == "x" * 10000


def test_binary_values_arrive_byte_for_byte(account):
    every = bytes(range(256))
    cursor = account.connect("Presto").cursor()
    cursor.execute("SELECT X'%s' AS b" % every.hex())
    assert cursor.fetchone()[0] == every


def test_many_rows_in_row_sets(account):
    cursor = account.connect().cursor()
    cursor.arraysize = 1000
    cursor.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                   "SELECT i, 'row ' || i FROM n")
    rows = cursor.fetchmany(1000) + cursor.fetchmany(1000) + cursor.fetchmany(1000)
    assert len(rows) == 2500
    assert rows[-1][1] == "row 2500"


def test_cancel_ends_a_running_query(account):
    # Matched by a word the translation to the engine's dialect keeps.
    account.scenario("held", {"polls": 100000})
    connection = account.connect()
    cursor = connection.cursor()
    cancelled = []

    def cancel_once_polled():
        # The service has been asked how the command goes: the call is under
        # way, however late this process's threads ran.
        deadline = time.monotonic() + 60
        while not any(r["path"].endswith("/status_with_results") for r in account.requests()):
            if time.monotonic() > deadline:
                cursor.cancel()  # ends the call all the same; the test fails below
                return
            time.sleep(0.02)
        cancelled.append(time.monotonic())
        cursor.cancel()

    canceller = threading.Thread(target=cancel_once_polled)
    canceller.start()
    with pytest.raises(pyodbc.Error) as caught:
        cursor.execute("select 42 as held")
    ended = time.monotonic()
    canceller.join()
    assert caught.value.args[0] == "HY008", caught.value
    # Ends at once; room for a loaded machine.
    assert cancelled and ended - cancelled[0] < 20
    assert account.commands()[-1]["killed"]


def test_failed_command_reports_its_error(account):
    cursor = account.connect().cursor()
    with pytest.raises(pyodbc.Error) as caught:
        cursor.execute("SELECT * FROM no_such_table")
    # A command that the service reports failed: a general error with the
    # service's own words.
    assert caught.value.args[0] == "HY000", caught.value
    assert "no such table: no_such_table" in caught.value.args[1], caught.value


def test_tables_and_columns_filtered_by_their_patterns(account):
    cursor = account.connect().cursor()
    tables = [(row.table_schem, row.table_name, row.table_type) for row in cursor.tables(schema="my\\_db")]
    assert tables == [("my_db", "prices", "TABLE")]
    every = [(row.table_schem, row.table_name) for row in cursor.tables(table="%")]
    assert ("myXdb", "other") in every and ("default", "orders") in every
    columns = [(row.column_name, row.data_type, row.type_name, row.column_size, row.decimal_digits,
                row.ordinal_position) for row in cursor.columns(schema="my\\_db", table="prices")]
    assert columns == [("id", 4, "int", 10, 0, 1), ("price", 3, "decimal", 10, 2, 2),
                       ("note", 12, "string", 100000, None, 3)]


def test_presto_catalogs_and_tables_without_a_catalog(account):
    connection = account.connect("Presto")
    cursor = connection.cursor()
    assert sorted(row.table_cat for row in cursor.tables(catalog="%", schema="", table="")) == ["hive", "system"]
    # Without a catalog argument or setting, the tables of every catalog.
    rows = [(row.table_cat, row.table_schem, row.table_name) for row in cursor.tables(table="orders")]
    assert rows == [("hive", "default", "orders")]
    rows = [(row.table_cat, row.table_schem, row.table_name) for row in cursor.tables(catalog="hive", table="ord%")]
    assert rows == [("hive", "default", "orders")]


@pytest.mark.parametrize("engine,count", [("Hive", 10), ("Presto", 14)])
def test_type_information(account, engine, count):
    cursor = account.connect(engine, MAX_CHAR_SIZE="65535").cursor()
    rows = cursor.getTypeInfo().fetchall()
    assert len(rows) == count
    varchar = [row for row in rows if row.data_type == 12][0]
    assert varchar.column_size == 65535


def _corpus_runs(name):
    """The corpus cases of tests/zorbel/dialect/corpus/<name> that carry SQLite's
    statement of the same answer ("@" lines): (statement, SQLite's statement)."""
    path = os.path.join(os.path.dirname(__file__), "..", "zorbel", "dialect", "corpus", name)
    runs, statement = [], None
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if line.startswith("> "):
            statement = line[2:]
        elif line.startswith("@ "):
            runs.append((statement, line[2:]))
    return runs


def _rows(rows):
    # Numbers compared as numbers: the engine's column type may differ.
    def value(v):
        if isinstance(v, (int, float, decimal.Decimal)) and not isinstance(v, bool):
            return repr(float(v))
        return None if v is None else str(v)
    return [tuple(value(v) for v in row) for row in rows]


@pytest.mark.parametrize("engine,corpus", [("Hive", "hive.txt"), ("Presto", "presto.txt")])
def test_corpus_statements_answer_as_sqlite_does(engine, corpus):
    # The translated text runs in the emulator's SQLite; the answer must be the
    # one SQLite gives for the statement's meaning, on the same demo data.
    sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "emulator"))
    from zemu import demo
    reference = demo.open_database()
    cursor = Account().connect(engine).cursor()
    runs = _corpus_runs(corpus)
    assert runs
    for statement, expected in runs:
        cursor.execute(statement)
        got, want = _rows(cursor.fetchall()), _rows(reference.execute(expected).fetchall())
        assert got == want, "%s: %r != %r" % (statement, got, want)
