"""A catalog of awkward names, for the catalog functions' tests: an account
whose spec holds {"fixture": "awkward_names"} gets these schemas and tables
beside the demo ones. Names that differ by one wildcard character, by a
backslash, by a trailing blank, by a quote or by a character beyond the
Basic Multilingual Plane (four bytes in UTF-8, a surrogate pair in UTF-16)."""

CLEF = "\U0001d11e"  # MUSICAL SYMBOL G CLEF

SCHEMAS = ["my_sch", "myXsch", CLEF + "clef", "back\\sl", "caf\u00e9"]

# schema -> {table: [column, ...]}
TABLES = {
    "my_sch": {
        "t_1": ["id", "c_1", "cX1", CLEF + "c"],
        "tX1": ["id"],
        "t%1": ["id"],
        "t\\1": ["id"],
        "trail": ["id"],
        "trail ": ["id", "name"],
        "dq\"uote": ["id"],
        "a`b": ["id"],
        "a": ["id"],
        CLEF + "clef": ["id"],
        "cr\u00e8me": ["id"],
    },
    "myXsch": {"t_a": ["id"]},
    CLEF + "clef": {"x": ["id"]},
    "back\\sl": {"x": ["id"], "y\\z": ["id"]},
    "caf\u00e9": {"cr\u00e8me": ["id"]},
}


def _quoted(name):
    return '"%s"' % name.replace('"', '""')


def seed():
    """The SQL that creates the tables (every column an int)."""
    statements = []
    for schema, tables in TABLES.items():
        for table, columns in tables.items():
            statements.append("CREATE TABLE %s.%s (%s);" % (
                _quoted(schema), _quoted(table), ", ".join("%s int" % _quoted(c) for c in columns)))
    return "\n".join(statements)


def apply(spec):
    """(schemas, seed) of an account's spec, with the fixture's added when it names it."""
    schemas = list(spec.get("schemas", ()))
    text = spec.get("seed", "")
    if spec.get("fixture") == "awkward_names":
        schemas += [s for s in SCHEMAS if s not in schemas]
        text = seed() + "\n" + text
    return schemas, text
