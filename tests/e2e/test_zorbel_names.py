"""Names stay names: a name quoted with the identifier quote character that
SQLGetInfo reports (a backquote) is one name on every engine and on both roads,
whatever it holds, and a name made only of dots names nothing. Through the C
client (tests/e2e/client, case "catalog-steps") under a driver manager
(E2E_CLIENT="PROGRAM WIDTH") against the service emulator, whose command and
request logs tell what the service was sent."""

import pytest

from emulator_client import Account
from test_zorbel_catalog_cache import columns, execute, query, run, tables

VICTIMS = "CREATE TABLE gvictim (a int); INSERT INTO gvictim VALUES (1), (2); " \
          "CREATE TABLE nv (a int); INSERT INTO nv VALUES (1), (2), (3); CREATE TABLE nstore (v string); " \
          "CREATE TABLE \"b`t\" (v string); INSERT INTO \"b`t\" VALUES ('b`t'); " \
          "CREATE TABLE bt (v string); INSERT INTO bt VALUES ('bt');"

# (step, what Presto and the SQL command engine are sent, what the step gives:
# "done", "error" or its rows). Statements the SQL parser does not take (DDL,
# DML, WITH, window functions, several statements) go as written but for
# their backquoted names; a quote in a comment quotes nothing.
STATEMENTS = [
    (execute("DROP TABLE IF EXISTS `gvictim --x`"), 'DROP TABLE IF EXISTS "gvictim --x"', "done"),
    (execute("DROP TABLE IF EXISTS `gnone; DROP TABLE gvictim`"), 'DROP TABLE IF EXISTS "gnone; DROP TABLE gvictim"',
     "done"),
    (execute("INSERT INTO `gvictim VALUES (9) --` VALUES (1)"), 'INSERT INTO "gvictim VALUES (9) --" VALUES (1)',
     "error"),
    (query("WITH q AS (SELECT a FROM `nv --x`) SELECT a FROM q"), 'WITH q AS (SELECT a FROM "nv --x") SELECT a FROM q',
     "error"),
    (query("SELECT a, row_number() OVER (ORDER BY a) FROM `nv --x`"),
     'SELECT a, row_number() OVER (ORDER BY a) FROM "nv --x"', "error"),
    (execute("DELETE FROM `nv --x` WHERE a = 99"), 'DELETE FROM "nv --x" WHERE a = 99', "error"),
    (execute("CREATE TABLE `made --x` (a int)"), 'CREATE TABLE "made --x" (a int)', "done"),
    (execute("ALTER TABLE `made --x` ADD COLUMN `b;c` int"), 'ALTER TABLE "made --x" ADD COLUMN "b;c" int', "done"),
    (query("USE `s;x`; SELECT 1"), 'USE "s;x"; SELECT 1', [("1",)]),
    (execute("INSERT INTO nstore -- the users' notes\nVALUES ('a`b')"), None, "done"),
    (execute("/* don't */ INSERT INTO nstore VALUES ('x`y')"), None, "done"),
    (query("/* don't */ WITH q AS (SELECT v FROM nstore) SELECT v FROM `q` ORDER BY 1"),
     '/* don\'t */ WITH q AS (SELECT v FROM nstore) SELECT v FROM "q" ORDER BY 1', [("a`b",), ("x`y",)]),
    (query("WITH q AS (SELECT 1 AS one) -- a 6\" pipe\nSELECT v FROM \"b`t\""), None, [("b`t",)]),
    (query("SELECT v -- a 6\" pipe\nFROM \"b`t\""), 'SELECT "v" FROM "b`t"', [("b`t",)]),
    # A column named as the tables' integer columns holds what its values are.
    (query("SELECT 'x`y' AS a"), 'SELECT \'x`y\' AS "a"', [("x`y",)]),
    (query("SELECT a FROM gvictim ORDER BY 1"), 'SELECT "a" FROM "gvictim" ORDER BY 1 NULLS FIRST', [("1",), ("2",)]),
    (query("SELECT a FROM nv ORDER BY 1"), 'SELECT "a" FROM "nv" ORDER BY 1 NULLS FIRST', [("1",), ("2",), ("3",)]),
]


def native(sql):
    return "native\x1f" + sql


def unescape(text):
    """The client's native text: \\n a line feed, \\\\ a backslash."""
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append("\n" if text[i + 1] == "n" else text[i + 1])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


@pytest.mark.parametrize("engine", ["Presto", "SQLCommand"])
def test_a_quoted_name_never_becomes_sql(engine):
    account = Account(seed=VICTIMS)
    steps = [step for step, _, _ in STATEMENTS]
    outcomes = run(account.connection_string(engine), *steps, *[native(s.split("\x1f", 1)[1]) for s in steps])
    sent = [command["text"] for command in account.commands()]
    shown = [unescape(rows[0][0]) for rows in outcomes[len(steps):]]
    # What SQLNativeSql shows is what the engine is sent, statement by statement.
    assert sent == shown
    for (step, text, outcome), got, received in zip(STATEMENTS, outcomes, sent):
        sql = step.split("\x1f", 1)[1]
        assert received == (sql if text is None else text), step
        assert (got[0] if isinstance(got, tuple) else got) == outcome, (step, got)


@pytest.mark.parametrize("engine", ["Hive", "Spark", "Presto", "SQLCommand"])
def test_a_table_named_with_every_quote_and_separator_lives_and_dies_by_its_name(engine):
    # The name x--;`"y quoted with the reported quote character, beside a
    # table x that the name's parts would reach.
    account = Account(seed="CREATE TABLE x (a int); INSERT INTO x VALUES (1);", apps=[{"id": 1}])
    connection = account.connection_string(engine, **({"APPID": "1"} if engine == "Spark" else {}))
    ((q,),), = run(connection, "quote")
    name = q + 'x--;' + q * 2 + '"y' + q
    outcomes = run(connection, execute("CREATE TABLE %s (a int)" % name), execute("INSERT INTO %s VALUES (7)" % name),
                   query("SELECT a FROM %s" % name), columns(schema="default", table='x--;`"y'),
                   execute("DROP TABLE %s" % name), query("SELECT a FROM x"), tables(schema="default", table="x%"))
    assert outcomes[:3] == ["done", "done", [("7",)]]
    assert [row[3] for row in outcomes[3]] == ["a"]
    assert outcomes[4:6] == ["done", [("1",)]]
    assert [row[2] for row in outcomes[6]] == ["x"]


# Names made only of dots in each argument that names one object.
DOTS = [tables(schema=".."), tables(schema="."), tables(schema="..."), columns(schema="..", table="hive"),
        columns(schema="default", table=".."), columns(schema=".", table="."), tables(schema="default", table="..")]
# The catalog: none of Presto's; on the engines without catalogs, a catalog
# named at all is refused.
CATALOG_DOTS = [tables(catalog=".."), tables(catalog=".", schema="default"),
                columns(catalog="..", schema="default", table="customers")]


@pytest.mark.parametrize("engine", ["Hive", "Spark", "Presto", "SQLCommand"])
def test_a_name_of_dots_names_nothing_and_reaches_no_request(engine):
    account = Account(apps=[{"id": 1}])
    settings = {"APPID": "1"} if engine == "Spark" else {"CATALOG": "hive"} if engine == "Presto" else {}
    outcomes = run(account.connection_string(engine, **settings), *DOTS, *CATALOG_DOTS)
    refused = [] if engine == "Presto" else ("error", "HYC00")
    assert outcomes == [[]] * len(DOTS) + [refused] * len(CATALOG_DOTS)
    asked = [(r["method"], r["path"]) for r in account.requests()
             if r["path"].startswith(("/api/v1.2/hive", "/api/v1.2/commands"))]
    assert asked == []
