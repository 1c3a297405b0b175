"""The catalog functions answer what the catalog holds, whatever was asked
before on the connection: sequences of SQLTables and SQLColumns, with
statements between them, made by the C client (tests/e2e/client,
case "catalog-steps") through a driver manager against the service emulator
(E2E_CLIENT="PROGRAM WIDTH": unixODBC with width 2, iODBC with width 4). The
account holds the emulator's catalog of awkward names beside the demo
database; every answer is held against the account's own catalog as the
emulator keeps it, and the names' requests against the emulator's log."""

import os
import subprocess
from urllib.parse import quote

import pytest

from emulator_client import Account, control

CLIENT = os.environ["E2E_CLIENT"].split()
NULL = "\\N"


def tables(catalog=NULL, schema=NULL, table=NULL, types=NULL):
    return "\x1f".join(("tables", catalog, schema, table, types))


def columns(catalog=NULL, schema=NULL, table=NULL, column=NULL):
    return "\x1f".join(("columns", catalog, schema, table, column))


def execute(sql):
    return "exec\x1f" + sql


def open_tables(catalog=NULL, schema=NULL, table=NULL, types=NULL):
    return "\x1f".join(("open", catalog, schema, table, types))


def query(sql):
    return "query\x1f" + sql


REST = "rest"
EVERY_TABLE = tables()
EVERY_COLUMN = columns()
SCHEMA_LIST = tables("", "%", "", "")
CATALOG_LIST = tables("%", "", "", "")


class Awkward(Account):
    """An account with the catalog of awkward names (zemu/awkward_names.py)
    beside the demo database."""

    def __init__(self, **spec):
        super().__init__(fixture="awkward_names", **spec)

    def catalog(self):
        """{(schema, table): [column names]} as the emulator holds them."""
        return {(schema, table): [column for column, _ in cols]
                for schema, table, cols in control("accounts/%s/catalog" % self.token, method="GET")}

    def metadata_paths(self):
        return [r["path"] for r in self.requests() if r["path"].startswith("/api/v1.2/hive")]


def run(connection, *steps):
    """Each step's outcome: a list of rows (tuples of texts), "done", or
    ("error", STATE)."""
    completed = subprocess.run(CLIENT + ["catalog-steps", connection] + list(steps), capture_output=True,
                               timeout=120)
    out = completed.stdout.decode("utf-8", "replace")
    assert out.endswith("OK\n"), out + completed.stderr.decode("utf-8", "replace")
    outcomes = []
    for line in out.split("\n"):
        if line.startswith("step: "):
            outcomes.append([])
        elif line.startswith("\x1e"):
            outcomes[-1].append(tuple(line[1:].split("\x1f")))
        elif line == "done":
            outcomes[-1] = "done"
        elif line.startswith("error: "):
            outcomes[-1] = ("error", line[len("error: "):])
    assert len(outcomes) == len(steps), out
    return outcomes


def table_rows(engine, catalog, schemas=None):
    """SQLTables' rows (catalog, schema, table) for the tables of the catalog,
    of the given schemas only when named, sorted as ODBC orders them."""
    cat = "hive" if engine == "Presto" else ""
    return sorted((cat, s, t) for s, t in catalog if schemas is None or s in schemas)


def column_rows(engine, catalog, schemas=None):
    """SQLColumns' rows (catalog, schema, table, column, position)."""
    cat = "hive" if engine == "Presto" else ""
    return sorted((cat, s, t, c, str(k)) for (s, t), cols in catalog.items() for k, c in enumerate(cols, 1)
                  if schemas is None or s in schemas)


def listed_tables(rows):
    return sorted(row[:3] for row in rows)


def listed_columns(rows):
    # TABLE_CAT, TABLE_SCHEM, TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION
    return sorted(row[:4] + (row[16],) for row in rows)


ENGINES = ["Hive", "Presto"]

# Sequences on one connection whose last call lists every object: it lists
# each once, whether the calls before it loaded single lists or whole ones.
SEQUENCES = {
    "OneSchemaThenAll": [tables(schema="demo"), EVERY_TABLE],
    "AllThenOneSchemaThenAll": [EVERY_TABLE, tables(schema="demo"), EVERY_TABLE],
    "EscapedPatternThenAll": [tables(schema="my\\_sch"), EVERY_TABLE],
    "OneTableThenAll": [columns(schema="demo", table="events"), EVERY_COLUMN],
    "AllThenOneTableThenAll": [EVERY_COLUMN, columns(schema="demo", table="events"), EVERY_COLUMN],
}


@pytest.mark.parametrize("sequence", sorted(SEQUENCES))
@pytest.mark.parametrize("engine", ENGINES)
def test_a_whole_listing_lists_every_object_once(engine, sequence):
    account = Awkward()
    catalog = account.catalog()
    steps = SEQUENCES[sequence]
    outcomes = run(account.connection_string(engine), *steps)
    for step, rows in zip(steps, outcomes):
        if step == EVERY_TABLE:
            assert listed_tables(rows) == table_rows(engine, catalog)
        elif step == EVERY_COLUMN:
            assert listed_columns(rows) == column_rows(engine, catalog)
        elif step.startswith("tables"):
            schema = step.split("\x1f")[2].replace("\\", "")
            assert listed_tables(rows) == table_rows(engine, catalog, {schema})
        else:
            assert listed_columns(rows) == [r for r in column_rows(engine, catalog, {"demo"}) if r[2] == "events"]


@pytest.mark.parametrize("engine", ENGINES)
def test_the_connections_own_changes_show_at_the_next_call(engine):
    account = Awkward()
    # A statement that fails on the service may still have changed the catalog.
    account.scenario("halfway", {"final": "error", "error_log": "failed after the table was made"})
    before = account.catalog()
    outcomes = run(account.connection_string(engine), EVERY_TABLE, EVERY_COLUMN, tables(schema="default"),
                   execute("DROP TABLE orders"), execute("CREATE TABLE newt (a int, b string)"),
                   EVERY_TABLE, EVERY_COLUMN, tables(schema="default"),
                   execute("CREATE TABLE halfway (c int)"), EVERY_TABLE, tables(schema="default"))
    after = dict(before)
    del after[("default", "orders")]
    after[("default", "newt")] = ["a", "b"]
    halfway = dict(after)
    halfway[("default", "halfway")] = ["c"]
    assert account.catalog() == halfway
    assert listed_tables(outcomes[0]) == table_rows(engine, before)
    assert listed_columns(outcomes[1]) == column_rows(engine, before)
    assert listed_tables(outcomes[2]) == table_rows(engine, before, {"default"})
    assert outcomes[3:5] == ["done", "done"]
    assert listed_tables(outcomes[5]) == table_rows(engine, after)
    assert listed_columns(outcomes[6]) == column_rows(engine, after)
    assert listed_tables(outcomes[7]) == table_rows(engine, after, {"default"})
    assert outcomes[8][0] == "error"
    assert listed_tables(outcomes[9]) == table_rows(engine, halfway)
    assert listed_tables(outcomes[10]) == table_rows(engine, halfway, {"default"})


@pytest.mark.parametrize("engine", ENGINES)
def test_an_open_listing_stays_whole_while_another_statement_changes_the_catalog(engine):
    account = Awkward()
    before = account.catalog()
    outcomes = run(account.connection_string(engine), open_tables(), execute("DROP TABLE demo.events"), REST,
                   EVERY_TABLE)
    after = dict(before)
    del after[("demo", "events")]
    listed = listed_tables(outcomes[0] + outcomes[2])
    assert len(set(listed)) == len(listed), "each table once"
    assert set(listed) <= set(table_rows(engine, before))
    assert set(table_rows(engine, after)) <= set(listed)
    assert listed_tables(outcomes[3]) == table_rows(engine, after)


def segment(name):
    """The name as one path segment: every byte outside the unreserved
    characters percent-encoded."""
    return quote(name, safe="")


def dots(name):
    """A name made only of dots names nothing: no request asks for it."""
    return name is not None and name.strip(".") == "" and name != ""


# (schema, table or None for SQLTables of the schema): names that hold dots,
# slashes or quotes, or name other paths of the service. (A name with "%" or
# "_" is a search pattern, listed through every schema's request.)
HOSTILE = [("..", "hive"), (".", "default"), ("..", "apps"), ("..", "account"), ("..", "clusters"), ("..", None),
           (".", None), ("../apps", None), ("a/b", None), ("a/b", "c.d"), ("default", ".."), ("q'uote", None),
           ("q'uote", "it's"), ("caf\u00e9", None), ("../..", "account")]


def test_a_name_reaches_only_its_own_request():
    account = Awkward()
    catalog = account.catalog()
    steps = [tables(schema=s) if t is None else columns(schema=s, table=t) for s, t in HOSTILE]
    outcomes = run(account.connection_string("Hive"), *steps)
    for (schema, table), rows in zip(HOSTILE, outcomes):
        if table is None:
            assert listed_tables(rows) == table_rows("Hive", catalog, {schema}), schema
        else:
            expected = [r for r in column_rows("Hive", catalog, {schema}) if r[2] == table]
            assert listed_columns(rows) == expected, (schema, table)
    assert account.metadata_paths() == [
        "/api/v1.2/hive/" + segment(s) + ("" if t is None else "/" + segment(t)) for s, t in HOSTILE
        if not dots(s) and not dots(t)]


def test_every_column_asks_for_each_name_in_its_own_segment():
    # The catalog's own awkward names ("v1.2", "a/b", "pct%s", "%2e%2e", a
    # backslash, 4-byte characters), each schema's and table's list once.
    account = Awkward()
    catalog = account.catalog()
    (rows,) = run(account.connection_string("Hive"), EVERY_COLUMN)
    assert listed_columns(rows) == column_rows("Hive", catalog)
    schemas = sorted({s for s, _ in catalog})
    assert sorted(account.metadata_paths()) == sorted(
        ["/api/v1.2/hive"] + ["/api/v1.2/hive/" + segment(s) for s in schemas] +
        ["/api/v1.2/hive/" + segment(s) + "/" + segment(t) for s, t in catalog])


# The (schema, table) pairs of my_sch, as the emulator holds them.
MY_SCH_TABLES = "my_sch tables"

# (engine, settings, steps, what each step lists: catalogs, schemas, or
# (schema, table) pairs): a setting that filters matches its own value, exactly.
SETTINGS = {
    "PrestoSchemaOfOneCatalog": ("Presto", {"SCHEMA_NAME": "my_sch"}, [tables(catalog="hive")], [MY_SCH_TABLES]),
    "PrestoCatalogList": ("Presto", {"CATALOG": "hiv_"}, [CATALOG_LIST], [[]]),
    "PrestoCatalogListNamedExactly": ("Presto", {"CATALOG": "hive"}, [CATALOG_LIST], [["hive"]]),
    "PrestoCatalogOfATable": ("Presto", {"CATALOG": "hiv_"}, [tables(schema="default", table="customers")], [[]]),
    "PrestoCatalogNamedExactly": ("Presto", {"CATALOG": "hive"}, [tables(schema="default", table="customers")],
                                  [[("default", "customers")]]),
    "HiveSchemaList": ("Hive", {"SCHEMA_NAME": "my_sch"}, [SCHEMA_LIST, EVERY_TABLE, SCHEMA_LIST],
                       [["my_sch"], MY_SCH_TABLES, ["my_sch"]]),
}


@pytest.mark.parametrize("case", sorted(SETTINGS))
def test_a_setting_filters_by_its_exact_value(case):
    engine, settings, steps, expected = SETTINGS[case]
    account = Awkward()
    mine = [key for key in account.catalog() if key[0] == "my_sch"]
    assert ("my_sch", "t_1") in mine and ("myXsch", "t_a") in account.catalog()
    outcomes = run(account.connection_string(engine, **settings), *steps)
    for step, rows, wanted in zip(steps, outcomes, expected):
        wanted = mine if wanted == MY_SCH_TABLES else wanted
        if step == CATALOG_LIST:
            assert sorted(row[0] for row in rows) == wanted
        elif step == SCHEMA_LIST:
            assert sorted(row[1] for row in rows) == wanted
        else:
            assert sorted(row[1:3] for row in rows) == sorted(wanted)


@pytest.mark.parametrize("engine", ["Hive", "Presto", "SQLCommand"])
def test_a_name_quoted_in_a_statement_reaches_its_own_table(engine):
    # A name that holds the identifier quote character SQLGetInfo reports,
    # quoted with that character (doubled inside) or with double quotes,
    # beside the name without it: each reaches its own table, whichever
    # quotes the engine itself takes.
    account = Awkward(seed='INSERT INTO my_sch."a`b" VALUES (1); CREATE TABLE my_sch.ab (id int); '
                           'INSERT INTO my_sch.ab VALUES (2);')
    connection = account.connection_string(engine)
    ((q,),), = run(connection, "quote")
    outcomes = run(connection, query("SELECT {q}id{q} FROM {q}my_sch{q}.{q}a{q}{q}b{q}".format(q=q)),
                   query('SELECT "id" FROM "my_sch"."a{q}b"'.format(q=q)),
                   query("SELECT {q}id{q} FROM {q}my_sch{q}.{q}ab{q}".format(q=q)))
    assert outcomes == [[("1",)], [("1",)], [("2",)]]
