"""Statements as applications and tools send them reach the engine with their
ODBC meaning, end to end: pyodbc through unixODBC, the driver's translation,
and the service emulator, which runs what it is sent with each engine's
meaning (tests/emulator/README.md). The ODBC escapes of statements the SQL
parser does not take (a CTE, a window function, INSERT ... SELECT, UPDATE), a
closing semicolon, and a pattern bound to LIKE, on every engine."""

import pyodbc
import pytest

from emulator_client import Account

ENGINES = ("Hive", "Spark", "Presto", "SQLCommand")
APP_ID = 42

SEED = ("CREATE TABLE region (r_regionkey int, r_name string, r_comment string); "
        "INSERT INTO region VALUES (0, 'africa', 'hot'), (1, 'america', 'wide'); "
        "CREATE TABLE paths (p string); "
        "INSERT INTO paths VALUES ('back\\slash'), ('back\\_x'), ('back_x'), ('backslash'), ('100%'), ('100!');")


@pytest.fixture
def account():
    return Account(apps=[{"id": APP_ID}], seed=SEED)


def connect(account, engine):
    return account.connect(engine, **({"APPID": str(APP_ID)} if engine == "Spark" else {})).cursor()


def rows(cursor, sql, *parameters):
    cursor.execute(sql, *parameters)
    return [tuple(row) for row in cursor.fetchall()]


# (statement, a query of what it did, the rows of that query). Each needs the
# escapes of a statement the parser does not take translated; before that,
# Hive and Spark refused them and Presto was sent the braces.
STATEMENTS = [
    ("WITH recent AS (SELECT * FROM orders WHERE ordered_at > {d '2023-03-05'}) "
     "SELECT {fn YEAR(ordered_at)}, COUNT(*) FROM recent GROUP BY 1", None, [(2023, 2)]),
    ("SELECT {fn UCASE(name)}, RANK() OVER (ORDER BY id) FROM customers WHERE id < 3 ORDER BY 2", None,
     [("ADA LOVELACE", 1), ("BRIAN O'NEIL", 2)]),
    ("INSERT INTO region SELECT r_regionkey + 10, {fn UCASE(r_name)}, r_comment FROM region",
     "SELECT r_regionkey, r_name, r_comment FROM region ORDER BY 1",
     [(0, "africa", "hot"), (1, "america", "wide"), (10, "AFRICA", "hot"), (11, "AMERICA", "wide")]),
    ("UPDATE customers SET email = {fn CONCAT(email, '!')} WHERE id = 1",
     "SELECT email FROM customers ORDER BY id", [("ada@example.com!",), ("brian@example.com",), (None,)]),
    # A closing semicolon ends the statement, blanks and comments after it.
    ("SELECT name FROM customers WHERE joined = {d '2021-06-30'};", None, [("Brian O'Neil",)]),
    ("WITH c AS (SELECT name, joined FROM customers) SELECT name FROM c WHERE joined < {d '2021-01-01'} ; -- done",
     None, [("Ada Lovelace",)]),
]


@pytest.mark.parametrize("engine", ENGINES)
@pytest.mark.parametrize("sql,check,expected", STATEMENTS, ids=[s[0][:40] for s in STATEMENTS])
def test_escapes_of_statements_the_parser_does_not_take(account, engine, sql, check, expected):
    cursor = connect(account, engine)
    cursor.execute(sql)
    got = rows(cursor, check) if check else [tuple(row) for row in cursor.fetchall()]
    assert got == expected
    # Never sent with a brace or the semicolon.
    sent = [c["text"] for c in account.commands()]
    assert all("{" not in text and not text.rstrip().endswith(";") for text in sent), sent


def test_what_an_engine_cannot_run_is_refused_with_the_reason(account):
    # Hive and Spark have no TIME type: refused, never sent.
    for engine in ("Hive", "Spark"):
        with pytest.raises(pyodbc.Error) as caught:
            connect(account, engine).execute("WITH q AS (SELECT {t '10:00:00'} AS t) SELECT t FROM q")
        assert "HYC00" in str(caught.value) and "no TIME type" in str(caught.value)
    assert account.commands() == []


# LIKE patterns with ODBC's meaning: without an escape clause a backslash is an
# ordinary character. (pattern, the paths it matches)
PATTERNS = [
    ("back\\sl%", ["back\\slash"]),
    ("back\\_%", ["back\\_x", "back\\slash"]),
    ("back_x", ["back_x"]),
    ("100%", ["100!", "100%"]),
]


@pytest.mark.parametrize("engine", ENGINES)
def test_a_bound_like_pattern_means_what_the_same_literal_means(account, engine):
    cursor = connect(account, engine)
    for pattern, matched in PATTERNS:
        for negated in (False, True):
            like = "NOT LIKE" if negated else "LIKE"
            expected = sorted(set(p for (p,) in rows(cursor, "SELECT p FROM paths")) - set(matched)) if negated \
                else matched
            literal = rows(cursor, "SELECT p FROM paths WHERE p %s '%s' ORDER BY p" % (like, pattern))
            literal_sent = account.commands()[-1]["text"]
            bound = rows(cursor, "SELECT p FROM paths WHERE p %s ? ORDER BY p" % like, pattern)
            bound_sent = account.commands()[-1]["text"]
            assert [p for (p,) in literal] == expected, (pattern, like)
            assert [p for (p,) in bound] == expected, (pattern, like)
            # The engine is sent the same text either way.
            assert bound_sent == literal_sent
