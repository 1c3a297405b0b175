"""Statement forms of the engines that SQLite has no form for, each turned into
the SQLite statements that do the same, before the token rewrites of sqlshim:

  * EXPLAIN [options] statement: one row, the plan's single line (column "Query
    Plan" on Presto and the SQL command engine, "Explain" on Hive, "plan" on
    Spark); the statement is not run. EXPLAIN ANALYZE runs it first, as the
    engines do, and then gives the plan.
  * INSERT OVERWRITE [TABLE] t ...: the table is emptied, then the rows are
    inserted (a statement that reads t itself reads it empty); Hive's INSERT
    INTO TABLE t is INSERT INTO t.
  * Hive's FROM-first form, "[WITH ...] FROM source INSERT INTO t SELECT a
    [WHERE ...] [INSERT ...]" and "FROM source SELECT a ...": each insert, or
    the query, with the FROM clause in its place.

A statement of none of these forms comes back as it stands."""

from . import sqlshim

_EXPLAIN_OPTIONS = ("analyze", "verbose", "extended", "formatted", "codegen", "cost", "logical", "cbo", "ast",
                    "dependency", "authorization", "locks", "vectorization", "only", "summary", "operator",
                    "expression", "detail")
# Words that end the select list of a FROM-first insert or query.
_AFTER_SELECT_LIST = ("where", "group", "having", "order", "sort", "cluster", "distribute", "limit", "window")
_PLAN_COLUMN = {"presto": '"Query Plan"', "sql": '"Query Plan"', "hive": "Explain", "spark": "plan"}


def _significant(tokens):
    return [k for k, token in enumerate(tokens) if token[0] not in ("ws", "comment")]


def _is_word(token, *words):
    return token[0] == "word" and token[1].lower() in words


def _top_level(tokens):
    """The positions of the tokens outside parentheses, blanks and comments aside."""
    depth, found = 0, []
    for k, token in enumerate(tokens):
        if token[0] == "other" and token[1] == "(":
            depth += 1
        elif token[0] == "other" and token[1] == ")":
            depth -= 1
        elif depth == 0 and token[0] not in ("ws", "comment"):
            found.append(k)
    return found


def _tokens(text, engine):
    return list(sqlshim.tokenize(text, engine))


def _explain(tokens, engine):
    significant = _significant(tokens)
    k, analyze = 1, False
    while k < len(significant):
        token = tokens[significant[k]]
        if _is_word(token, *_EXPLAIN_OPTIONS):
            analyze = analyze or _is_word(token, "analyze")
            k += 1
        elif token[0] == "other" and token[1] == "(" and engine in ("presto", "sql"):
            # Presto's (TYPE ..., FORMAT ...): skipped to its closing parenthesis.
            depth = 0
            while k < len(significant):
                text = tokens[significant[k]][1]
                depth += 1 if text == "(" else -1 if text == ")" else 0
                k += 1
                if depth == 0:
                    break
        else:
            break
    statement = tokens[significant[k]:] if k < len(significant) else []
    line = " ".join("".join(token[1] for token in statement).split())
    plan = _tokens("SELECT %s AS %s" % (sqlshim._sqlite_literal("Plan: " + line[:200]), _PLAN_COLUMN[engine]),
                   engine)
    return ([statement] if analyze and statement else []) + [plan]


def _insert(tokens, engine):
    """INSERT OVERWRITE [TABLE] t as DELETE FROM t and INSERT INTO t, INSERT
    INTO TABLE t as INSERT INTO t; None for any other statement."""
    top = _top_level(tokens)
    for position, k in enumerate(top[:-2]):
        if _is_word(tokens[k], "insert") and _is_word(tokens[top[position + 1]], "into") and \
                _is_word(tokens[top[position + 2]], "table"):
            # Hive's INSERT INTO TABLE t.
            return [tokens[:top[position + 2]] + tokens[top[position + 2] + 1:]]
        if _is_word(tokens[k], "insert") and _is_word(tokens[top[position + 1]], "overwrite"):
            after = position + 2
            if after < len(top) and _is_word(tokens[top[after]], "table"):
                after += 1
            name = []
            for j in top[after:]:
                if tokens[j][0] in ("word", "bt", "dq") or tokens[j][1] == ".":
                    if name and tokens[j][1] != "." and name[-1][1] != ".":
                        break
                    name.append(tokens[j])
                else:
                    break
            target = "".join(token[1] for token in name)
            cut = top[after] if after < len(top) else len(tokens)
            insert = tokens[:top[position + 1]] + _tokens("INTO ", engine) + tokens[cut:]
            return [_tokens("DELETE FROM " + target, engine), insert]
    return None


def _from_first(tokens, engine):
    """Hive's FROM source INSERT ... / FROM source SELECT ...; None for any
    other statement."""
    top = _top_level(tokens)
    if not top or not _is_word(tokens[top[0]], "from", "with"):
        return None
    # After a WITH, the statement proper begins at its first such word.
    start = next((p for p, k in enumerate(top) if _is_word(tokens[k], "from", "select", "insert", "values")), None)
    if start is None or not _is_word(tokens[top[start]], "from"):
        return None
    heads = [p for p in range(start + 1, len(top)) if _is_word(tokens[top[p]], "insert", "select")]
    if not heads:
        return None
    prefix = tokens[:top[start]]
    source = tokens[top[start] + 1:top[heads[0]]]
    # The inserts of a multi-insert begin each at an INSERT; a query is one SELECT.
    clauses = [p for p in heads if _is_word(tokens[top[p]], "insert")] or heads[:1]
    statements = []
    for index, first in enumerate(clauses):
        end = top[clauses[index + 1]] if index + 1 < len(clauses) else len(tokens)
        select = next((p for p in range(first, len(top)) if top[p] < end and _is_word(tokens[top[p]], "select")),
                      None)
        if select is None:
            return None
        stop = next((top[p] for p in range(select + 1, len(top))
                     if top[p] < end and _is_word(tokens[top[p]], *_AFTER_SELECT_LIST)), end)
        clause = tokens[top[first]:stop] + _tokens(" FROM ", engine) + source + _tokens(" ", engine) + \
            tokens[stop:end]
        statements.append(prefix + clause)
    return statements


def expand(tokens, engine):
    """The statements that run the statement's form on SQLite, in order."""
    significant = _significant(tokens)
    if significant and _is_word(tokens[significant[0]], "explain"):
        return _explain(tokens, engine)
    statements = _from_first(tokens, engine) if engine in sqlshim.HIVE_FAMILY else None
    out = []
    for statement in statements or [tokens]:
        out.extend(_insert(statement, engine) or [statement])
    return out
