"""A catalog of awkward names for the catalog functions' tests: schemas and
tables whose names hold search-pattern characters, quotes, a backslash, dots
and slashes, accented and 4-byte characters, beside names that differ from
them in one of those characters only. An account gets it beside the demo
database with "awkward_catalog": true in its spec (state.Account).

SQLite attaches at most ten databases: with "demo", nine schemas here."""

# schema -> table -> [(column, service type)], in the order of creation.
SCHEMAS = {
    "my_sch": {"t_1": [("id", "int"), ("name", "string")], "t%1": [("id", "int")], "t1": [("id", "bigint")],
               "trail ": [("v", "string")]},
    "myXsch": {"t_a": [("id", "int")]},
    "pct%s": {"p": [("x", "double")]},
    "q'uote": {"it's": [("a'b", "int")]},
    "back\\sl": {"b\\t": [("c\\d", "int")]},
    "..": {"hive": [("x", "int")], "apps": [("y", "int")], "%2e%2e": [("z", "int")]},
    "a/b": {"c.d": [("e", "int")]},
    "caf\u00e9": {"na\u00efve": [("\u00e9t\u00e9", "date")]},
    "\U0001d11eclef": {"t\U0001d11e": [("n", "int")]},
}


def _quoted(name):
    return '"%s"' % name.replace('"', '""')


def install(connection):
    """Attaches the schemas to the account's database and creates their tables."""
    for schema, tables in SCHEMAS.items():
        connection.execute("ATTACH DATABASE ':memory:' AS %s" % _quoted(schema))
        for table, columns in tables.items():
            connection.execute("CREATE TABLE %s.%s (%s)" % (_quoted(schema), _quoted(table), ", ".join(
                "%s %s" % (_quoted(column), kind) for column, kind in columns)))
