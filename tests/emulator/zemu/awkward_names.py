"""A catalog of awkward names, for the catalog functions' tests: an account
whose spec holds {"fixture": "awkward_names"} gets these schemas and tables
beside the demo ones. Names that hold search-pattern characters, a
backslash, quotes, dots and slashes (and names of other service paths), a
trailing blank, accented characters and a character beyond the Basic
Multilingual Plane (four bytes in UTF-8, a surrogate pair in UTF-16), beside
names that differ from them in one such character only.

SQLite attaches at most ten databases: with "demo", nine schemas here."""

CLEF = "\U0001d11e"  # MUSICAL SYMBOL G CLEF

# schema -> table -> [(column, service type)], in the order of creation.
SCHEMAS = {
    "my_sch": {
        "t_1": [("id", "int"), ("c_1", "int"), ("cX1", "int"), (CLEF + "c", "int"), ("name", "string")],
        "tX1": [("id", "int")],
        "t1": [("id", "bigint")],
        "t%1": [("id", "int")],
        "t\\1": [("id", "int")],
        "trail": [("id", "int")],
        "trail ": [("id", "int"), ("name", "string")],
        "dq\"uote": [("id", "int")],
        "a`b": [("id", "int")],
        "a": [("id", "int")],
        CLEF + "clef": [("id", "int")],
        "cr\u00e8me": [("id", "int")],
    },
    "myXsch": {"t_a": [("id", "int")]},
    "pct%s": {"p": [("x", "double")]},
    "q'uote": {"it's": [("a'b", "int")]},
    "back\\sl": {"x": [("id", "int")], "y\\z": [("id", "int")], "b\\t": [("c\\d", "int")]},
    # The names of other service paths, and one that decodes to a step up
    # (no schema or table is named only of dots: "." and ".." name nothing).
    "v1.2": {"hive": [("x", "int")], "apps": [("y", "int")], "%2e%2e": [("z", "int")]},
    "a/b": {"c.d": [("e", "int")]},
    "caf\u00e9": {"cr\u00e8me": [("id", "int")], "na\u00efve": [("\u00e9t\u00e9", "date")]},
    CLEF + "clef": {"x": [("id", "int")], "t" + CLEF: [("n", "int")]},
}


def _quoted(name):
    return '"%s"' % name.replace('"', '""')


def seed():
    """The SQL that creates the tables."""
    return "\n".join("CREATE TABLE %s.%s (%s);" % (_quoted(schema), _quoted(table), ", ".join(
        "%s %s" % (_quoted(column), kind) for column, kind in columns))
        for schema, tables in SCHEMAS.items() for table, columns in tables.items())


def apply(spec):
    """(schemas, seed) of an account's spec, with the fixture's added when it names it."""
    schemas = list(spec.get("schemas", ()))
    text = spec.get("seed", "")
    if spec.get("fixture") == "awkward_names":
        schemas += [s for s in SCHEMAS if s not in schemas]
        text = seed() + "\n" + text
    return schemas, text
