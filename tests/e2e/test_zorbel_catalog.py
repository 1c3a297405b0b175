"""The catalog functions end to end: SQLTables and SQLColumns through the C
client under the driver managers that E2E_CLIENTS names ("PROGRAM WIDTH"
pairs separated by ';'), in the ANSI and the wide form, on every engine, over
the emulator's catalog of awkward names (zemu/awkward_names.py). Each call's
rows are compared with the emulator's own database, read through the
service's metadata paths and matched as ODBC reads the arguments: search
patterns count characters, the escape character escapes only "%", "_" and
itself, trailing blanks are part of a name, identifiers (SQL_ATTR_METADATA_ID)
lose their quotes and nothing else (a quoted one matches without regard to
case where the engine reads quoted names so: Hive, Spark and Presto; besides
the reported quote, Presto and the SQL command engine read their own "..." as
a quoted name, where the Hive family reads a string); an empty catalog
names the objects without a catalog. The calls run each on a connection of its own, and again all on one
connection, in order and then backwards: what the connection keeps from the
calls before gives the rows a fresh connection gives. Then every catalog
result set's columns against ODBC's table, under ODBC 3 and ODBC 2."""

import json
import os
import re
import subprocess
import urllib.parse
import urllib.request

import pytest

from emulator_client import BASE, OPENER, Account

CLEF = "\U0001d11e"
ENGINES = {
    "Hive": {},
    "Spark": {"APPID": "1"},
    "SQLCommand": {},
    "Presto": {"CATALOG": "hive"},
}
# The catalog of every table: the Hive family has none (its rows carry an empty text).
CATALOG = {"Presto": "hive"}
# The engines whose quoted names are not case-sensitive (stored in lower case).
QUOTED_WITHOUT_CASE = {"Hive", "Spark", "Presto"}
# The identifier quote an engine reads as its own, beside the reported one.
OWN_QUOTE = {"Presto": '"', "SQLCommand": '"'}
# The catalog list of a connection whose "CATALOG" setting names one.
PRESTO_CATALOGS = ["hive"]
N = None
Q = "\\q"  # the connection's identifier quote character, put in by the client

# (function, metadata id, arguments); "@cat" is the catalog an identifier call
# must name where the engine has catalogs (null elsewhere), "@own" the catalog
# of the engine's tables (empty where it has none).
CALLS = [
    ("tables", 0, (N, "my\\_sch", N, N)),
    ("tables", 0, (N, "_clef", N, N)),
    ("tables", 0, (N, "__clef", N, N)),
    ("tables", 0, (N, "%", "_clef", N)),
    ("tables", 0, (N, "%", "%" + CLEF + "%", N)),
    ("tables", 0, (N, "my_sch", "t_1", N)),
    ("tables", 0, (N, "my_sch", "t\\_1", N)),
    ("tables", 0, (N, "my_sch", "t\\%1", N)),
    ("tables", 0, (N, "my_sch", "t\\1", N)),
    ("tables", 0, (N, "my_sch", "t\\\\1", N)),
    ("tables", 0, (N, "my_sch", "%\\", N)),
    ("tables", 0, (N, "back\\sl", N, N)),
    ("tables", 0, (N, "back\\\\sl", "y\\z", N)),
    ("tables", 0, (N, "my_sch", "trail", N)),
    ("tables", 0, (N, "my_sch", "trail ", N)),
    ("tables", 0, (N, "my_sch", "trail%", N)),
    ("tables", 0, (N, "my_sch", "trail_", N)),
    ("tables", 0, (N, "caf_", N, N)),
    ("tables", 0, (N, "%", "cr_me", N)),
    ("tables", 0, (N, "my_sch", "dq\"uote", N)),
    ("tables", 0, ("", N, N, N)),
    ("tables", 0, ("", "%", "%", N)),
    ("tables", 0, ("", "%", "", N)),
    # 200 characters: within the schema names' 256, in 400 UTF-16 units.
    ("tables", 0, (N, CLEF * 200, N, N)),
    ("tables", 1, ("@cat", CLEF * 200, "x", N)),
    ("tables", 0, ("%", "", "", N)),
    ("tables", 1, ("@cat", "back\\sl", "x", N)),
    ("tables", 1, ("@cat", "my_sch", "t\\1", N)),
    ("tables", 1, ("@cat", "my_sch", "t_1", N)),
    ("tables", 1, ("@cat", "MY_SCH", "T_1", N)),
    ("tables", 1, ("@cat", "my_sch", Q + "trail " + Q, N)),
    ("tables", 1, ("@cat", "my_sch", "trail ", N)),
    ("tables", 1, ("@cat", "my_sch", Q + "a" + Q + Q + "b" + Q, N)),
    ("tables", 1, ("@cat", "my_sch", Q + "T_1" + Q, N)),
    ("tables", 1, (Q + "HIVE" + Q, Q + "My_Sch" + Q, Q + "T_1" + Q, N)),
    ("tables", 1, ("@cat", "my_sch", "dq\"uote", N)),
    ("tables", 1, ("@cat", " " + Q + CLEF + "clef" + Q + " ", "x", N)),
    ("tables", 1, ("", "my_sch", "t_1", N)),
    # Names in double quotes, as tools write them for every engine.
    ("tables", 1, ("@own", '"default"', '"CUSTOMERS"', N)),
    ("tables", 1, ("@own", '"default"', '"customers"', N)),
    ("tables", 1, ("@own", ' "my_sch"  ', '"DQ""uote"', N)),
    ("tables", 1, ("@own", '"my_sch"', '"dq""uote"', N)),
    ("tables", 1, ("@own", '"my_sch"', '"a`b"', N)),
    ("tables", 1, ('"HIVE"', '"default"', '"Customers"', N)),
    ("columns", 0, (N, "my_sch", "t\\_1", N)),
    ("columns", 0, (N, "my_sch", "t_1", "c\\_1")),
    ("columns", 0, (N, "my_sch", "t_1", "c_1")),
    ("columns", 0, (N, "my_sch", "t\\_1", "_c")),
    ("columns", 0, (N, "my_sch", "t\\_1", "__c")),
    ("columns", 0, (N, "my_sch", "trail", N)),
    ("columns", 0, (N, "my_sch", "trail ", N)),
    ("columns", 0, (N, "back\\\\sl", "y\\z", N)),
    ("columns", 0, ("", "my_sch", "t\\_1", N)),
    ("columns", 0, ("hive ", "my_sch", "t\\_1", N)),
    ("columns", 1, ("@cat", "back\\sl", "y\\z", "id")),
    ("columns", 1, ("@cat", "my_sch", Q + "trail " + Q, "name")),
    ("columns", 1, ("@cat", "my_sch", "T_1", "C_1")),
    ("columns", 1, ("@cat", Q + "MY_SCH" + Q, Q + "T_1" + Q, Q + "C_1" + Q)),
    ("columns", 1, ("@own", '"default"', '"Customers"', '"NAME"')),
    ("columns", 1, ("@own", '"default"', '"customers"', '"name"')),
]


def clients():
    return [entry.split() for entry in os.environ.get("E2E_CLIENTS", "").split(";") if entry.strip()]


@pytest.fixture(scope="module")
def account():
    return Account(fixture="awkward_names", apps=[{"id": 1}])


def service(account, *names):
    """A metadata path of the service, as the emulator answers it from its database."""
    path = "api/v1.2/hive" + "".join("/" + urllib.parse.quote(n, safe="") for n in names)
    request = urllib.request.Request(BASE + path, headers={"X-AUTH-TOKEN": account.token})
    return json.loads(OPENER.open(request, timeout=30).read())


@pytest.fixture(scope="module")
def database(account):
    """schema -> table -> [column], as the emulator's own database holds them."""
    return {s: {t: [c["name"] for c in service(account, s, t)] for t in service(account, s)}
            for s in service(account)}


# ---- ODBC's reading of the arguments

def pattern_matches(pattern, name, escape="\\"):
    if pattern is None:
        return True
    out, i = [], 0
    while i < len(pattern):
        c = pattern[i]
        if c == escape and i + 1 < len(pattern) and pattern[i + 1] in (escape, "%", "_"):
            out.append(re.escape(pattern[i + 1]))
            i += 2
            continue
        out.append(".*" if c == "%" else "." if c == "_" else re.escape(c))
        i += 1
    return re.fullmatch("".join(out), name or "", re.DOTALL) is not None


def identifier_matches(argument, name, quotes, quoted_with_case):
    """Quoted (with any of the quotes): blanks around the quotes go, a doubled
    quote is one, the text inside is taken as it stands (with its case where
    the engine's quoted names have one). Unquoted: trailing blanks go, case
    does not matter."""
    if argument is None:
        return True
    trimmed = argument.strip(" \t")
    for quote in quotes:
        if quote and len(trimmed) >= 2 and trimmed[0] == quote and trimmed[-1] == quote:
            inside = trimmed[1:-1].replace(quote * 2, quote)
            return inside == (name or "") if quoted_with_case else inside.casefold() == (name or "").casefold()
    return argument.rstrip(" \t").casefold() == (name or "").casefold()


def expected_rows(engine, function, metadata_id, arguments, database, quote):
    """The rows the call names, or the SQLSTATE it fails with."""
    catalog_cell = CATALOG.get(engine, "")
    catalog, schema, table, column = (a.replace(Q, quote) if a else a for a in arguments)
    if engine not in CATALOG and catalog not in (None, "", "%"):
        return "SQLSTATE HYC00"  # a catalog named where the engine has none
    if engine == "Presto" and catalog is None and not metadata_id:
        catalog = "hive"  # the current catalog, put in for a null one
    if function == "tables" and not metadata_id:
        if catalog == "" and schema == "%" and table == "":
            return [("\\N", s, "\\N") for s in database]
        if catalog == "%" and schema == "" and table == "":
            return [(c, "\\N", "\\N") for c in (PRESTO_CATALOGS if engine == "Presto" else [])]
    if metadata_id:
        quotes = (quote, OWN_QUOTE.get(engine))
        match = lambda argument, name: identifier_matches(argument, name, quotes, engine not in QUOTED_WITHOUT_CASE)
        catalog_match = match
    else:
        match = pattern_matches
        # SQLColumns takes its catalog as it stands; SQLTables as a pattern.
        catalog_match = pattern_matches if function == "tables" else (lambda a, n: a is None or a == n)
    rows = []
    if not catalog_match(catalog, catalog_cell):
        return rows
    for s, tables in database.items():
        if not match(schema, s):
            continue
        for t, columns in tables.items():
            if not match(table, t):
                continue
            if function == "tables":
                rows.append((catalog_cell, s, t))
                continue
            rows += [(catalog_cell, s, t, c) for c in columns if match(column, c)]
    return rows


# ---- the client

def run_calls(client, engine, account, lines, one_connection):
    connection = account.connection_string(engine, **ENGINES[engine])
    run = subprocess.run(client + ["catalog-calls", connection] + (["one"] if one_connection else []),
                         input="".join(lines).encode("utf-8"),
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=240)
    output = run.stdout.decode("utf-8", "replace")
    assert run.returncode == 0 and output.endswith("OK\n"), output[-3000:]
    quote, calls, current = None, [], None
    for line in output.splitlines():
        if line.startswith("quote "):
            quote = line[len("quote "):]
        elif line.startswith("call "):
            current = {"rows": [], "state": None}
            calls.append(current)
        elif line.startswith("state "):
            current["state"] = line[len("state "):]
        elif line.startswith("row\x1f"):
            current["rows"].append(tuple(line.split("\x1f")[1:]))
    return quote, calls


def line_of(engine, form, function, metadata_id, arguments):
    fields = []
    for k, value in enumerate(arguments):
        if value == "@cat":
            value = CATALOG.get(engine)
        elif value == "@own":
            value = CATALOG.get(engine, "")
        fields.append("\\N" if value is None else value)
    return "\t".join([function, form, str(metadata_id)] + fields) + "\n"


@pytest.mark.parametrize("client", clients(), ids=lambda c: os.path.basename(c[0]))
@pytest.mark.parametrize("engine", list(ENGINES))
@pytest.mark.parametrize("connections", ["each", "one"])
def test_catalog_calls_answer_what_the_database_holds(client, engine, connections, account, database):
    # The ANSI form reaches the same filters as the wide one: Hive takes both.
    # Spark and the SQL command engine read their catalog as Hive does; they
    # differ from it only in what they are (engines without catalogs, the SQL
    # command engine in Presto's dialect), which the calls naming a catalog show.
    forms = ("A", "W") if engine == "Hive" else ("W",)
    calls = CALLS if engine in ("Hive", "Presto") else [c for c in CALLS if c[2][0] not in (None, "@cat")]
    plan = [(form, call) for form in forms for call in calls]
    if connections == "one":
        plan += plan[::-1]
    quote, calls = run_calls(client, engine, account, [line_of(engine, form, *call) for form, call in plan],
                             connections == "one")
    assert len(calls) == len(plan)
    wrong = []
    for (form, (function, metadata_id, arguments)), got in zip(plan, calls):
        resolved = tuple(CATALOG.get(engine) if a == "@cat" else CATALOG.get(engine, "") if a == "@own" else a
                         for a in arguments)
        want = expected_rows(engine, function, metadata_id, resolved, database, quote)
        want = sorted(want) if isinstance(want, list) else want
        have = sorted(got["rows"]) if got["state"] is None else "SQLSTATE %s" % got["state"]
        if have != want:
            wrong.append("%s%s %s%s: %r, not %r" % (function, form, "identifiers " if metadata_id else "",
                                                   resolved, have, want))
    assert not wrong, "\n".join(wrong)


@pytest.mark.parametrize("client", clients(), ids=lambda c: os.path.basename(c[0]))
@pytest.mark.parametrize("engine", ["Hive", "Presto"])
@pytest.mark.parametrize("version", ["3", "2"])
def test_result_columns_are_odbcs(client, engine, version, account):
    connection = account.connection_string(engine, **ENGINES[engine])
    run = subprocess.run(client + ["catalog-types", connection, version], stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, timeout=120)
    output = run.stdout.decode("utf-8", "replace")
    assert run.returncode == 0 and output.endswith("OK\n"), output
    assert "NUM_PREC_RADIX as SQL_C_DEFAULT: 10 in two bytes" in output
