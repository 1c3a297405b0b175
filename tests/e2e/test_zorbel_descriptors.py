"""Descriptors, statement attributes and SQLGetData's capabilities do what they
say, through a driver manager against the service emulator. The C client
(tests/e2e/client/descriptors_cases.c, E2E_CLIENT="PROGRAM WIDTH": unixODBC
with width 2, iODBC with width 4) runs steps over up to three statements that
may share one explicit row descriptor, and prints what each call returned and
what each fetch wrote into the two sets of buffers, A and B."""

import itertools
import os
import subprocess

import pytest

from emulator_client import Account

CLIENT = os.environ.get("E2E_CLIENT", "").split()

SQL_SUCCESS_WITH_INFO, SQL_NO_DATA, SQL_ERROR = 1, 100, -1
SQL_ATTR_MAX_LENGTH, SQL_ATTR_RETRIEVE_DATA, SQL_ATTR_ROW_ARRAY_SIZE = 3, 11, 27
SQL_GD_ANY_COLUMN, SQL_GD_ANY_ORDER, SQL_GD_BLOCK, SQL_GD_BOUND = 1, 2, 4, 8

ROWS = [(1, "alpha"), (2, "seventy"), (3, "charlie")]
SEED = "CREATE TABLE t (a int, b string); INSERT INTO t VALUES %s; CREATE TABLE p (x string, y string);" % \
    ", ".join("(%d, '%s')" % row for row in ROWS)
SQL = "SELECT a, b FROM t ORDER BY a"


def run(*steps, account=None):
    """(step, return code, SQLSTATE, what it read) of each step, in order."""
    account = account or Account(seed=SEED)
    completed = subprocess.run(CLIENT + ["descriptor-steps", account.connection_string("Hive"), SQL] + list(steps),
                               capture_output=True, text=True, timeout=120)
    output = completed.stdout
    assert output.endswith("OK\n"), output + completed.stderr
    lines = []
    for line in output.split("\n"):
        step, separator, words = line.partition(": ")
        if separator and step in steps:
            words = words.split(" ", 2)
            lines.append((step, int(words[0]), words[1], words[2] if len(words) > 2 else ""))
    assert [line[0] for line in lines] == list(steps), output
    return lines


def row_text(row):
    return "%d:%s" % row


def fetched(row, bound_set):
    """What a fetch of one row into the bound set prints."""
    cells = {"A": "-", "B": "-"}
    cells[bound_set] = row_text(row)
    return "n=1 A=%s B=%s" % (cells["A"], cells["B"])


NOTHING = "A=- B=-"


class SharedDescriptor:
    """The steps over statements sharing one explicit ARD, and what each must
    print: every statement's fetch fills the set bound now, whichever
    statement bound it and whichever fetched before."""

    def __init__(self, count):
        self.steps, self.expected = [], []
        self.position = {}
        self.bound = None
        for k in range(1, count + 1):
            self.plain("new:%d" % k)
            self.plain("share:%d" % k)

    def plain(self, step):
        self.steps.append(step)
        self.expected.append((step, 0, "-", ""))

    def bind(self, step, bound_set):
        self.plain(step)
        self.bound = bound_set

    def execute(self, k):
        self.plain("exec:%d" % k)
        self.position[k] = 0

    def close(self, k):
        self.plain("close:%d" % k)

    def fetch(self, k):
        step = "fetch:%d" % k
        self.steps.append(step)
        self.position[k] += 1
        if self.position[k] > len(ROWS):
            self.expected.append((step, SQL_NO_DATA, "-", None))
        else:
            self.expected.append((step, 0, "-", fetched(ROWS[self.position[k] - 1], self.bound)))

    def check(self):
        lines = run(*self.steps)
        for line, expected in zip(lines, self.expected):
            if expected[3] is None:
                # Past the end nothing is written.
                assert line[:3] == expected[:3] and line[3].endswith(NOTHING), line
            else:
                assert line == expected


@pytest.mark.parametrize("count", [2, 3])
def test_a_shared_row_descriptor_fills_every_statement_in_every_order(count):
    shared = SharedDescriptor(count)
    statements = list(range(1, count + 1))
    shared.bind("bind:1:A", "A")
    for number, order in enumerate(itertools.permutations(statements)):
        for k in statements:
            if number > 0:
                shared.close(k)
            shared.execute(k)
        for k in order:
            shared.fetch(k)
        # A rebinding between fetches, through one of the statements, then
        # through the descriptor's own fields: each statement sees it.
        other = "B" if shared.bound == "A" else "A"
        shared.bind("bind:%d:%s" % (order[-1], other), other)
        for k in order:
            shared.fetch(k)
        other = "B" if shared.bound == "A" else "A"
        shared.bind("descbind:%s" % other, other)
        for k in reversed(order):
            shared.fetch(k)
    for k in statements:
        shared.fetch(k)
    shared.check()


def test_a_statement_that_joins_the_shared_descriptor_late_sees_its_bindings():
    # s2 fetches once with its own bindings, then takes the shared
    # descriptor, which s1 bound and fetched through; then s1 unbinds.
    lines = run("new:1", "new:2", "share:1", "bind:1:A", "bind:2:B", "exec:1", "exec:2", "fetch:1", "fetch:2",
                "share:2", "fetch:2", "unbind:1", "fetch:2", "fetch:1")
    assert [line[3] for line in lines if line[0].startswith("fetch")] == [
        fetched(ROWS[0], "A"), fetched(ROWS[0], "B"), fetched(ROWS[1], "A"), "n=1 " + NOTHING, "n=1 " + NOTHING]


# How an attribute is set and read back: on the statement, through the ODBC 2
# options, or on the connection before the statement is made.
HOWS = ["statement", "option", "connection"]


def set_and_read(how, attribute, value):
    """The steps that set the attribute on statement 1 (made by them) and read it back."""
    if how == "connection":
        return ["conn:%d:%d" % (attribute, value), "getconn:%d" % attribute, "new:1", "get:1:%d" % attribute]
    verb = "set" if how == "statement" else "setopt"
    return ["new:1", "%s:1:%d:%d" % (verb, attribute, value), "%s:1:%d" % (verb.replace("set", "get"), attribute)]


def outcomes(lines):
    return [line[1:3] + ((line[3],) if line[3] else ()) for line in lines]


@pytest.mark.parametrize("how", HOWS)
def test_retrieve_data_off_moves_the_cursor_and_writes_nothing(how):
    steps = set_and_read(how, SQL_ATTR_RETRIEVE_DATA, 0)
    lines = run(*(steps + ["bind:1:A", "exec:1", "fetch:1", "getdata:1:2", "set:1:%d:1" % SQL_ATTR_RETRIEVE_DATA,
                           "fetch:1"]))
    assert [line[1:] for line in lines if line[0].startswith("get") and not line[0].startswith("getdata")] == \
        [(0, "-", "0")] * (2 if how == "connection" else 1)
    # The cursor moved (one row fetched, SQLGetData reads it) and the bound
    # buffers were left alone; with retrieval back on, the next row arrives.
    assert outcomes(lines[-6:]) == [(0, "-"), (0, "-"), (0, "-", "n=1 " + NOTHING), (0, "-", "5 alpha"), (0, "-"),
                                    (0, "-", fetched(ROWS[1], "A"))]
    assert all(line[1] == 0 for line in lines)


@pytest.mark.parametrize("how", HOWS)
def test_max_length_the_driver_does_not_apply_is_answered_with_the_value_kept(how):
    steps = set_and_read(how, SQL_ATTR_MAX_LENGTH, 4)
    lines = run(*(steps + ["bind:1:A", "exec:1", "fetch:1", "fetch:1", "getdata:1:2"]))
    [setting] = [line for line in lines if line[0].startswith(("set", "conn"))]
    assert setting[1:3] == (SQL_SUCCESS_WITH_INFO, "01S02")
    assert [line[1:] for line in lines if line[0].startswith("get") and not line[0].startswith("getdata")] == \
        [(0, "-", "0")] * (2 if how == "connection" else 1)
    # The seven characters arrive whole, bound and through SQLGetData.
    assert lines[-2][1:] == (0, "-", fetched(ROWS[1], "A"))
    assert lines[-1][1:] == (0, "-", "7 seventy")


def test_getdata_extensions_claim_only_what_sqlgetdata_does():
    lines = run("info",
                # SQL_GD_ANY_COLUMN: a column before the last bound one.
                "new:1", "bindcol:1:2:A", "exec:1", "fetch:1", "getdata:1:1",
                # SQL_GD_ANY_ORDER: the second column, then the first.
                "new:2", "exec:2", "fetch:2", "getdata:2:2", "getdata:2:1",
                # SQL_GD_BOUND: a bound column.
                "new:3", "bind:3:A", "exec:3", "fetch:3", "getdata:3:1",
                # SQL_GD_BLOCK: a row set of three, bound and not.
                "close:1", "set:1:%d:3" % SQL_ATTR_ROW_ARRAY_SIZE, "exec:1", "fetch:1", "getdata:1:1",
                "close:2", "set:2:%d:3" % SQL_ATTR_ROW_ARRAY_SIZE, "exec:2", "fetch:2", "getdata:2:1")
    by_step = {}
    for line in lines:
        by_step.setdefault(line[0], []).append(line)
    bits = int(lines[0][3])
    claims = {SQL_GD_ANY_COLUMN: [by_step["getdata:1:1"][0]], SQL_GD_ANY_ORDER: by_step["getdata:2:1"][:1],
              SQL_GD_BOUND: by_step["getdata:3:1"], SQL_GD_BLOCK: [by_step["getdata:1:1"][1],
                                                                  by_step["getdata:2:1"][1]]}
    for bit, tries in claims.items():
        for line in tries:
            if bits & bit:
                assert line[1:] == (0, "-", "1 1"), (bit, line)
            else:
                # Not claimed: refused as ODBC says for a forward-only cursor.
                assert line[1:3] == (SQL_ERROR, "HY109"), (bit, line)
    # The rows of the set of three arrived all the same.
    assert by_step["fetch:1"][1][3] == "n=3 A=-777:alpha,-777:seventy,-777:charlie B=-,-,-"
    assert by_step["fetch:2"][1][1:3] == (0, "-")


SQL_NEED_DATA = 99


def test_executions_sharing_a_parameter_descriptor_each_ask_for_their_own_values():
    # Two statements with one explicit APD, both sending their values at
    # execution at once: each one's SQLParamData goes on from its own last
    # parameter, whatever the other asked for meanwhile.
    account = Account(seed=SEED)
    insert = "INSERT INTO p VALUES (?, ?)"
    # (Each statement binds: its own IPD describes the parameters.)
    lines = run("new:1", "new:2", "pshare:1", "pshare:2", "pbind:1", "pbind:2",
                "sql:1:" + insert, "paramdata:1", "put:1:a1", "paramdata:1", "put:1:b1",
                "sql:2:" + insert, "paramdata:2", "put:2:a2",
                "paramdata:1", "paramdata:2", "put:2:b2", "paramdata:2", account=account)
    assert outcomes(lines[6:]) == [
        (SQL_NEED_DATA, "-"), (SQL_NEED_DATA, "-", "1"), (0, "-"), (SQL_NEED_DATA, "-", "2"), (0, "-"),
        (SQL_NEED_DATA, "-"), (SQL_NEED_DATA, "-", "1"), (0, "-"),
        (0, "-", "0"), (SQL_NEED_DATA, "-", "2"), (0, "-"), (0, "-", "0")]
    inserts = [command["text"] for command in account.commands() if "INSERT INTO p" in command["text"]]
    assert len(inserts) == 2 and "'a1'" in inserts[0] and "'b1'" in inserts[0] and "'a2'" in inserts[1] and \
        "'b2'" in inserts[1], inserts
