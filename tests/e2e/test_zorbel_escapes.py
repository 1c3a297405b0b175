"""Every scalar function, conversion, date-time and interval literal, outer join
and LIKE escape that the driver advertises for an engine (SQLGetInfo), run end
to end: pyodbc through unixODBC, the driver's translation, and the service
emulator, whose SQLite answers with the engine's meaning of what it is sent
(tests/emulator/README.md lists the few forms it cannot give that meaning,
which stay out of this table). Each value is pinned to what ODBC means by the
escape; a value that shows the driver writing the wrong thing for an engine is
an expected failure naming the fault."""

import datetime
import math

import pyodbc
import pytest

from emulator_client import Account

ENGINES = ("Hive", "Spark", "Presto", "SQLCommand")
HIVE_FAMILY = ("Hive", "Spark")
PRESTO_FAMILY = ("Presto", "SQLCommand")
APP_ID = 42

# The ODBC bit masks of SQLGetInfo that the table covers (sqlext.h), each bit by name.
_STR = ["CONCAT", "INSERT", "LEFT", "LTRIM", "LENGTH", "LOCATE", "LCASE", "REPEAT", "REPLACE", "RIGHT", "RTRIM",
        "SUBSTRING", "UCASE", "ASCII", "CHAR", "DIFFERENCE", "LOCATE_2", "SOUNDEX", "SPACE", "BIT_LENGTH",
        "CHAR_LENGTH", "CHARACTER_LENGTH", "OCTET_LENGTH", "POSITION"]
_NUM = ["ABS", "ACOS", "ASIN", "ATAN", "ATAN2", "CEILING", "COS", "COT", "EXP", "FLOOR", "LOG", "MOD", "SIGN", "SIN",
        "SQRT", "TAN", "PI", "RAND", "DEGREES", "LOG10", "POWER", "RADIANS", "ROUND", "TRUNCATE"]
_TD = ["NOW", "CURDATE", "DAYOFMONTH", "DAYOFWEEK", "DAYOFYEAR", "MONTH", "QUARTER", "WEEK", "YEAR", "CURTIME", "HOUR",
       "MINUTE", "SECOND", "TIMESTAMPADD", "TIMESTAMPDIFF", "DAYNAME", "MONTHNAME", "CURRENT_DATE", "CURRENT_TIME",
       "CURRENT_TIMESTAMP", "EXTRACT"]
_SYS = ["USERNAME", "DBNAME", "IFNULL"]
_TSI = ["FRAC_SECOND", "SECOND", "MINUTE", "HOUR", "DAY", "WEEK", "MONTH", "QUARTER", "YEAR"]
_DL = ["DATE", "TIME", "TIMESTAMP", "INTERVAL_YEAR", "INTERVAL_MONTH", "INTERVAL_DAY", "INTERVAL_HOUR",
       "INTERVAL_MINUTE", "INTERVAL_SECOND", "INTERVAL_YEAR_TO_MONTH", "INTERVAL_DAY_TO_HOUR",
       "INTERVAL_DAY_TO_MINUTE", "INTERVAL_DAY_TO_SECOND", "INTERVAL_HOUR_TO_MINUTE", "INTERVAL_HOUR_TO_SECOND",
       "INTERVAL_MINUTE_TO_SECOND"]
_OJ = ["LEFT", "RIGHT", "FULL", "NESTED", "NOT_ORDERED", "INNER", "ALL_COMPARISON_OPS"]
_CVT_FN = ["CONVERT", "CAST"]
# SQL_CVT_* bits: the conversions' targets.
_CVT = {"CHAR": 0x1, "NUMERIC": 0x2, "DECIMAL": 0x4, "INTEGER": 0x8, "SMALLINT": 0x10, "FLOAT": 0x20, "REAL": 0x40,
        "DOUBLE": 0x80, "VARCHAR": 0x100, "LONGVARCHAR": 0x200, "BINARY": 0x400, "VARBINARY": 0x800, "BIT": 0x1000,
        "TINYINT": 0x2000, "BIGINT": 0x4000, "DATE": 0x8000, "TIME": 0x10000, "TIMESTAMP": 0x20000,
        "LONGVARBINARY": 0x40000, "INTERVAL_YEAR_MONTH": 0x80000, "INTERVAL_DAY_TIME": 0x100000, "WCHAR": 0x200000,
        "WLONGVARCHAR": 0x400000, "WVARCHAR": 0x800000, "GUID": 0x1000000}
MASKS = [("STR", pyodbc.SQL_STRING_FUNCTIONS, dict((n, 1 << i) for i, n in enumerate(_STR))),
         ("NUM", pyodbc.SQL_NUMERIC_FUNCTIONS, dict((n, 1 << i) for i, n in enumerate(_NUM))),
         ("TD", pyodbc.SQL_TIMEDATE_FUNCTIONS, dict((n, 1 << i) for i, n in enumerate(_TD))),
         ("SYS", pyodbc.SQL_SYSTEM_FUNCTIONS, dict((n, 1 << i) for i, n in enumerate(_SYS))),
         ("ADD", pyodbc.SQL_TIMEDATE_ADD_INTERVALS, dict((n, 1 << i) for i, n in enumerate(_TSI))),
         ("DIFF", pyodbc.SQL_TIMEDATE_DIFF_INTERVALS, dict((n, 1 << i) for i, n in enumerate(_TSI))),
         ("DL", pyodbc.SQL_DATETIME_LITERALS, dict((n, 1 << i) for i, n in enumerate(_DL))),
         ("OJ", pyodbc.SQL_OJ_CAPABILITIES, dict((n, 1 << i) for i, n in enumerate(_OJ))),
         ("FN", pyodbc.SQL_CONVERT_FUNCTIONS, dict((n, 1 << i) for i, n in enumerate(_CVT_FN)))]
for _source in ["BIGINT", "BINARY", "BIT", "CHAR", "DATE", "DECIMAL", "DOUBLE", "FLOAT", "INTEGER", "LONGVARBINARY",
                "LONGVARCHAR", "NUMERIC", "REAL", "SMALLINT", "TIME", "TIMESTAMP", "TINYINT", "VARBINARY", "VARCHAR",
                "WCHAR", "WLONGVARCHAR", "WVARCHAR"]:
    MASKS.append(("CVT." + _source, getattr(pyodbc, "SQL_CONVERT_" + _source), _CVT))


# What a value must be when it cannot be pinned: the clock's, or a random number's.
class Now:
    """A time stamp (or its date, or its time) of the service's UTC clock while the statement ran."""

    def __init__(self, part):
        self.part = part

    def __repr__(self):
        return "now's " + self.part


NOW, TODAY, NOW_TIME = Now("timestamp"), Now("date"), Now("time")
RANDOM = "a random number in [0, 1)"


class Rows(list):
    """The whole result, row by row."""


def approx(value):
    return pytest.approx(value, rel=1e-12, abs=1e-15)


D = "{d '2024-02-29'}"
TS = "{ts '2024-01-31 10:20:30'}"
T = "{ts '2024-02-29 13:14:15'}"
PI = math.pi
TAB = "\t"


def ts(*fields):
    return datetime.datetime(*fields)


def case(features, sql, expected, engines=ENGINES, faults=None):
    """One statement of the table: the SQLGetInfo features it covers ("STR:UCASE",
    "CVT.BIGINT:VARCHAR", ...), the value (or row, or Rows) it must give, the
    engines it runs on, and the faults {engine: reason} it shows."""
    if isinstance(features, str):
        features = (features,)
    if isinstance(sql, str) and not sql.lstrip().upper().startswith("SELECT"):
        sql = "SELECT " + sql
    return (tuple(features), sql, expected, tuple(engines), faults or {})


CASES = [
    # String functions
    case("STR:CONCAT", "{fn CONCAT('ab', 'cd')}", "abcd"),
    case("STR:INSERT", "{fn INSERT('abcdef', 2, 3, 'XY')}", "aXYef"),
    case("STR:LEFT", "{fn LEFT('abcdef', 2)}", "ab"),
    case("STR:LTRIM", "{fn LTRIM('  ab ')}", "ab "),
    # (Beside a second column: a one-column row holding a tab is a fault of its own.)
    case("STR:LTRIM", "{fn LTRIM('%s ab')}, 0" % TAB, (TAB + " ab", 0)),
    case("STR:LENGTH", "{fn LENGTH('ab  ')}, {fn LENGTH('a b')}, {fn LENGTH('ab%s')}" % TAB, (2, 3, 3)),
    case("STR:LOCATE", "{fn LOCATE('b', 'abcb')}, {fn LOCATE('z', 'abc')}", (2, 0)),
    case("STR:LOCATE_2", "{fn LOCATE('b', 'abcb', 3)}, {fn LOCATE('b', 'abcb', 5)}", (4, 0)),
    case("STR:LCASE", "{fn LCASE('ÉA')}", "éa"),
    case("STR:REPEAT", "{fn REPEAT('ab', 3)}", "ababab"),
    case("STR:REPLACE", "{fn REPLACE('abab', 'b', 'xy')}", "axyaxy"),
    case("STR:RIGHT", "{fn RIGHT('abcdef', 2)}, {fn RIGHT('ab', 5)}", ("ef", "ab")),
    case("STR:RTRIM", "{fn RTRIM(' ab  ')}", " ab"),
    case("STR:RTRIM", "{fn RTRIM('ab%s ')}, 0" % TAB, ("ab" + TAB, 0)),
    case("STR:SUBSTRING", "{fn SUBSTRING('abcdef', 2, 3)}", "bcd"),
    case("STR:UCASE", "{fn UCASE('éa')}, {fn UCASE({fn LEFT('abc', 2)})}", ("ÉA", "AB")),
    case("STR:ASCII", "{fn ASCII('A')}, {fn ASCII('abc')}", (65, 97)),
    case("STR:CHAR", "{fn CHAR(65)}", "A"),
    case("STR:SOUNDEX", "{fn SOUNDEX('Robert')}, {fn SOUNDEX('Tymczak')}", ("R163", "T522"), HIVE_FAMILY),
    case("STR:SPACE", "{fn SPACE(3)}", "   "),
    case("STR:BIT_LENGTH", "{fn BIT_LENGTH('aé')}", 24),
    case("STR:CHAR_LENGTH", "{fn CHAR_LENGTH('aé ')}", 3),
    case("STR:CHARACTER_LENGTH", "{fn CHARACTER_LENGTH('aé ')}", 3),
    case("STR:OCTET_LENGTH", "{fn OCTET_LENGTH('aé')}", 3),
    case("STR:POSITION", "{fn POSITION('c' IN 'abcc')}", 3),
    # Numeric functions
    case("NUM:ABS", "{fn ABS(-2.5)}", 2.5),
    case("NUM:ACOS", "{fn ACOS(0)}", approx(PI / 2)),
    case("NUM:ASIN", "{fn ASIN(1)}", approx(PI / 2)),
    case("NUM:ATAN", "{fn ATAN(1)}", approx(PI / 4)),
    case("NUM:ATAN2", "{fn ATAN2(1, -1)}, {fn ATAN2(-1, -1)}, {fn ATAN2(1, 0)}, {fn ATAN2(0, -1)}",
         (approx(3 * PI / 4), approx(-3 * PI / 4), approx(PI / 2), approx(PI))),
    case("NUM:CEILING", "{fn CEILING(-1.5)}, {fn CEILING(1.2)}", (-1, 2)),
    case("NUM:COS", "{fn COS(0)}", 1),
    case("NUM:COT", "{fn COT(1)}, 2 / {fn COT(1)}", (approx(1 / math.tan(1)), approx(2 * math.tan(1)))),
    case("NUM:EXP", "{fn EXP(1)}", approx(math.e)),
    case("NUM:FLOOR", "{fn FLOOR(-1.5)}", -2),
    case("NUM:LOG", "{fn LOG(10)}", approx(math.log(10))),
    case("NUM:MOD", "{fn MOD(7, 3)}, {fn MOD(-7, 3)}", (1, -1)),
    case("NUM:SIGN", "{fn SIGN(-3)}, {fn SIGN(0)}", (-1, 0)),
    case("NUM:SIN", "{fn SIN(1)}", approx(math.sin(1))),
    case("NUM:SQRT", "{fn SQRT(2)}", approx(math.sqrt(2))),
    case("NUM:TAN", "{fn TAN(1)}", approx(math.tan(1))),
    case("NUM:PI", "{fn PI()}", approx(PI)),
    case("NUM:RAND", "{fn RAND()}, {fn RAND(7)}", (RANDOM, RANDOM), HIVE_FAMILY),
    case("NUM:DEGREES", "{fn DEGREES(1)}", approx(180 / PI)),
    case("NUM:LOG10", "{fn LOG10(1000)}", approx(3)),
    case("NUM:POWER", "{fn POWER(2, 10)}", 1024),
    case("NUM:RADIANS", "{fn RADIANS(180)}", approx(PI)),
    case("NUM:ROUND", "{fn ROUND(3.14159, 2)}, {fn ROUND(1234.5, -2)}", (approx(3.14), 1200)),
    case("NUM:TRUNCATE", "{fn TRUNCATE(3.789, 1)}, {fn TRUNCATE(-3.789, 0)}", (approx(3.7), -3), PRESTO_FAMILY),
    # Time and date functions
    case("TD:NOW", "{fn NOW()}", NOW),
    case("TD:CURDATE", "{fn CURDATE()}", TODAY),
    case("TD:CURRENT_DATE", "{fn CURRENT_DATE()}", TODAY),
    case("TD:CURRENT_TIMESTAMP", "{fn CURRENT_TIMESTAMP()}", NOW),
    case("TD:CURTIME", "{fn CURTIME()}", NOW_TIME, PRESTO_FAMILY),
    case("TD:CURRENT_TIME", "{fn CURRENT_TIME()}", NOW_TIME, PRESTO_FAMILY),
    case("TD:DAYOFMONTH", "{fn DAYOFMONTH(%s)}" % D, 29),
    # Sunday is 1: 2023-01-01 was a Sunday, 2023-01-07 a Saturday.
    case("TD:DAYOFWEEK", "{fn DAYOFWEEK(%s)}, {fn DAYOFWEEK({d '2023-01-01'})}, {fn DAYOFWEEK({d '2023-01-07'})}" % D,
         (5, 1, 7)),
    case("TD:DAYOFYEAR", "{fn DAYOFYEAR({d '2024-12-31'})}, {fn DAYOFYEAR(%s)}" % D, (366, 60)),
    case("TD:MONTH", "{fn MONTH(%s)}" % D, 2),
    case("TD:QUARTER", "{fn QUARTER(%s)}, {fn QUARTER({d '2024-11-01'})}" % D, (1, 4)),
    # Weeks begin on Sunday, week 1 holds 1 January: 2022-01-01 was a Saturday.
    case("TD:WEEK", "{fn WEEK(%s)}, {fn WEEK({d '2023-01-01'})}, {fn WEEK({d '2022-01-01'})}, "
                    "{fn WEEK({d '2022-01-02'})}, {fn WEEK({d '2022-12-31'})}" % D, (9, 1, 1, 2, 53)),
    case("TD:YEAR", "{fn YEAR(%s)}" % D, 2024),
    case("TD:HOUR", "{fn HOUR(%s)}" % T, 13),
    case("TD:MINUTE", "{fn MINUTE(%s)}" % T, 14),
    case("TD:SECOND", "{fn SECOND(%s)}" % T, 15),
    case("TD:DAYNAME", "{fn DAYNAME(%s)}" % D, "Thursday"),
    case("TD:MONTHNAME", "{fn MONTHNAME(%s)}" % D, "February"),
    case("TD:EXTRACT", "{fn EXTRACT(YEAR FROM %s)}, {fn EXTRACT(MONTH FROM %s)}, {fn EXTRACT(DAY FROM %s)}, "
                       "{fn EXTRACT(HOUR FROM %s)}, {fn EXTRACT(MINUTE FROM %s)}, {fn EXTRACT(SECOND FROM %s)}"
         % (D, D, D, T, T, T), (2024, 2, 29, 13, 14, 15)),
    # TIMESTAMPADD in each interval, across month ends and a leap day.
    case(("TD:TIMESTAMPADD", "ADD:FRAC_SECOND"), "{fn TIMESTAMPADD(SQL_TSI_FRAC_SECOND, 500000000, %s)}" % TS,
         ts(2024, 1, 31, 10, 20, 30, 500000), PRESTO_FAMILY),
    case("ADD:SECOND", "{fn TIMESTAMPADD(SQL_TSI_SECOND, 45, %s)}" % TS, ts(2024, 1, 31, 10, 21, 15)),
    case("ADD:MINUTE", "{fn TIMESTAMPADD(SQL_TSI_MINUTE, -30, %s)}" % TS, ts(2024, 1, 31, 9, 50, 30)),
    case("ADD:HOUR", "{fn TIMESTAMPADD(SQL_TSI_HOUR, 15, %s)}" % TS, ts(2024, 2, 1, 1, 20, 30)),
    # A date counts from its midnight.
    case("ADD:HOUR", "{fn TIMESTAMPADD(SQL_TSI_HOUR, 5, {d '2024-02-28'})}", ts(2024, 2, 28, 5, 0, 0)),
    case("ADD:DAY", "{fn TIMESTAMPADD(SQL_TSI_DAY, 30, %s)}" % TS, ts(2024, 3, 1, 10, 20, 30)),
    case("ADD:WEEK", "{fn TIMESTAMPADD(SQL_TSI_WEEK, 2, %s)}" % TS, ts(2024, 2, 14, 10, 20, 30)),
    case("ADD:MONTH", "{fn TIMESTAMPADD(SQL_TSI_MONTH, 1, %s)}" % TS, ts(2024, 2, 29, 10, 20, 30)),
    case("ADD:QUARTER", "{fn TIMESTAMPADD(SQL_TSI_QUARTER, 1, %s)}" % TS, ts(2024, 4, 30, 10, 20, 30)),
    case(("TD:TIMESTAMPADD", "ADD:YEAR"), "{fn TIMESTAMPADD(SQL_TSI_YEAR, 1, {ts '2024-02-29 10:20:30'})}",
         ts(2025, 2, 28, 10, 20, 30)),
    # TIMESTAMPDIFF counts the unit's boundaries between the two.
    case(("TD:TIMESTAMPDIFF", "DIFF:FRAC_SECOND"),
         "{fn TIMESTAMPDIFF(SQL_TSI_FRAC_SECOND, %s, {ts '2024-01-31 10:20:30.25'})}" % TS, 250000000, PRESTO_FAMILY),
    case("DIFF:SECOND",
         "{fn TIMESTAMPDIFF(SQL_TSI_SECOND, {ts '2024-01-31 10:20:30.9'}, {ts '2024-01-31 10:20:31.1'})}", 1),
    case("DIFF:MINUTE", "{fn TIMESTAMPDIFF(SQL_TSI_MINUTE, {ts '2024-01-31 10:20:59'}, {ts '2024-01-31 10:21:01'})}",
         1),
    case("DIFF:HOUR", "{fn TIMESTAMPDIFF(SQL_TSI_HOUR, {ts '2024-01-31 10:59:00'}, {ts '2024-01-31 11:01:00'})}", 1),
    case("DIFF:HOUR", "{fn TIMESTAMPDIFF(SQL_TSI_HOUR, {d '2024-02-28'}, {d '2024-02-29'})}", 24),
    case("DIFF:DAY", "{fn TIMESTAMPDIFF(SQL_TSI_DAY, {ts '2024-01-31 23:00:00'}, {ts '2024-02-01 01:00:00'})}", 1),
    case("DIFF:WEEK", "{fn TIMESTAMPDIFF(SQL_TSI_WEEK, {ts '2024-02-03 12:00:00'}, {ts '2024-02-04 12:00:00'})}, "
                      "{fn TIMESTAMPDIFF(SQL_TSI_WEEK, {ts '2024-02-04 12:00:00'}, {ts '2024-02-10 12:00:00'})}",
         (1, 0)),
    case("DIFF:MONTH", "{fn TIMESTAMPDIFF(SQL_TSI_MONTH, {ts '2024-01-31 12:00:00'}, {ts '2024-02-01 12:00:00'})}", 1),
    case("DIFF:QUARTER",
         "{fn TIMESTAMPDIFF(SQL_TSI_QUARTER, {ts '2024-03-31 12:00:00'}, {ts '2024-04-01 12:00:00'})}", 1),
    case(("TD:TIMESTAMPDIFF", "DIFF:YEAR"),
         "{fn TIMESTAMPDIFF(SQL_TSI_YEAR, {ts '2023-12-31 12:00:00'}, {ts '2024-01-01 12:00:00'})}, "
         "{fn TIMESTAMPDIFF(SQL_TSI_YEAR, {ts '2024-01-01 12:00:00'}, {ts '2023-12-31 12:00:00'})}", (1, -1)),
    # System functions
    case("SYS:USERNAME", "{fn USER()}", "emulator"),
    case("SYS:DBNAME", "{fn DATABASE()}", "default"),
    case("SYS:IFNULL", "{fn IFNULL(NULL, 3)}, {fn IFNULL(5, 3)}", (3, 5)),
    case("SYS:IFNULL", "SELECT {fn IFNULL(email, 'none')} FROM customers WHERE id = 3", "none"),
    # Conversions that SQL_CONVERT_* advertise, through CONVERT and CAST
    case(("FN:CONVERT", "CVT.BIGINT:VARCHAR"), "{fn CONVERT(5000000001, SQL_VARCHAR)}", "5000000001"),
    case("CVT.BIGINT:WVARCHAR", "{fn CONVERT(-5000000001, SQL_WVARCHAR)}", "-5000000001"),
    case("CVT.DOUBLE:VARCHAR", "SELECT {fn CONVERT(price, SQL_VARCHAR)} FROM orders WHERE order_id = 5000000003",
         "-1.75"),
    case("CVT.DOUBLE:WVARCHAR", "SELECT {fn CONVERT(price, SQL_WVARCHAR)} FROM orders WHERE order_id = 5000000002",
         "2.5"),
    case(("CVT.TIMESTAMP:VARCHAR", "CVT.TIMESTAMP:WVARCHAR"),
         "{fn CONVERT({ts '2023-03-04 05:06:07'}, SQL_VARCHAR)}, "
         "{fn CONVERT({ts '2023-03-04 05:06:07'}, SQL_WVARCHAR)}",
         ("2023-03-04 05:06:07", "2023-03-04 05:06:07"), HIVE_FAMILY),
    case(("CVT.VARCHAR:VARCHAR", "CVT.VARCHAR:WVARCHAR"), "{fn CONVERT('abc', SQL_VARCHAR)}, "
                                                          "{fn CONVERT('Chloé', SQL_WVARCHAR)}", ("abc", "Chloé")),
    case(("CVT.WVARCHAR:VARCHAR", "CVT.WVARCHAR:WVARCHAR"),
         "SELECT {fn CONVERT(name, SQL_VARCHAR)}, {fn CONVERT(name, SQL_WVARCHAR)} FROM customers WHERE id = 3",
         ("Chloé Dupont", "Chloé Dupont")),
    case("CVT.INTEGER:VARCHAR", "SELECT {fn CONVERT(id, SQL_VARCHAR)} FROM customers WHERE id = 2", "2", HIVE_FAMILY),
    case("CVT.INTEGER:WVARCHAR", "{fn CONVERT(42, SQL_WVARCHAR)}", "42", HIVE_FAMILY),
    case("CVT.INTEGER:BIGINT", "{fn CONVERT(42, SQL_BIGINT)} + 5000000000", 5000000042, HIVE_FAMILY),
    case(("CVT.REAL:VARCHAR", "CVT.REAL:WVARCHAR"),
         "SELECT {fn CONVERT(ratio, SQL_VARCHAR)}, {fn CONVERT(ratio, SQL_WVARCHAR)} FROM orders "
         "WHERE order_id = 5000000002", ("0.25", "0.25"), HIVE_FAMILY),
    case("FN:CAST", "CAST(5000000001 AS VARCHAR(20)), CAST('12' AS INTEGER) + 1", ("5000000001", 13)),
    # Date, time, time stamp and interval literals; an interval added to a time stamp
    case("DL:DATE", "{d '2020-01-31'}", datetime.date(2020, 1, 31)),
    case("DL:TIME", "{t '10:20:30'}", datetime.time(10, 20, 30), PRESTO_FAMILY),
    case("DL:TIMESTAMP", "{ts '2020-01-31 10:20:30.5'}", ts(2020, 1, 31, 10, 20, 30, 500000)),
]
for _qualifier, _value, _expected in [
        ("YEAR", "1", ts(2021, 1, 31, 10, 20, 30)), ("MONTH", "1", ts(2020, 2, 29, 10, 20, 30)),
        ("DAY", "3", ts(2020, 2, 3, 10, 20, 30)), ("HOUR", "15", ts(2020, 2, 1, 1, 20, 30)),
        ("MINUTE", "45", ts(2020, 1, 31, 11, 5, 30)), ("SECOND", "35", ts(2020, 1, 31, 10, 21, 5)),
        ("YEAR TO MONTH", "1-2", ts(2021, 3, 31, 10, 20, 30)), ("DAY TO HOUR", "1 02", ts(2020, 2, 1, 12, 20, 30)),
        ("DAY TO MINUTE", "1 02:03", ts(2020, 2, 1, 12, 23, 30)),
        ("DAY TO SECOND", "1 02:03:04", ts(2020, 2, 1, 12, 23, 34)),
        ("HOUR TO MINUTE", "02:03", ts(2020, 1, 31, 12, 23, 30)),
        ("HOUR TO SECOND", "02:03:04", ts(2020, 1, 31, 12, 23, 34)),
        ("MINUTE TO SECOND", "03:04", ts(2020, 1, 31, 10, 23, 34))]:
    CASES.append(case("DL:INTERVAL_" + _qualifier.replace(" ", "_"),
                      "{ts '2020-01-31 10:20:30'} + {INTERVAL '%s' %s}" % (_value, _qualifier), _expected))
CASES += [
    # A month's end, a sign inside the quotes, a leading precision.
    case("DL:INTERVAL_YEAR_TO_MONTH", "{ts '2020-01-31 10:20:30'} - {INTERVAL '1-2' YEAR TO MONTH}",
         ts(2018, 11, 30, 10, 20, 30)),
    case("DL:INTERVAL_DAY", "{ts '2020-01-31 10:20:30'} + {INTERVAL -'3' DAY}, "
                            "{ts '2020-01-31 10:20:30'} + {INTERVAL '100' DAY(3)}",
         (ts(2020, 1, 28, 10, 20, 30), ts(2020, 5, 10, 10, 20, 30))),
    # Outer joins
    case("OJ:LEFT", "SELECT c.name, o.order_id FROM {oj customers c LEFT OUTER JOIN orders o ON o.customer_id = c.id} "
                    "WHERE o.order_id IS NULL", Rows([("Chloé Dupont", None)])),
    case("OJ:RIGHT", "SELECT o.order_id, c.name FROM {oj orders o RIGHT OUTER JOIN customers c "
                     "ON o.customer_id = c.id} ORDER BY c.id, o.order_id",
         Rows([(5000000001, "Ada Lovelace"), (5000000002, "Ada Lovelace"), (5000000003, "Brian O'Neil"),
               (None, "Chloé Dupont")])),
    case("OJ:FULL", "SELECT c.id, e.event_id FROM {oj customers c FULL OUTER JOIN demo.events e "
                    "ON e.event_id = c.id + 1} ORDER BY 1, 2", Rows([(None, 1), (1, 2), (2, None), (3, None)])),
    case("OJ:NESTED", "SELECT c.name, o.order_id, e.label FROM {oj customers c LEFT OUTER JOIN orders o "
                      "ON o.customer_id = c.id LEFT OUTER JOIN demo.events e ON e.event_id = c.id} "
                      "WHERE c.id >= 2 ORDER BY 1",
         Rows([("Brian O'Neil", 5000000003, "stop"), ("Chloé Dupont", None, None)])),
    case("OJ:NOT_ORDERED", "SELECT COUNT(*) FROM {oj customers c LEFT OUTER JOIN orders o ON c.id = o.customer_id}", 4),
    case("OJ:INNER", "SELECT COUNT(*) FROM {oj customers c LEFT OUTER JOIN orders o ON o.customer_id = c.id "
                     "INNER JOIN demo.events e ON e.event_id = c.id}", 3),
    case("OJ:ALL_COMPARISON_OPS", "SELECT c.id, e.event_id FROM {oj customers c LEFT OUTER JOIN demo.events e "
                                  "ON e.event_id < c.id} ORDER BY 1, 2", Rows([(1, None), (2, 1), (3, 1), (3, 2)])),
    # LIKE with an escape character, and a backslash that is an ordinary character without one
    case("LIKE:ESCAPE", "CASE WHEN 'a_b' LIKE 'a!_b' {escape '!'} THEN 1 ELSE 0 END, "
                        "CASE WHEN 'axb' LIKE 'a!_b' {escape '!'} THEN 1 ELSE 0 END, "
                        "CASE WHEN '50%' LIKE '50!%' {escape '!'} THEN 1 ELSE 0 END, "
                        "CASE WHEN '50x' LIKE '50!%' {escape '!'} THEN 1 ELSE 0 END, "
                        "CASE WHEN 'a!b' LIKE 'a!!b' {escape '!'} THEN 1 ELSE 0 END", (1, 0, 1, 0, 1)),
    case("LIKE:ESCAPE", r"CASE WHEN 'a%b' LIKE 'a\%b' {escape '\'} THEN 1 ELSE 0 END, "
                        r"CASE WHEN 'axb' LIKE 'a\%b' {escape '\'} THEN 1 ELSE 0 END, "
                        r"CASE WHEN 'C:\dir' LIKE 'C:\d%' THEN 1 ELSE 0 END", (1, 0, 1)),
]

# Advertised, but out of the table: the emulator cannot give the engine's
# meaning (tests/emulator/README.md says why).
NOT_EMULATED = {
    "CVT.BIT:VARCHAR": ENGINES, "CVT.BIT:WVARCHAR": ENGINES,
    "CVT.TIMESTAMP:VARCHAR": PRESTO_FAMILY, "CVT.TIMESTAMP:WVARCHAR": PRESTO_FAMILY,
}
# Run though not advertised: Hive and Spark say that LIKE takes no escape
# clause, and write a constant pattern's escape as a regular expression.
RUN_UNADVERTISED = {"LIKE:ESCAPE"}


@pytest.fixture(scope="module")
def connections():
    account = Account(apps=[{"id": APP_ID}])
    opened = {}

    def connect(engine):
        if engine not in opened:
            settings = {"APPID": str(APP_ID)} if engine == "Spark" else {}
            opened[engine] = account.connect(engine, **settings)
        return opened[engine]
    yield connect
    for connection in opened.values():
        connection.close()


def _utc_now():
    return datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)


def _matches(expected, value, started, ended):
    if isinstance(expected, Now):
        text = value if isinstance(value, str) else value.isoformat(" ")
        second = datetime.timedelta(seconds=1)
        lower, upper = started.replace(microsecond=0) - second, ended + second
        if expected.part == "date":
            return datetime.date.fromisoformat(text) in (started.date(), ended.date())
        if expected.part == "time":
            moment = datetime.time.fromisoformat(text)
            days = (started.date(), ended.date())
            return any(lower <= datetime.datetime.combine(day, moment) <= upper for day in days)
        return lower <= datetime.datetime.fromisoformat(text) <= upper
    if expected is RANDOM:
        return isinstance(value, float) and 0 <= value < 1
    if isinstance(expected, datetime.datetime):
        return isinstance(value, (str, datetime.datetime)) and (
            value if isinstance(value, datetime.datetime) else datetime.datetime.fromisoformat(value)) == expected
    if isinstance(expected, (datetime.date, datetime.time)):
        return value == expected or value == expected.isoformat()
    if isinstance(expected, str) or expected is None:
        return value == expected
    return not isinstance(value, (str, bool)) and value == expected


def _params():
    for features, sql, expected, engines, faults in CASES:
        for engine in engines:
            marks = [pytest.mark.xfail(strict=True, reason=faults[engine])] if engine in faults else []
            yield pytest.param(engine, sql, expected, id="%s-%s" % (engine, "+".join(features)), marks=marks)


@pytest.mark.parametrize("engine,sql,expected", _params())
def test_escape_answers_with_its_odbc_meaning(connections, engine, sql, expected):
    cursor = connections(engine).cursor()
    started = _utc_now()
    rows = [tuple(row) for row in cursor.execute(sql).fetchall()]
    ended = _utc_now()
    if isinstance(expected, Rows):
        assert rows == list(expected)
        return
    assert len(rows) == 1, rows
    values = expected if isinstance(expected, tuple) else (expected,)
    assert len(rows[0]) == len(values), rows
    for value, wanted in zip(rows[0], values):
        try:
            matched = _matches(wanted, value, started, ended)
        except ValueError:
            matched = False
        assert matched, "%r is not %r" % (value, wanted)


# Forms the dialects write beside the escapes: set queries in parentheses,
# UNION DISTINCT, Presto's OFFSET before LIMIT, the quoted schema "default".
FORMS = [
    ("SELECT id FROM customers UNION SELECT customer_id FROM orders", [(1,), (2,), (3,)]),
    ("SELECT id FROM customers UNION ALL SELECT customer_id FROM orders", [(1,), (1,), (1,), (2,), (2,), (3,)]),
    ("SELECT id FROM customers WHERE id = 1 UNION SELECT id FROM customers WHERE id = 2 "
     "UNION ALL SELECT id FROM customers WHERE id = 2 ORDER BY 1", [(1,), (2,), (2,)]),
    ("SELECT id FROM customers EXCEPT SELECT customer_id FROM orders", [(3,)]),
    ("SELECT name FROM customers ORDER BY id LIMIT 1, 1", [("Brian O'Neil",)]),
    ('SELECT COUNT(*) FROM "default"."orders" o JOIN demo.events e ON e.event_id = o.customer_id', [(3,)]),
]


@pytest.mark.parametrize("engine", ENGINES)
@pytest.mark.parametrize("sql,rows", FORMS, ids=range(len(FORMS)))
def test_forms_the_dialects_write_answer_as_written(connections, engine, sql, rows):
    got = [tuple(row) for row in connections(engine).cursor().execute(sql).fetchall()]
    assert (got if "ORDER BY" in sql else sorted(got)) == rows


@pytest.mark.parametrize("engine", ENGINES)
def test_the_table_covers_exactly_what_the_driver_advertises(connections, engine):
    connection = connections(engine)
    advertised = set()
    for prefix, info, bits in MASKS:
        mask = connection.getinfo(info)
        advertised.update("%s:%s" % (prefix, name) for name, bit in bits.items() if mask & bit)
    if connection.getinfo(pyodbc.SQL_LIKE_ESCAPE_CLAUSE) == "Y":
        advertised.add("LIKE:ESCAPE")
    covered = {feature for features, _sql, _expected, engines, _faults in CASES if engine in engines
               for feature in features}
    covered |= {feature for feature, engines in NOT_EMULATED.items() if engine in engines}
    assert sorted(advertised - covered) == [], "advertised without a case"
    assert sorted(covered - advertised - RUN_UNADVERTISED) == [], "cases of what is not advertised"
