"""The orders in which real client libraries call the driver, through a driver
manager against the service emulator: a prepared statement is described
before every execution (node's odbc package, PHP's PDO_ODBC).

Through the C client (tests/e2e/client, E2E_CLIENT="PROGRAM WIDTH": unixODBC
with width 2, iODBC with width 4)."""

import pytest

from emulator_client import Account
from test_zorbel_statements import Steps

SQL_NO_DATA = 100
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
