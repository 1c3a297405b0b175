"""The seeded demo database: schema "default" (SQLite's main) and "demo".
Declared column types are the service's type names, so that results and the
metadata paths can report them."""

import sqlite3

from . import sqlshim

SEED = """
CREATE TABLE customers (id int, name string, email string, active boolean, joined date);
INSERT INTO customers VALUES
  (1, 'Ada Lovelace', 'ada@example.com', 1, '2020-01-15'),
  (2, 'Brian O''Neil', 'brian@example.com', 0, '2021-06-30'),
  (3, 'Chloé Dupont', NULL, 1, '2022-11-02');
CREATE TABLE orders (order_id bigint, customer_id int, amount decimal(12,2), price double, ratio float,
                     ordered_at timestamp, note varchar(40));
INSERT INTO orders VALUES
  (5000000001, 1, 12.34, 0.1, 0.5, '2023-03-04 05:06:07', 'first'),
  (5000000002, 1, 99.99, 2.5, 0.25, '2023-03-05 10:00:00', 'tab	inside'),
  (5000000003, 2, 0.01, -1.75, 1.0, '2023-04-01 00:00:00', NULL);
CREATE TABLE demo.events (event_id int, label string, happened_at timestamp, payload binary);
INSERT INTO demo.events VALUES
  (1, 'start', '2024-01-01 00:00:00', X'00FF10'),
  (2, 'stop', '2024-01-01 01:30:00', NULL);
"""


def open_database(extra_schemas=(), seed=""):
    """A fresh in-memory copy of the demo database for one account, with the
    account's own further schemas (attached databases) and seed SQL."""
    connection = sqlite3.connect(":memory:", check_same_thread=False, isolation_level=None)
    connection.execute("ATTACH DATABASE ':memory:' AS demo")
    for name in extra_schemas:
        connection.execute("ATTACH DATABASE ':memory:' AS \"%s\"" % name.replace('"', '""'))
    connection.executescript(SEED + seed)
    sqlshim.register_functions(connection)
    return connection


def schemas(connection):
    """The schemas in the order they were attached; SQLite's main is "default"."""
    rows = connection.execute("PRAGMA database_list").fetchall()
    return ["default" if r[1] == "main" else r[1] for r in rows if r[1] != "temp"]


def _db_name(schema):
    return "main" if schema == "default" else schema


def tables(connection, schema):
    if schema not in schemas(connection):
        return None
    rows = connection.execute(
        "SELECT name FROM \"%s\".sqlite_master WHERE type = 'table' ORDER BY name"
        % _db_name(schema).replace('"', '""')).fetchall()
    return [r[0] for r in rows]


def columns(connection, schema, table):
    if schema not in schemas(connection) or table not in (tables(connection, schema) or []):
        return None
    rows = connection.execute('PRAGMA "%s".table_info("%s")' % (_db_name(schema).replace('"', '""'),
                                                                table.replace('"', '""')))
    # SQLite writes some declared types in capitals (INT); the service's
    # type names are lower case.
    return [{"name": r[1], "type": r[2].lower()} for r in rows.fetchall()]


def catalog(connection):
    """[(schema, table, columns)] of every table, in the order of schemas() and
    tables(): one query per schema, so that a listing costs what the catalog
    holds, not its square."""
    found = []
    for schema in schemas(connection):
        db = _db_name(schema).replace("'", "''")
        rows = connection.execute(
            "SELECT m.name, p.name, p.type FROM \"%s\".sqlite_master AS m, pragma_table_info(m.name, '%s') AS p"
            " WHERE m.type = 'table' ORDER BY m.name, p.cid" % (_db_name(schema).replace('"', '""'), db)).fetchall()
        for table, column, kind in rows:
            if not found or found[-1][:2] != (schema, table):
                found.append((schema, table, []))
            found[-1][2].append({"name": column, "type": kind.lower()})
    return found
