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
