"""Turns the Hive, Spark and Presto text the driver sends into SQL that SQLite
runs with the engine's meaning.

SQLite already accepts backquoted identifiers, TRUE/FALSE, X'..' blobs, NULLS
FIRST and LIMIT offset, count. What it lacks is handled here, token by token,
so that nothing inside a string literal is ever touched by a rewrite:
  * "set ..." and "use ..." statements (session settings, the current schema);
  * backslash escapes inside Hive/Spark string literals, and Hive's
    double-quoted strings (a doubled quote glues two literals there);
  * typed literals (DATE '...', TIME '...', TIMESTAMP '...') and intervals:
    "x + INTERVAL '1-2' YEAR TO MONTH", "x - INTERVAL (5) DAY" and Spark's
    "x + make_interval(...)" become calls that do the engine's calendar
    arithmetic; Hive takes only the qualifiers its grammar has;
  * CAST, as a call with the engine's conversion (SQLite's CAST AS DATE or
    AS STRING would read a number);
  * EXTRACT(unit FROM x), and the niladic current_date, current_timestamp,
    localtime, current_user, ... of each engine;
  * parenthesised set queries ("(A UNION ALL B) UNION ALL C ORDER BY 1"),
    UNION DISTINCT, and Presto's OFFSET n LIMIT m;
  * Hive's and Spark's "/", which always divides as doubles;
  * Hive's RLIKE, as SQLite's REGEXP over the registered regexp function;
  * Presto's catalog in a three-part name (hive.demo.events): every table
    lives in the one SQLite database, whose schemas are the catalog's; and
    the schema "default" named before a table, quoted or not, is SQLite's main.
The engines' functions are SQLite user functions (engines.py); a call of a
function that the engine lacks is refused here, as the engine would.
"""

import re

from . import datetimes, engines, forms, functions

HIVE_FAMILY = engines.HIVE_FAMILY
# The modules whose functions engines.register puts on a connection.
_FUNCTION_MODULES = (functions, datetimes)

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
                        # Presto's '' is a quote; Hive and Spark end the literal
                        # there and glue the next one to it: 'O''Brien' is OBrien.
                        if not backslashes:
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
    if kind in ("dq", "bt"):
        return text[1:-1].replace(text[0] * 2, text[0]).lower()
    return None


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


class Group:
    """A parenthesised part of a statement: its tokens and groups, without the
    parentheses."""

    __slots__ = ("items",)

    def __init__(self, items):
        self.items = items


def _raw(text):
    """Text written as it stands."""
    return ("sql", text, None)


def _flat(tokens, engine):
    """The tokens with Presto's catalog prefixes and typed-literal keywords
    dropped, the schema "default" named main and RLIKE named REGEXP."""
    significant = [k for k, t in enumerate(tokens) if t[0] not in ("ws", "comment")]
    skipped = _catalog_prefixes(tokens, significant) if engine == "presto" else set()
    main = _default_schemas(tokens, significant, skipped)
    for pos, k in enumerate(significant[:-1]):
        kind, text, _ = tokens[k]
        typed = kind == "word" and text.lower() in ("date", "time", "timestamp")
        if typed and tokens[significant[pos + 1]][0] == "str":
            skipped.add(k)
    out = []
    for k, token in enumerate(tokens):
        if k in skipped:
            continue
        if k in main:
            out.append(_raw("main"))
        elif token[0] == "word" and engine in HIVE_FAMILY and token[1].lower() == "rlike":
            out.append(_raw("REGEXP"))
        else:
            out.append(token)
    return out


def _tree(tokens):
    stack = [[]]
    for token in tokens:
        if token[0] == "other" and token[1] == "(":
            stack.append([])
        elif token[0] == "other" and token[1] == ")":
            if len(stack) == 1:
                raise ShimError("unbalanced parentheses")
            inner = stack.pop()
            stack[-1].append(Group(inner))
        else:
            stack[-1].append(token)
    if len(stack) != 1:
        raise ShimError("unbalanced parentheses")
    return stack[0]


def _text(items):
    out = []
    for item in items:
        if isinstance(item, Group):
            out.append("(" + _text(item.items) + ")")
        elif item[0] == "str":
            out.append(_sqlite_literal(item[2]))
        else:
            out.append(item[1])
    return "".join(out)


def _significant(items):
    return [k for k, item in enumerate(items) if isinstance(item, Group) or item[0] not in ("ws", "comment")]


def _word(item, *words):
    return isinstance(item, tuple) and item[0] == "word" and item[1].lower() in words


def _is(item, *texts):
    return isinstance(item, tuple) and item[0] == "other" and item[1] in texts


def _is_query(group):
    significant = _significant(group.items)
    if not significant:
        return False
    first = group.items[significant[0]]
    if isinstance(first, Group):
        return _is_query(first)
    return first[0] in ("word", "sql") and (first[1].split() or [""])[0].lower() in ("select", "with", "values")


_NILADIC = {"hive": ("current_date", "current_timestamp"),
            "presto": ("current_date", "current_time", "current_timestamp", "localtime", "localtimestamp",
                       "current_user", "current_schema", "current_catalog")}


def _niladic(items, engine):
    """current_date, localtime, current_user, ...: calls of the emulator's
    zemu_current, written bare or (Hive, Spark) with empty parentheses."""
    names = _NILADIC["hive" if engine in HIVE_FAMILY else "presto"]
    significant = _significant(items)
    dropped, replaced = set(), {}
    for pos, k in enumerate(significant):
        item = items[k]
        if not _word(item, *names):
            continue
        before = items[significant[pos - 1]] if pos else None
        after = items[significant[pos + 1]] if pos + 1 < len(significant) else None
        if _is(before, ".") or _is(after, "."):
            continue
        if isinstance(after, Group):
            if _significant(after.items):
                continue
            dropped.update(range(k + 1, significant[pos + 1] + 1))
        replaced[k] = _raw("zemu_current('%s')" % item[1].lower())
    return [replaced.get(k, item) for k, item in enumerate(items) if k not in dropped]


def _calls(items, name, write):
    """Each `name (...)` replaced by what write(group) makes of it (None: kept)."""
    significant = _significant(items)
    out, k = [], 0
    for pos, at in enumerate(significant):
        if at < k or not _word(items[at], name) or pos + 1 >= len(significant):
            continue
        group = items[significant[pos + 1]]
        if not isinstance(group, Group):
            continue
        written = write(group)
        if written is None:
            continue
        out.extend(items[k:at])
        out.extend(written)
        k = significant[pos + 1] + 1
    return out + items[k:]


def _cast(group):
    """CAST(x AS type): zemu_cast(x, 'type')."""
    markers = [k for k in _significant(group.items) if _word(group.items[k], "as")]
    if not markers:
        return None
    words = []
    for item in group.items[markers[-1] + 1:]:
        if isinstance(item, Group):
            words[-1:] = [(words[-1] if words else "") + "(" + _text(item.items).strip() + ")"]
        elif item[0] in ("dq", "bt"):
            words.append(item[1][1:-1])
        elif item[0] not in ("ws", "comment"):
            words.append(item[1])
    return [_raw("zemu_cast"), Group(group.items[:markers[-1]] + [_raw(", " + _sqlite_literal(" ".join(words)))])]


def _extract(group):
    """EXTRACT(unit FROM x): zemu_extract('unit', x)."""
    significant = _significant(group.items)
    if len(significant) < 3 or not _word(group.items[significant[1]], "from") \
            or group.items[significant[0]][0] != "word":
        return None
    unit = group.items[significant[0]][1]
    return [_raw("zemu_extract"), Group([_raw(_sqlite_literal(unit) + ", ")] + group.items[significant[1] + 1:])]


def _position(group):
    """Presto's position(x IN s): strpos(s, x)."""
    significant = _significant(group.items)
    found = [k for k in significant if _word(group.items[k], "in")]
    if len(found) != 1:
        return None
    at = found[0]
    return [_raw("strpos"), Group(group.items[at + 1:] + [_raw(", ")] + group.items[:at])]


def _check_functions(items, engine):
    significant = _significant(items)
    for pos, k in enumerate(significant[:-1]):
        item = items[k]
        if isinstance(item, Group) or item[0] != "word":
            continue
        if not isinstance(items[significant[pos + 1]], Group) or (pos and _is(items[significant[pos - 1]], ".")):
            continue
        if pos and _word(items[significant[pos - 1]], "as"):
            continue  # a type, CAST(x AS CHAR(36)), never a call
        if engines.known(item[1], engine) is False:
            raise ShimError(("Invalid function %s" if engine in HIVE_FAMILY else "Function %s not registered")
                            % item[1])


_SET_OPERATORS = ("union", "except", "intersect")


def _set_operations(items, top):
    """UNION DISTINCT is UNION; a parenthesised query that is a set
    operation's operand, or a whole statement, reads FROM that query."""
    significant = _significant(items)
    operators = any(_word(items[k], *_SET_OPERATORS) for k in significant)
    dropped, opened = set(), set()
    for pos, k in enumerate(significant):
        before = items[significant[pos - 1]] if pos else None
        if operators and _word(items[k], "distinct") and _word(before, *_SET_OPERATORS):
            dropped.add(k)
        if not (isinstance(items[k], Group) and _is_query(items[k])):
            continue
        after_operator = _word(before, *_SET_OPERATORS) or (
            _word(before, "all", "distinct") and pos > 1 and _word(items[significant[pos - 2]], *_SET_OPERATORS))
        if (pos == 0 and (top or operators)) or (operators and after_operator):
            opened.add(k)
    out = []
    for k, item in enumerate(items):
        if k in dropped:
            continue
        if k in opened:
            out.append(_raw("SELECT * FROM "))
        out.append(item)
    return out


def _offset_limit(items):
    """Presto's OFFSET n [ROWS] LIMIT m, as SQLite's LIMIT m OFFSET n."""
    significant = _significant(items)
    words = [items[k] for k in significant]
    for pos, item in enumerate(words):
        if not _word(item, "offset") or pos + 1 >= len(words) or not (
                isinstance(words[pos + 1], Group) or words[pos + 1][1].isdigit()):
            continue
        after = pos + 2 + (1 if pos + 2 < len(words) and _word(words[pos + 2], "row", "rows") else 0)
        offset = [_raw("OFFSET "), words[pos + 1]]
        if after + 1 < len(words) and _word(words[after], "limit"):
            limit = [_raw("LIMIT "), words[after + 1], _raw(" ")]
            end = significant[after + 1]
        elif not any(_word(w, "limit") for w in words):
            limit, end = [_raw("LIMIT -1 ")], significant[after - 1]
        else:
            continue
        return items[:significant[pos]] + limit + offset + [_raw(" ")] + _offset_limit(items[end + 1:])
    return items


_UNITS = {"year": "YEAR", "years": "YEAR", "month": "MONTH", "months": "MONTH", "day": "DAY", "days": "DAY",
          "hour": "HOUR", "hours": "HOUR", "minute": "MINUTE", "minutes": "MINUTE", "second": "SECOND",
          "seconds": "SECOND"}
# Hive's grammar: single units, YEAR TO MONTH and DAY TO SECOND.
_HIVE_QUALIFIERS = ("YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "YEAR TO MONTH", "DAY TO SECOND")
_OPERAND_ENDS = {"select", "from", "where", "and", "or", "not", "then", "else", "when", "case", "on", "by", "as",
                 "between", "in", "like", "rlike", "regexp", "is", "having", "distinct", "all", "limit", "offset",
                 "union", "except", "intersect", "set", "values", "escape", "join", "using", "with", "over",
                 "interval", "return"}


def _interval_operand(items, significant, pos, engine):
    """(sign, value item, qualifier, last position) of INTERVAL at pos, or None."""
    sign, at = 1, pos + 1
    while at < len(significant) and _is(items[significant[at]], "-", "+"):
        sign = -sign if items[significant[at]][1] == "-" else sign
        at += 1
    if at + 1 >= len(significant):
        return None
    value, unit = items[significant[at]], items[significant[at + 1]]
    if not (isinstance(value, Group) or value[0] in ("str", "word")) or not _word(unit, *_UNITS):
        return None
    qualifier, last = _UNITS[unit[1].lower()], at + 1
    if last + 2 < len(significant) and _word(items[significant[last + 1]], "to") \
            and _word(items[significant[last + 2]], *_UNITS):
        qualifier += " TO " + _UNITS[items[significant[last + 2]][1].lower()]
        last += 2
    if qualifier not in datetimes.INTERVAL_QUALIFIERS:
        raise ShimError("no interval qualifier %s" % qualifier)
    if engine == "hive" and qualifier not in _HIVE_QUALIFIERS:
        raise ShimError("cannot recognize the interval qualifier %s" % qualifier)
    return sign, value, qualifier, last


def _operand_start(items, significant, last):
    """The position of the first item of the operand that ends at `last`."""
    at = last
    while at >= 0:
        item = items[significant[at]]
        if _is(item, ",", ";", "=", "<", ">", "!") or (isinstance(item, tuple) and item[0] == "word"
                                                       and item[1].lower() in _OPERAND_ENDS):
            break
        if _word(item, "end"):
            depth = 0
            while at >= 0:
                inner = items[significant[at]]
                depth += 1 if _word(inner, "end") else -1 if _word(inner, "case") else 0
                if depth == 0:
                    break
                at -= 1
        at -= 1
    return at + 1


def _operand_end(items, significant, first):
    """The position of the last item of the operand that begins at `first`."""
    at = first
    while at < len(significant):
        item = items[significant[at]]
        if _is(item, ",", ";", "=", "<", ">", "!", "+", "-") or _word(item, "end") or (
                isinstance(item, tuple) and item[0] == "word" and item[1].lower() in _OPERAND_ENDS
                and not _word(item, "case")):
            break
        if _word(item, "case"):
            depth = 0
            while at < len(significant):
                inner = items[significant[at]]
                depth += 1 if _word(inner, "case") else -1 if _word(inner, "end") else 0
                if depth == 0:
                    break
                at += 1
        at += 1
    return at - 1


def _intervals(items, engine):
    """x + INTERVAL ..., x - INTERVAL ..., INTERVAL ... + x, and Spark's
    x + make_interval(...) and make_interval(...) + x, as calls that add with
    the engine's calendar; an interval on its own as its text."""
    while True:
        significant = _significant(items)
        for pos, k in enumerate(significant):
            item = items[k]
            if _word(item, "interval"):
                operand = _interval_operand(items, significant, pos, engine)
                if operand is None:
                    continue
                sign, value, qualifier, last = operand
                arguments = [value, _raw(", " + _sqlite_literal(qualifier))]
                call = "zemu_plus"
            elif engine == "spark" and _word(item, "make_interval") and pos + 1 < len(significant) \
                    and isinstance(items[significant[pos + 1]], Group):
                sign, last, call = 1, pos + 1, "zemu_plus_make"
                arguments = items[significant[pos + 1]].items
            else:
                continue
            binary = pos >= 2 and _is(items[significant[pos - 1]], "+", "-") and not (
                isinstance(items[significant[pos - 2]], tuple) and items[significant[pos - 2]][0] == "other")
            start = _operand_start(items, significant, pos - 2) if binary else pos
            # The interval first: added to the operand after it.
            added = not binary and last + 2 < len(significant) and _is(items[significant[last + 1]], "+")
            end = _operand_end(items, significant, last + 2) if added else last
            if binary and start <= pos - 2:
                sign = -sign if items[significant[pos - 1]][1] == "-" else sign
                left = items[significant[start]:significant[pos - 2] + 1]
                written = [_raw(call), Group(left + [_raw(", %d, " % sign)] + arguments)]
            elif added and end >= last + 2:
                right = items[significant[last + 2]:significant[end] + 1]
                written, last = [_raw(call), Group(right + [_raw(", %d, " % sign)] + arguments)], end
            elif call == "zemu_plus":
                start, written = pos, [_raw("zemu_interval"), Group([_raw("%d, " % sign)] + arguments)]
            else:
                continue  # make_interval on its own: the registered function
            items = items[:significant[start]] + written + items[significant[last] + 1:]
            break
        else:
            return items


def _divisions(items):
    """Hive and Spark divide as doubles: the dividend is made one."""
    return [_raw("* 1.0 /") if _is(item, "/") else item for item in items]


def _level(items, engine, top=False):
    items = [Group(_level(item.items, engine)) if isinstance(item, Group) else item for item in items]
    items = _niladic(items, engine)
    items = _calls(items, "extract", _extract)
    items = _calls(items, "cast", _cast)
    if engine not in HIVE_FAMILY:
        items = _calls(items, "position", _position)
    _check_functions(items, engine)
    items = _set_operations(items, top)
    if engine not in HIVE_FAMILY:
        items = _offset_limit(items)
    items = _intervals(items, engine)
    if engine in HIVE_FAMILY:
        items = _divisions(items)
    return items


def rewrite(tokens, engine=None):
    try:
        return _text(_level(_tree(_flat(tokens, engine)), engine, top=True)).strip()
    except RecursionError:
        # SQLite would refuse it too (its expressions nest 1000 deep at most).
        raise ShimError("the statement nests too deeply") from None


def translate(sql, engine):
    """(statements to run in order, schema named by the last USE or None).
    The statements' engine and schema hold for what runs next on this thread."""
    runnable, schema = [], None
    for tokens in split_statements(sql, engine):
        if engine == "presto" and any(t[0] == "bt" for t in tokens):
            # Presto's own refusal: it reads no backquotes.
            raise ShimError("backquoted identifiers are not supported; use double quotes to quote identifiers")
        word = first_word(tokens)
        if word == "set":
            continue
        if word == "use":
            names = [t[1].strip('`"') for t in tokens if t[0] in ("word", "bt", "dq")]
            schema = names[-1] if len(names) > 1 else None
            continue
        # Forms SQLite lacks (EXPLAIN, INSERT OVERWRITE, Hive's FROM first).
        runnable.extend(rewrite(part, engine) for part in forms.expand(tokens, engine))
    engines.set_context(engine, schema)
    return runnable, schema


def register_functions(connection):
    engines.register(connection)


DECIMAL_TYPE = re.compile(r"^decimal\((\d+),\s*(\d+)\)$", re.IGNORECASE)
