"""Presto's catalog listing ("SHOW CATALOGS") and its JDBC metadata tables
(system.jdbc.schemas, .tables, .columns) over the account's demo database:
the catalog "hive" holds the demo schemas, the catalog "system" the schema
"jdbc". The statement runs for real on a scratch SQLite copy of those tables,
so its conditions, LIKE patterns and ordering are SQLite's (LIKE made
case-sensitive, as Presto's is)."""

import sqlite3

from . import demo, sqlshim

JDBC_TABLES = {
    "schemas": ("TABLE_CATALOG", "TABLE_SCHEM"),
    "tables": ("TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME"),
    "columns": ("TABLE_CAT", "TABLE_SCHEM", "TABLE_NAME", "COLUMN_NAME", "TYPE_NAME", "ORDINAL_POSITION"),
}


def _significant(tokens):
    return [t for t in tokens if t[0] not in ("ws", "comment")]


def _statement(text):
    """The tokens of the text's last statement that is no session setting."""
    try:
        statements = sqlshim.split_statements(text, "presto")
    except sqlshim.ShimError:
        return None
    runnable = [s for s in statements if sqlshim.first_word(s) not in ("set", "use")]
    return runnable[-1] if runnable else None


def _jdbc_table_at(tokens, k):
    """The JDBC table named by system.jdbc.<name> at token k (no blanks inside)."""
    texts = [t[1].lower() for t in tokens[k:k + 5]]
    if len(texts) == 5 and texts[:4] == ["system", ".", "jdbc", "."] and texts[4] in JDBC_TABLES:
        return texts[4]
    return None


def _is_show_catalogs(tokens):
    return [t[1].lower() for t in _significant(tokens)[:2]] == ["show", "catalogs"]


def is_catalog_statement(text):
    """Whether the Presto text lists catalogs or reads a JDBC metadata table."""
    tokens = _statement(text)
    if tokens is None:
        return False
    return _is_show_catalogs(tokens) or any(_jdbc_table_at(tokens, k) for k in range(len(tokens)))


def _scratch(db):
    scratch = sqlite3.connect(":memory:")
    scratch.execute("PRAGMA case_sensitive_like = ON")
    scratch.execute("CREATE TABLE catalogs (Catalog)")
    scratch.executemany("INSERT INTO catalogs VALUES (?)", [("hive",), ("system",)])
    for name, columns in JDBC_TABLES.items():
        scratch.execute("CREATE TABLE jdbc_%s (%s)" % (name, ", ".join(columns)))
    schemas = [("hive", s) for s in demo.schemas(db)] + [("system", "jdbc")]
    scratch.executemany("INSERT INTO jdbc_schemas VALUES (?, ?)", schemas)
    for schema, table, columns in demo.catalog(db):
        scratch.execute("INSERT INTO jdbc_tables VALUES (?, ?, ?)", ("hive", schema, table))
        scratch.executemany("INSERT INTO jdbc_columns VALUES (?, ?, ?, ?, ?, ?)",
                            [("hive", schema, table, column["name"], column["type"], position)
                             for position, column in enumerate(columns, 1)])
    return scratch


def run(text, db):
    """(column names, rows) of the statement."""
    tokens = _statement(text)
    scratch = _scratch(db)
    try:
        if _is_show_catalogs(tokens):
            # SHOW CATALOGS [LIKE 'pattern']
            rest = _significant(tokens)[2:]
            like = len(rest) >= 2 and rest[0][1].lower() == "like" and rest[1][0] == "str"
            sql = "SELECT Catalog FROM catalogs" + (" WHERE Catalog LIKE ?" if like else "") + " ORDER BY Catalog"
            return ["Catalog"], scratch.execute(sql, (rest[1][2],) if like else ()).fetchall()
        out, k = [], 0
        while k < len(tokens):
            name = _jdbc_table_at(tokens, k)
            if name is not None:
                out.append("jdbc_" + name)
                k += 5
                continue
            kind, raw, value = tokens[k]
            out.append("'" + value.replace("'", "''") + "'" if kind == "str" else raw)
            k += 1
        cursor = scratch.execute("".join(out).strip())
        return [d[0] for d in cursor.description], cursor.fetchall()
    finally:
        scratch.close()
