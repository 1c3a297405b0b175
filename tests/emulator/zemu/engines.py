"""The engines' functions in the emulator's SQLite: the engine of the running
statement, the registry of functions, and the values they share.

One SQLite database serves an account's commands of every engine, so a
function looks at the engine of the statement running on its thread (set by
sqlshim.translate just before the statement runs) and answers as that engine
would: Hive's date_format reads Java patterns and Presto's MySQL ones, Presto's
repeat makes an array and Hive's a string, Presto's rtrim takes every kind of
white space and Hive's only blanks. A function that an engine lacks fails
there (sqlshim refuses the call before it runs), as the engine would. The
functions themselves are in functions.py (text, numbers, casts) and
datetimes.py (dates, times, intervals).

Values keep SQLite's storage: dates and time stamps are text
("2024-02-29", "2024-02-29 13:14:15.5", "13:14:15"), booleans 1 and 0, arrays
(Presto's repeat) text of their own. The clock is UTC, and Presto's values
"with time zone" carry " UTC" after them.
"""

import calendar
import datetime
import decimal
import math
import re
import threading

HIVE_FAMILY = ("hive", "spark")
EMULATOR_USER = "emulator"
DEFAULT_SCHEMA = "default"

_context = threading.local()


class EngineError(Exception):
    """What the engine reports for a value it cannot take."""


def set_context(engine, schema=None):
    """The engine (and the schema of its USE line) of the statements that run
    next on this thread."""
    _context.engine = engine
    _context.schema = schema


def engine():
    return getattr(_context, "engine", None)


def hive_family():
    return engine() in HIVE_FAMILY


def presto_family():
    return not hive_family()


# -- values ------------------------------------------------------------------------------------------------------

_DATE_TIME = re.compile(r"^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,9}))?)?)?"
                        r"(?: UTC)?\s*$")
_TIME = re.compile(r"^\s*(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,9}))?)?(?: UTC)?\s*$")


def _micros(fraction):
    return int((fraction or "0")[:6].ljust(6, "0"))


def temporal(value):
    """(kind, datetime) of a date, time stamp or time text; kind is "date",
    "timestamp" or "time" (a time on 1970-01-01). None when it is none."""
    if value is None or isinstance(value, (bytes, bytearray)):
        return None
    if isinstance(value, (int, float)):
        return None
    text = str(value)
    match = _DATE_TIME.match(text)
    if match:
        year, month, day, hour, minute, second, fraction = match.groups()
        try:
            moment = datetime.datetime(int(year), int(month), int(day), int(hour or 0), int(minute or 0),
                                       int(second or 0), _micros(fraction))
        except ValueError:
            return None
        return ("date" if hour is None else "timestamp"), moment
    match = _TIME.match(text)
    if match:
        hour, minute, second, fraction = match.groups()
        try:
            return "time", datetime.datetime(1970, 1, 1, int(hour), int(minute), int(second or 0), _micros(fraction))
        except ValueError:
            return None
    return None


def moment_of(value, what="a date or time stamp"):
    found = temporal(value)
    if found is None:
        if presto_family() and value is not None:
            raise EngineError("not %s: %r" % (what, value))
        return None
    return found[1]


def _fraction(moment):
    return ("." + ("%06d" % moment.microsecond).rstrip("0")) if moment.microsecond else ""


def format_date(moment):
    return "%04d-%02d-%02d" % (moment.year, moment.month, moment.day)


def format_timestamp(moment):
    return "%s %02d:%02d:%02d%s" % (format_date(moment), moment.hour, moment.minute, moment.second, _fraction(moment))


def format_time(moment):
    return "%02d:%02d:%02d%s" % (moment.hour, moment.minute, moment.second, _fraction(moment))


def format_as(kind, moment):
    return {"date": format_date, "time": format_time}.get(kind, format_timestamp)(moment)


def java_double(value):
    """A double as Java's Double.toString writes it (Hive's and Presto's text of a double)."""
    if value != value:
        return "NaN"
    if value in (float("inf"), float("-inf")):
        return "Infinity" if value > 0 else "-Infinity"
    if value == 0:
        return "-0.0" if math.copysign(1, value) < 0 else "0.0"
    if 1e-3 <= abs(value) < 1e7:
        text = repr(value)
        return text if "." in text else text + ".0"
    sign, digits, exponent = decimal.Decimal(repr(value)).as_tuple()
    scientific = exponent + len(digits) - 1
    digits = "".join(map(str, digits)).rstrip("0") or "0"
    return "%s%s.%sE%d" % ("-" if sign else "", digits[0], digits[1:] or "0", scientific)


def text_of(value):
    """A value as the engine's text (CAST to a string type, concat)."""
    if value is None:
        return None
    if isinstance(value, float):
        return java_double(value)
    if isinstance(value, (bytes, bytearray)):
        if presto_family():
            raise EngineError("Cannot cast varbinary to varchar")
        return bytes(value).decode("utf-8", "replace")
    return str(value)


def number(value):
    if value is None or isinstance(value, (int, float)):
        return value
    try:
        return int(str(value).strip())
    except ValueError:
        pass
    try:
        return float(str(value).strip())
    except ValueError:
        if presto_family():
            raise EngineError("not a number: %r" % (value,))
        return None


def add_months(moment, months):
    month0 = moment.month - 1 + months
    year, month = moment.year + month0 // 12, month0 % 12 + 1
    day = min(moment.day, calendar.monthrange(year, month)[1])
    return moment.replace(year=year, month=month, day=day)


# -- the registry ------------------------------------------------------------------------------------------------

# name -> (arities, {scope: implementation}); a scope is "all", "hive" (Hive and
# Spark), "spark", or "presto" (Presto and the SQL command engine).
_REGISTRY = {}


def define(name, arities, scope="all"):
    def add(implementation):
        entry = _REGISTRY.setdefault(name, [(), {}])
        entry[0] = tuple(sorted(set(entry[0]) | set(arities)))
        entry[1][scope] = implementation
        return implementation
    return add


def _implementation(name):
    scopes = _REGISTRY[name][1]
    current = engine()
    family = "hive" if current in HIVE_FAMILY else "presto"
    for scope in (current, family, "all"):
        if scope in scopes:
            return scopes[scope]
    if current is None:
        return next(iter(scopes.values()))
    return None


def known(name, engine_name):
    """Whether the engine has the function: None when the emulator has no
    function of that name (SQLite's own, or none)."""
    entry = _REGISTRY.get(name.lower())
    if entry is None:
        return None
    family = "hive" if engine_name in HIVE_FAMILY else "presto"
    return any(scope in entry[1] for scope in (engine_name, family, "all"))


def sqlite_only(*names):
    """SQLite's own functions that an engine's name could be mistaken for:
    no engine has them (unless one defines its own), so the shim refuses them."""
    for name in names:
        _REGISTRY.setdefault(name, [(), {}])


# Functions whose value differs from call to call: SQLite may not reuse one.
_VOLATILE = {"rand", "random", "zemu_current", "now", "unix_timestamp"}


def register(connection):
    for name, (arities, _scopes) in _REGISTRY.items():
        def dispatch(*args, _name=name):
            implementation = _implementation(_name)
            if implementation is None:
                raise EngineError("function %s is not registered" % _name)
            return implementation(*args)
        for arity in arities:
            connection.create_function(name, arity, dispatch, deterministic=name not in _VOLATILE)


def null_safe(implementation):
    """Null in, null out: the engines' rule for their plain functions."""
    def guarded(*args):
        if any(a is None for a in args):
            return None
        return implementation(*args)
    return guarded


def truncate_number(value, places=0):
    """The value cut toward zero to `places` decimal places."""
    value = decimal.Decimal(repr(float(value)) if isinstance(value, float) else str(value))
    step = decimal.Decimal(1).scaleb(-int(places))
    truncated = value.quantize(step, rounding=decimal.ROUND_DOWN) if int(places) >= 0 else \
        (value / step).to_integral_value(rounding=decimal.ROUND_DOWN) * step
    return float(truncated)


def current_schema():
    return getattr(_context, "schema", None) or DEFAULT_SCHEMA
