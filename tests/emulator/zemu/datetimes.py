"""The engines' date, time and interval functions (see engines.py)."""

import calendar
import datetime
import decimal
import re

from .engines import (EMULATOR_USER, EngineError, add_months, current_schema, define, format_as, format_date,
                      format_timestamp, hive_family, moment_of, presto_family, temporal,
                      truncate_number)

_MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
           "November", "December"]
_DAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]


# -- dates and times ---------------------------------------------------------------------------------------------

def _field(name):
    def get(value):
        moment = moment_of(value)
        return None if moment is None else name(moment)
    return get


define("year", [1])(_field(lambda m: m.year))
define("month", [1])(_field(lambda m: m.month))
define("day", [1])(_field(lambda m: m.day))
define("dayofmonth", [1], "hive")(_field(lambda m: m.day))
define("hour", [1])(_field(lambda m: m.hour))
define("minute", [1])(_field(lambda m: m.minute))
define("second", [1])(_field(lambda m: m.second))
define("quarter", [1])(_field(lambda m: (m.month - 1) // 3 + 1))
define("day_of_week", [1], "presto")(_field(lambda m: m.isoweekday()))
define("dow", [1], "presto")(_field(lambda m: m.isoweekday()))
define("day_of_year", [1], "presto")(_field(lambda m: m.timetuple().tm_yday))
define("doy", [1], "presto")(_field(lambda m: m.timetuple().tm_yday))
define("week", [1], "presto")(_field(lambda m: m.isocalendar()[1]))
define("week_of_year", [1], "presto")(_field(lambda m: m.isocalendar()[1]))
define("weekofyear", [1], "hive")(_field(lambda m: m.isocalendar()[1]))
define("dayofweek", [1], "hive")(_field(lambda m: m.isoweekday() % 7 + 1))
define("dayofyear", [1], "spark")(_field(lambda m: m.timetuple().tm_yday))
define("to_date", [1], "hive")(_field(format_date))


@define("datediff", [2], "hive")
def _datediff(end, start):
    end, start = moment_of(end), moment_of(start)
    if end is None or start is None:
        return None
    return (end.date() - start.date()).days


@define("date_add", [2], "hive")
def _hive_date_add(start, days):
    start = moment_of(start)
    if start is None or days is None:
        return None
    return format_date(start + datetime.timedelta(days=int(days)))


@define("date_sub", [2], "hive")
def _hive_date_sub(start, days):
    return None if days is None else _hive_date_add(start, -int(days))


@define("add_months", [2], "hive")
def _add_months_function(start, months):
    start = moment_of(start)
    if start is None or months is None:
        return None
    return format_date(add_months(start, int(months)))


@define("trunc", [2], "hive")
def _trunc(value, unit):
    if value is None or unit is None:
        return None
    if isinstance(value, (int, float)):
        return truncate_number(value, unit)
    moment = moment_of(value)
    unit = str(unit).upper()
    if moment is None:
        return None
    if unit in ("YEAR", "YYYY", "YY"):
        return format_date(moment.replace(month=1, day=1))
    if unit in ("MONTH", "MON", "MM"):
        return format_date(moment.replace(day=1))
    if unit in ("QUARTER", "Q"):
        return format_date(moment.replace(month=(moment.month - 1) // 3 * 3 + 1, day=1))
    if unit in ("WEEK", "WK", "WW"):
        return format_date(moment - datetime.timedelta(days=moment.weekday()))
    return None


@define("unix_timestamp", [0, 1], "hive")
def _unix_timestamp(value=None):
    if value is None:
        return calendar.timegm(datetime.datetime.utcnow().timetuple())
    moment = moment_of(value)
    return None if moment is None else calendar.timegm(moment.timetuple())


@define("months_between", [2, 3], "hive")
def _months_between(end, start, _round_off=True):
    end, start = moment_of(end), moment_of(start)
    if end is None or start is None:
        return None
    months = (end.year - start.year) * 12 + end.month - start.month

    def last_day(m):
        return m.day == calendar.monthrange(m.year, m.month)[1]
    if end.day == start.day or (last_day(end) and last_day(start)):
        return float(months)
    seconds = ((end.day - start.day) * 86400 + (end.hour - start.hour) * 3600 + (end.minute - start.minute) * 60 +
               end.second - start.second)
    value = decimal.Decimal(months) + decimal.Decimal(seconds) / decimal.Decimal(31 * 86400)
    return float(value.quantize(decimal.Decimal("1e-8"), rounding=decimal.ROUND_HALF_UP))


_JAVA_FIELDS = {
    "y": lambda m, n: "%02d" % (m.year % 100) if n == 2 else "%0*d" % (n, m.year),
    "M": lambda m, n: _MONTHS[m.month - 1] if n >= 4 else _MONTHS[m.month - 1][:3] if n == 3 else "%0*d" % (n, m.month),
    "d": lambda m, n: "%0*d" % (n, m.day),
    "D": lambda m, n: "%0*d" % (n, m.timetuple().tm_yday),
    "E": lambda m, n: _DAYS[m.weekday()] if n >= 4 else _DAYS[m.weekday()][:3],
    "u": lambda m, n: "%0*d" % (n, m.isoweekday()),
    "H": lambda m, n: "%0*d" % (n, m.hour),
    "k": lambda m, n: "%0*d" % (n, m.hour or 24),
    "K": lambda m, n: "%0*d" % (n, m.hour % 12),
    "h": lambda m, n: "%0*d" % (n, m.hour % 12 or 12),
    "m": lambda m, n: "%0*d" % (n, m.minute),
    "s": lambda m, n: "%0*d" % (n, m.second),
    "S": lambda m, n: "%0*d" % (n, m.microsecond // 1000),
    "a": lambda m, n: "AM" if m.hour < 12 else "PM",
}


def _java_date_format(moment, pattern):
    out, i = [], 0
    while i < len(pattern):
        c = pattern[i]
        if c == "'":
            end = pattern.find("'", i + 1)
            if end == i + 1:
                out.append("'")
                i += 2
                continue
            end = len(pattern) if end == -1 else end
            out.append(pattern[i + 1:end])
            i = end + 1
        elif c.isalpha():
            j = i
            while j < len(pattern) and pattern[j] == c:
                j += 1
            if c not in _JAVA_FIELDS:
                raise EngineError("the emulator has no date pattern letter %r" % c)
            out.append(_JAVA_FIELDS[c](moment, j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


_MYSQL_FIELDS = {
    "a": lambda m: _DAYS[m.weekday()][:3], "b": lambda m: _MONTHS[m.month - 1][:3], "c": lambda m: str(m.month),
    "d": lambda m: "%02d" % m.day, "e": lambda m: str(m.day), "f": lambda m: "%06d" % m.microsecond,
    "H": lambda m: "%02d" % m.hour, "h": lambda m: "%02d" % (m.hour % 12 or 12),
    "I": lambda m: "%02d" % (m.hour % 12 or 12), "i": lambda m: "%02d" % m.minute,
    "j": lambda m: "%03d" % m.timetuple().tm_yday, "k": lambda m: str(m.hour), "l": lambda m: str(m.hour % 12 or 12),
    "M": lambda m: _MONTHS[m.month - 1], "m": lambda m: "%02d" % m.month, "p": lambda m: "AM" if m.hour < 12 else "PM",
    "r": lambda m: "%02d:%02d:%02d %s" % (m.hour % 12 or 12, m.minute, m.second, "AM" if m.hour < 12 else "PM"),
    "S": lambda m: "%02d" % m.second, "s": lambda m: "%02d" % m.second,
    "T": lambda m: "%02d:%02d:%02d" % (m.hour, m.minute, m.second), "W": lambda m: _DAYS[m.weekday()],
    "Y": lambda m: "%04d" % m.year, "y": lambda m: "%02d" % (m.year % 100), "%": lambda m: "%",
}


def _mysql_date_format(moment, pattern):
    out, i = [], 0
    while i < len(pattern):
        c = pattern[i]
        if c == "%" and i + 1 < len(pattern):
            field = pattern[i + 1]
            if field not in _MYSQL_FIELDS:
                raise EngineError("%%%s not supported in date format string" % field)
            out.append(_MYSQL_FIELDS[field](moment))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


@define("date_format", [2])
def _date_format(value, pattern):
    moment = moment_of(value)
    if moment is None or pattern is None:
        return None
    return (_java_date_format if hive_family() else _mysql_date_format)(moment, pattern)


_UNIT_MICROS = {"millisecond": 1000, "second": 10 ** 6, "minute": 60 * 10 ** 6, "hour": 3600 * 10 ** 6,
                "day": 86400 * 10 ** 6, "week": 7 * 86400 * 10 ** 6}
_UNIT_MONTHS = {"month": 1, "quarter": 3, "year": 12}


def _unit(text):
    unit = str(text).lower()
    if unit not in _UNIT_MICROS and unit not in _UNIT_MONTHS:
        raise EngineError("'%s' is not a valid unit" % text)
    return unit


def _check_field(unit, kind):
    """Presto's date functions take no time unit for a DATE, no day unit for a TIME."""
    if (kind == "date" and unit in ("millisecond", "second", "minute", "hour")) or \
            (kind == "time" and unit not in ("millisecond", "second", "minute", "hour")):
        raise EngineError("'%s' is not a valid %s field" % (unit, kind.upper()))


@define("date_add", [3], "presto")
def _presto_date_add(unit, count, value):
    if unit is None or count is None or value is None:
        return None
    unit, found = _unit(unit), temporal(value)
    if found is None:
        raise EngineError("date_add takes a date, time or time stamp")
    kind, moment = found
    _check_field(unit, kind)
    if unit in _UNIT_MONTHS:
        moment = add_months(moment, int(count) * _UNIT_MONTHS[unit])
    else:
        moment = moment + datetime.timedelta(microseconds=int(count) * _UNIT_MICROS[unit])
        if kind == "time":
            moment = datetime.datetime.combine(datetime.date(1970, 1, 1), moment.time())
    return format_as(kind, moment)


@define("date_diff", [3], "presto")
def _date_diff(unit, start, end):
    if unit is None or start is None or end is None:
        return None
    unit, start, end = _unit(unit), moment_of(start), moment_of(end)
    if unit in _UNIT_MICROS:
        delta = end - start
        micros = (delta.days * 86400 + delta.seconds) * 10 ** 6 + delta.microseconds
        return int(micros / _UNIT_MICROS[unit])
    months = (end.year - start.year) * 12 + end.month - start.month
    if months > 0 and add_months(start, months) > end:
        months -= 1
    elif months < 0 and add_months(start, months) < end:
        months += 1
    return int(months / _UNIT_MONTHS[unit])


def _truncated(moment, unit):
    if unit == "millisecond":
        return moment.replace(microsecond=moment.microsecond // 1000 * 1000)
    cut = {"second": 6, "minute": 5, "hour": 4, "day": 3, "week": 3, "month": 2, "quarter": 2, "year": 1}[unit]
    fields = [moment.year, moment.month, moment.day, moment.hour, moment.minute, moment.second]
    moment = datetime.datetime(*(fields[:cut] + [1, 1, 0, 0, 0][cut - 1:5]))
    if unit == "week":
        moment -= datetime.timedelta(days=moment.weekday())
    elif unit == "quarter":
        moment = moment.replace(month=(moment.month - 1) // 3 * 3 + 1)
    return moment


@define("date_trunc", [2], "presto")
def _presto_date_trunc(unit, value):
    if unit is None or value is None:
        return None
    found, unit = temporal(value), _unit(unit)
    if found is None:
        raise EngineError("date_trunc takes a date, time or time stamp")
    _check_field(unit, found[0])
    return format_as(found[0], _truncated(found[1], unit))


@define("date_trunc", [2], "spark")
def _spark_date_trunc(unit, value):
    moment = moment_of(value)
    if unit is None or moment is None:
        return None
    unit = {"yyyy": "year", "yy": "year", "mon": "month", "mm": "month", "dd": "day"}.get(str(unit).lower(),
                                                                                         str(unit).lower())
    return format_timestamp(_truncated(moment, _unit(unit)))


@define("nvl", [2], "hive")
def _nvl(value, default):
    return default if value is None else value


@define("current_user", [0], "hive")
def _current_user():
    return EMULATOR_USER


@define("current_database", [0], "hive")
def _current_database():
    return current_schema()


def _now():
    now = datetime.datetime.utcnow()
    return now.replace(microsecond=now.microsecond // 1000 * 1000)


@define("zemu_current", [1])
def _current(name):
    """The value of a niladic function (current_date, localtime, ...)."""
    now = _now()
    name = name.lower()
    if name == "current_date":
        return format_date(now)
    if name == "current_user":
        return EMULATOR_USER
    if name == "current_schema":
        return current_schema()
    if name == "current_catalog":
        return "hive"
    stamp = format_date(now) + " " + "%02d:%02d:%02d.%03d" % (now.hour, now.minute, now.second,
                                                              now.microsecond // 1000)
    if hive_family():
        if name != "current_timestamp":
            raise EngineError("Invalid function %s" % name)
        return format_timestamp(now)
    return {"current_timestamp": stamp + " UTC", "localtimestamp": stamp, "current_time": stamp[11:] + " UTC",
            "localtime": stamp[11:]}[name]


@define("now", [0], "spark")
def _spark_now():
    return format_timestamp(_now())


@define("now", [0], "presto")
def _presto_now():
    return _current("current_timestamp")


_EXTRACT = {"YEAR": "year", "QUARTER": "quarter", "MONTH": "month", "DAY": "day", "HOUR": "hour", "MINUTE": "minute",
            "SECOND": "second", "DAY_OF_MONTH": "day", "DAY_OF_YEAR": "day_of_year", "DOY": "day_of_year",
            "WEEK": "week_of_year", "DAY_OF_WEEK": "day_of_week", "DOW": "day_of_week"}


@define("zemu_extract", [2])
def _extract(unit, value):
    moment = moment_of(value)
    if moment is None:
        return None
    field = _EXTRACT.get(unit.upper())
    if field is None:
        raise EngineError("EXTRACT of %s" % unit)
    return {"year": moment.year, "quarter": (moment.month - 1) // 3 + 1, "month": moment.month, "day": moment.day,
            "hour": moment.hour, "minute": moment.minute, "second": moment.second,
            "day_of_year": moment.timetuple().tm_yday, "week_of_year": moment.isocalendar()[1],
            "day_of_week": moment.isoweekday()}[field]


# -- intervals ---------------------------------------------------------------------------------------------------

_INTERVAL_FORMS = {
    # qualifier -> the value's form: fields in order and their separators
    "YEAR": r"(?P<year>\d+)", "MONTH": r"(?P<month>\d+)", "YEAR TO MONTH": r"(?P<year>\d+)-(?P<month>\d+)",
    "DAY": r"(?P<day>\d+)", "HOUR": r"(?P<hour>\d+)", "MINUTE": r"(?P<minute>\d+)",
    "SECOND": r"(?P<second>\d+(?:\.\d*)?)",
    "DAY TO HOUR": r"(?P<day>\d+) (?P<hour>\d+)", "DAY TO MINUTE": r"(?P<day>\d+) (?P<hour>\d+):(?P<minute>\d+)",
    "DAY TO SECOND": r"(?P<day>\d+) (?P<hour>\d+):(?P<minute>\d+):(?P<second>\d+(?:\.\d*)?)",
    "HOUR TO MINUTE": r"(?P<hour>\d+):(?P<minute>\d+)",
    "HOUR TO SECOND": r"(?P<hour>\d+):(?P<minute>\d+):(?P<second>\d+(?:\.\d*)?)",
    "MINUTE TO SECOND": r"(?P<minute>\d+):(?P<second>\d+(?:\.\d*)?)",
}
INTERVAL_QUALIFIERS = tuple(_INTERVAL_FORMS)


def interval(sign, value, qualifier):
    """(months, micro seconds) of an interval literal or INTERVAL (n) UNIT."""
    if qualifier not in _INTERVAL_FORMS:
        raise EngineError("no interval qualifier %s" % qualifier)
    if isinstance(value, (int, float)):
        if " TO " in qualifier:
            raise EngineError("INTERVAL (n) %s takes a text" % qualifier)
        fields = {qualifier.lower(): decimal.Decimal(repr(value) if isinstance(value, float) else value)}
    else:
        text = str(value).strip()
        if text[:1] in "+-":
            sign, text = (-sign if text[0] == "-" else sign), text[1:].strip()
        match = re.fullmatch(_INTERVAL_FORMS[qualifier], text)
        if match is None:
            raise EngineError("invalid interval %r %s" % (value, qualifier))
        fields = {k: decimal.Decimal(v) for k, v in match.groupdict().items()}
    months = int(fields.get("year", 0) * 12 + fields.get("month", 0))
    micros = int(((fields.get("day", 0) * 24 + fields.get("hour", 0)) * 60 + fields.get("minute", 0)) * 60 * 10 ** 6
                 + fields.get("second", 0) * 10 ** 6)
    return sign * months, sign * micros


def _shifted(value, months, micros):
    found = temporal(value)
    if found is None:
        raise EngineError("cannot add an interval to %r" % (value,))
    kind, moment = found
    if months:
        if kind == "time":
            raise EngineError("cannot add months to a time")
        moment = add_months(moment, months)
    if micros:
        if kind == "date" and presto_family() and micros % (86400 * 10 ** 6):
            raise EngineError("Cannot add hour, minutes or seconds to a date")
        moment = moment + datetime.timedelta(microseconds=micros)
        if kind == "date" and hive_family():
            kind = "timestamp"
        if kind == "time":
            moment = datetime.datetime.combine(datetime.date(1970, 1, 1), moment.time())
    return format_as(kind, moment)


@define("zemu_plus", [4])
def _plus(left, sign, value, qualifier):
    """left + INTERVAL ..., or left - INTERVAL ... (sign -1)."""
    if left is None or value is None:
        return None
    months, micros = interval(sign, value, qualifier)
    return _shifted(left, months, micros)


@define("zemu_plus_make", [9], "spark")
def _plus_make(left, sign, years, months, weeks, days, hours, minutes, seconds):
    """left + make_interval(...) (Spark's form of TIMESTAMPADD)."""
    parts = (years, months, weeks, days, hours, minutes, seconds)
    if left is None or any(p is None for p in parts):
        return None
    seconds = decimal.Decimal(repr(seconds) if isinstance(seconds, float) else seconds)
    minutes = ((int(weeks) * 7 + int(days)) * 24 + int(hours)) * 60 + int(minutes)
    micros = int((minutes * 60 + seconds) * 10 ** 6)
    return _shifted(left, sign * (int(years) * 12 + int(months)), sign * micros)


@define("zemu_interval", [3])
def _interval_text(sign, value, qualifier):
    """An interval on its own, as Hive's and Presto's text of it."""
    if value is None:
        return None
    months, micros = interval(sign, value, qualifier)
    if qualifier in ("YEAR", "MONTH", "YEAR TO MONTH"):
        return "%s%d-%d" % ("-" if months < 0 else "", abs(months) // 12, abs(months) % 12)
    seconds, fraction = divmod(abs(micros), 10 ** 6)
    days, seconds = divmod(seconds, 86400)
    text = "%s%d %02d:%02d:%02d" % ("-" if micros < 0 else "", days, seconds // 3600, seconds // 60 % 60, seconds % 60)
    return text + (".%09d" % (fraction * 1000) if hive_family() else ".%03d" % (fraction // 1000))


@define("make_interval", [7], "spark")
def _make_interval(*parts):
    if any(p is None for p in parts):
        return None
    names = ("years", "months", "weeks", "days", "hours", "mins", "secs")
    return " ".join("%s %s" % (p, n) for p, n in zip(parts, names) if p)


