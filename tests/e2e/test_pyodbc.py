"""pyodbc (Debian's python3-pyodbc, under /usr/bin/python3) through unixODBC:
it calls the wide entry points (SQLDriverConnectW, SQLExecDirectW, ...).
The data sources are those odbcenv.sh registered; E2E_CASES selects the
tests that can run (connect, query)."""

import os

import pyodbc
import pytest

CASES = os.environ.get("E2E_CASES", "connect").split(",")


def needs(case):
    return pytest.mark.skipif(case not in CASES, reason="not selected: " + case)


@needs("connect")
def test_connects_and_disconnects_again_and_again():
    for _ in range(3):
        connection = pyodbc.connect("DSN=kelvra-test", autocommit=True)
        # The driver answers on each new connection, after the last one went.
        assert connection.getinfo(pyodbc.SQL_DATA_SOURCE_NAME) == "kelvra-test"
        connection.close()


@needs("connect")
def test_an_unknown_data_source_is_an_error():
    with pytest.raises(pyodbc.Error):
        pyodbc.connect("DSN=no-such-source", autocommit=True)


@needs("query")
def test_a_query_returns_its_rows_and_description():
    connection = pyodbc.connect("DSN=zorbel", autocommit=True)
    cursor = connection.cursor()
    cursor.execute("SELECT 1 AS one, 'caf\u00e9' AS word")
    assert [column[0] for column in cursor.description] == ["one", "word"]
    rows = cursor.fetchall()
    assert len(rows) == 1
    assert int(rows[0][0]) == 1
    assert rows[0][1] == "caf\u00e9"
    connection.close()


@needs("query")
def test_a_failing_query_reports_its_error_text():
    connection = pyodbc.connect("DSN=zorbel", autocommit=True)
    cursor = connection.cursor()
    with pytest.raises(pyodbc.Error) as caught:
        cursor.execute("SELEC nothing")
    # The service failed the command: a general error that carries its words.
    assert caught.value.args[0] == "HY000", caught.value
    assert 'near "SELEC": syntax error' in caught.value.args[1], caught.value
    connection.close()
