"""Turns the Hive and Presto text the driver sends into SQL that SQLite runs.

SQLite already accepts backquoted identifiers, TRUE/FALSE, X'..' blobs and any
type name in CAST. What it lacks is handled here, token by token, so that
nothing inside a string literal is ever touched by a rewrite:
  * "set ..." and "use ..." statements (session settings, the current schema);
  * backslash escapes inside Hive/Spark string literals, and Hive's
    double-quoted strings;
  * typed literals (DATE '...', TIME '...', TIMESTAMP '...');
  * Hive's RLIKE, as SQLite's REGEXP over the registered regexp function;
  * Presto's catalog in a three-part name (hive.demo.events): every table
    lives in the one SQLite database, whose schemas are the catalog's; and
    the schema "default" named before a table is SQLite's main;
  * functions registered on the connection (unhex, concat, reverse, regexp).
"""

import re

HIVE_FAMILY = ("hive", "spark")

_BACKSLASH_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "b": "\b", "Z": "\x1a"}


class ShimError(Exception):
    pass


def tokenize(sql, engine):
    """Yields (kind, text, value) over the whole text: kinds are 'str' (value
    is the literal's content), 'dq', 'bt', 'comment', 'ws', 'word', 'other'."""
    i, n = 0, len(sql)
    backslashes = engine in HIVE_FAMILY
    while i < n:
        c = sql[i]
        if c == "'" or (c == '"' and engine in HIVE_FAMILY):
            quote, j, value = c, i + 1, []
            while True:
                if j >= n:
                    raise ShimError("unterminated string literal")
                d = sql[j]
                if backslashes and d == "\\" and j + 1 < n:
                    e = sql[j + 1]
                    value.append(_BACKSLASH_ESCAPES.get(e, e))
                    j += 2
                    continue
                if d == quote:
                    if j + 1 < n and sql[j + 1] == quote:
                        value.append(quote)
                        j += 2
                        continue
                    break
                value.append(d)
                j += 1
            yield ("str", sql[i:j + 1], "".join(value))
            i = j + 1
        elif c in '"`':
            j = sql.find(c, i + 1)
            while j != -1 and j + 1 < n and sql[j + 1] == c:
                j = sql.find(c, j + 2)
            if j == -1:
                raise ShimError("unterminated quoted identifier")
            yield ("dq" if c == '"' else "bt", sql[i:j + 1], None)
            i = j + 1
        elif sql.startswith("--", i):
            j = sql.find("\n", i)
            j = n if j == -1 else j
            yield ("comment", sql[i:j], None)
            i = j
        elif sql.startswith("/*", i):
            j = sql.find("*/", i + 2)
            j = n if j == -1 else j + 2
            yield ("comment", sql[i:j], None)
            i = j
        elif c.isspace():
            j = i
            while j < n and sql[j].isspace():
                j += 1
            yield ("ws", sql[i:j], None)
            i = j
        elif c.isalnum() or c == "_":
            j = i
            while j < n and (sql[j].isalnum() or sql[j] == "_"):
                j += 1
            yield ("word", sql[i:j], None)
            i = j
        else:
            yield ("other", c, None)
            i += 1


def _sqlite_literal(value):
    return "'" + value.replace("'", "''") + "'"


def split_statements(sql, engine):
    """The statements of the text, each a list of tokens, split at ';'."""
    statements, current = [], []
    for token in tokenize(sql, engine):
        if token[0] == "other" and token[1] == ";":
            statements.append(current)
            current = []
        else:
            current.append(token)
    statements.append(current)
    return [s for s in statements if any(t[0] not in ("ws", "comment") for t in s)]


def first_word(tokens):
    for kind, text, _ in tokens:
        if kind in ("ws", "comment"):
            continue
        return text.lower() if kind == "word" else ""
    return ""


def _name(token):
    kind, text, _ = token
    if kind == "word":
        return text.lower()
    return text[1:-1].replace('""', '"').lower() if kind == "dq" else None


def _catalog_prefixes(tokens, significant):
    """The catalog tokens, and their dots, of Presto's three-part names."""
    dropped = set()
    for pos in range(len(significant) - 4):
        name, dot1, schema, dot2, table = (tokens[significant[pos + d]] for d in range(5))
        before = tokens[significant[pos - 1]] if pos else None
        if (_name(name) == "hive" and dot1[1] == "." and _name(schema) is not None and dot2[1] == "."
                and _name(table) is not None and not (before and before[1] == ".")):
            dropped.update(range(significant[pos], significant[pos + 1] + 1))
    return dropped


def _default_schemas(tokens, significant, dropped):
    """The tokens that name the schema "default" in front of a table."""
    kept = [k for k in significant if k not in dropped]
    found = set()
    for pos in range(len(kept) - 2):
        name, dot, table = (tokens[kept[pos + d]] for d in range(3))
        if (_name(name) == "default" and dot[1] == "." and _name(table) is not None
                and not (pos and tokens[kept[pos - 1]][1] == ".")):
            found.add(kept[pos])
    return found


def rewrite(tokens, engine=None):
    out = []
    significant = [k for k, t in enumerate(tokens) if tokens[k][0] not in ("ws", "comment")]
    skipped = _catalog_prefixes(tokens, significant) if engine == "presto" else set()
    main = _default_schemas(tokens, significant, skipped)
    for pos, k in enumerate(significant[:-1]):
        kind, text, _ = tokens[k]
        nxt = tokens[significant[pos + 1]]
        if kind == "word" and text.lower() in ("date", "time", "timestamp") and nxt[0] == "str":
            skipped.add(k)
    for k, (kind, text, value) in enumerate(tokens):
        if k in skipped:
            continue
        if k in main:
            out.append("main")
            continue
        if kind == "str":
            out.append(_sqlite_literal(value))
        elif kind == "word" and engine in HIVE_FAMILY and text.lower() == "rlike":
            out.append("REGEXP")
        else:
            out.append(text)
    return "".join(out).strip()


def translate(sql, engine):
    """(statements to run in order, schema named by the last USE or None)."""
    runnable, schema = [], None
    for tokens in split_statements(sql, engine):
        word = first_word(tokens)
        if word == "set":
            continue
        if word == "use":
            names = [t[1].strip('`"') for t in tokens if t[0] in ("word", "bt", "dq")]
            schema = names[-1] if len(names) > 1 else None
            continue
        runnable.append(rewrite(tokens, engine))
    return runnable, schema


def register_functions(connection):
    def unhex(text):
        if text is None:
            return None
        return bytes.fromhex(text)

    def concat(*parts):
        if any(p is None for p in parts):
            return None
        return "".join(str(p) for p in parts)

    def reverse(text):
        return None if text is None else str(text)[::-1]

    def regexp(pattern, text):
        # Hive's RLIKE: a Java expression found anywhere in the text; Java's
        # absolute end \z is Python's \Z.
        if pattern is None or text is None:
            return None
        return re.search(re.sub(r"(?<!\\)((?:\\\\)*)\\z", r"\1\\Z", pattern), str(text)) is not None

    connection.create_function("unhex", 1, unhex, deterministic=True)
    connection.create_function("regexp", 2, regexp, deterministic=True)
    connection.create_function("reverse", 1, reverse, deterministic=True)
    connection.create_function("concat", -1, concat, deterministic=True)


DECIMAL_TYPE = re.compile(r"^decimal\((\d+),\s*(\d+)\)$", re.IGNORECASE)
