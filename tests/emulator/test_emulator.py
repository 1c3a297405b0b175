"""Checks of the emulator itself: the SQL shim, and a command's text and
results as the driver will see them. Run by CTest with Debian's python3."""

import io
import json
import os
import sqlite3
import sys
import unittest
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from zemu import demo, results, sqlshim, state, stores  # noqa: E402


class ShimTest(unittest.TestCase):
    def run_sql(self, sql, engine):
        connection = demo.open_database()
        statements, schema = sqlshim.translate(sql, engine)
        cursor = None
        for statement in statements:
            cursor = connection.execute(statement)
        return cursor.fetchall(), schema

    def test_settings_and_use_lines_are_dropped(self):
        rows, schema = self.run_sql(
            "set hive.cli.print.header=false;\nset x=1; \nuse demo;\nselect count(*) from demo.events", "hive")
        self.assertEqual([(2,)], rows)
        self.assertEqual("demo", schema)

    def test_hive_literals_use_backslash_escapes_and_double_quotes(self):
        rows, _ = self.run_sql(r"""select 'it\'s', "q\"x", 'a\\b', 'tab\there', 'O''Brien'""", "hive")
        self.assertEqual([("it's", 'q"x', "a\\b", "tab\there", "OBrien")], rows)

    def test_presto_literals_double_their_quotes(self):
        rows, _ = self.run_sql("select 'it''s', 'a\\b', \"name\" from customers where id = 2", "presto")
        self.assertEqual([("it's", "a\\b", "Brian O'Neil")], rows)

    def test_typed_literals_booleans_unhex_and_concat(self):
        rows, _ = self.run_sql(
            "select date '2020-01-02', timestamp '2020-01-02 03:04:05', true, false, unhex('00ff'), "
            "concat('a', 'b', 1)", "presto")
        self.assertEqual([("2020-01-02", "2020-01-02 03:04:05", 1, 0, b"\x00\xff", "ab1")], rows)

    def test_rewrites_never_touch_literals(self):
        rows, _ = self.run_sql("select 'date ''x''', 'set a=1; use b', '-- not a comment'", "presto")
        self.assertEqual([("date 'x'", "set a=1; use b", "-- not a comment")], rows)

    def test_presto_catalog_of_three_part_names_is_dropped(self):
        rows, _ = self.run_sql('select e.label, c.name, \'hive.demo.events\' from "hive"."demo"."events" e '
                               'join hive."default".customers c on c.id = e.event_id order by 1', "presto")
        self.assertEqual([("start", "Ada Lovelace", "hive.demo.events"), ("stop", "Brian O'Neil", "hive.demo.events")],
                         rows)

    def test_forms_sqlite_lacks_change_what_the_engine_changes(self):
        # (engine, statement, rows of the final result, ids left in customers)
        cases = [
            ("hive", "WITH q AS (SELECT 9 AS i) INSERT OVERWRITE TABLE customers (id) SELECT i FROM q", None, [9]),
            ("hive", "FROM customers c INSERT INTO TABLE customers (id) SELECT c.id + 10 WHERE c.id > 2 "
                     "INSERT INTO customers (id) SELECT 20 WHERE c.id = 1", None, [1, 2, 3, 13, 20]),
            ("hive", "FROM customers SELECT id WHERE id < 3 ORDER BY id", [(1,), (2,)], [1, 2, 3]),
            ("presto", "EXPLAIN ANALYZE INSERT INTO customers (id) VALUES (4)",
             [("Plan: INSERT INTO customers (id) VALUES (4)",)], [1, 2, 3, 4]),
            ("spark", "EXPLAIN EXTENDED DELETE FROM customers", [("Plan: DELETE FROM customers",)], [1, 2, 3]),
        ]
        for engine, sql, rows, ids in cases:
            connection = demo.open_database()
            statements, _ = sqlshim.translate(sql, engine)
            cursor = None
            for statement in statements:
                cursor = connection.execute(statement)
            self.assertEqual(rows, cursor.fetchall() if cursor.description else None, sql)
            self.assertEqual(ids, [r[0] for r in connection.execute("SELECT id FROM customers ORDER BY id")], sql)

    def test_presto_refuses_a_backquoted_name_and_the_others_take_it(self):
        with self.assertRaisesRegex(sqlshim.ShimError, "backquoted identifiers are not supported"):
            sqlshim.translate("select `id` from customers", "presto")
        self.assertEqual([("`id`",)], self.run_sql("select '`id`' from customers where id = 1 -- `x`", "presto")[0])
        for engine in ("hive", "spark", "sql"):
            self.assertEqual([(1,)], self.run_sql("select `id` from customers where id = 1", engine)[0])

    def test_unterminated_literal_is_an_error(self):
        # So are unbalanced parentheses, and nesting deeper than SQLite takes.
        for text in ("select 'open", "SELECT (1", "SELECT 1)", "SELECT " + "(" * 2000 + "1" + ")" * 2000):
            with self.assertRaises(sqlshim.ShimError, msg=text[:20]):
                sqlshim.translate(text, "hive")

    # (engine, statement as the driver writes it, rows, or None where the engine refuses it)
    ENGINE_FORMS = [
        # Set queries in parentheses, UNION DISTINCT, Presto's OFFSET before LIMIT, the quoted default schema.
        ("hive", "(SELECT `name` FROM `customers` WHERE id = 1 UNION DISTINCT SELECT `name` FROM `customers` "
                 "WHERE id <= 2) UNION ALL SELECT 'x' ORDER BY 1", [("Ada Lovelace",), ("Brian O'Neil",), ("x",)]),
        ("presto", '(SELECT "id" FROM "customers") EXCEPT (SELECT 2) ORDER BY 1 NULLS FIRST', [(1,), (3,)]),
        ("presto", "SELECT coalesce((SELECT max(id) FROM customers), 0)", [(3,)]),
        ("presto", 'SELECT "name" FROM "customers" ORDER BY "id" NULLS FIRST OFFSET 1 LIMIT 1', [("Brian O'Neil",)]),
        ("sql", "SELECT id FROM customers ORDER BY id OFFSET 2 ROWS", [(3,)]),
        ("hive", "SELECT count(*) FROM `default`.`orders` JOIN `demo`.`events` ON event_id = customer_id", [(3,)]),
        # Hive and Spark divide as doubles.
        ("hive", "SELECT 7 / 2, 1 / 0", [(3.5, None)]),
        ("presto", "SELECT 7 / 2, round(1234.5, -2), round(-2.5)", [(3, 1200, -3.0)]),
        # CAST with the engine's conversion, not SQLite's affinity.
        ("hive", "SELECT CAST(id AS STRING), CAST('12' AS STRING), CAST('2023-03-04 05:06:07' AS DATE), "
                 "CAST(DATE '2020-01-31' AS TIMESTAMP), CAST(2.7 AS INT), CAST('x' AS INT) FROM customers WHERE id = 1",
         [("1", "12", "2023-03-04", "2020-01-31 00:00:00", 2, None)]),
        ("presto", "SELECT CAST(2.5 AS integer), CAST(-2.5 AS bigint), CAST('abc' AS varchar(1)), CAST(1e7 AS varchar)",
         [(3, -3, "a", "1.0E7")]),
        ("presto", "SELECT CAST('x' AS integer)", None),
        # CHAR(n): blanks to n, and cut to n, on Presto and Hive; Spark reads it as STRING.
        ("presto", "SELECT CAST('abc' AS CHAR(5)), CAST('abcdef' AS char(2))", [("abc  ", "ab")]),
        ("hive", "SELECT CAST('abc' AS CHAR(5))", [("abc  ",)]),
        ("spark", "SELECT CAST('abc' AS CHAR(5))", [("abc",)]),
        # Calendar arithmetic: month ends, weeks, Spark's make_interval, Hive's qualifiers.
        ("hive", "SELECT TIMESTAMP '2020-01-31 10:20:30' + INTERVAL '1' MONTH, DATE '2020-03-31' - INTERVAL (1) MONTH, "
                 "(TIMESTAMP '2020-01-31 10:20:30' + INTERVAL (2 * 7) DAY)",
         [("2020-02-29 10:20:30", "2020-02-29", "2020-02-14 10:20:30")]),
        ("hive", "SELECT TIMESTAMP '2020-01-31 10:20:30' + INTERVAL '1 02' DAY TO HOUR", None),
        ("spark", "SELECT TIMESTAMP '2020-01-31 10:20:30' + INTERVAL '1 02' DAY TO HOUR", [("2020-02-01 12:20:30",)]),
        ("spark", "SELECT (TIMESTAMP '2024-01-31 10:20:30' + make_interval(0, 1, 1, 0, 0, 0, 1.5))",
         [("2024-03-07 10:20:31.5",)]),
        # An interval before the moment it is added to.
        ("hive", "SELECT (INTERVAL (2) DAY + TIMESTAMP '2020-01-31 10:20:30'), INTERVAL '1' MONTH + "
                 "(DATE '2020-01-31') + INTERVAL '1' DAY, (INTERVAL -'1' YEAR + CASE WHEN 1 = 1 THEN "
                 "DATE '2020-02-29' END)", [("2020-02-02 10:20:30", "2020-03-01 00:00:00", "2019-02-28")]),
        ("spark", "SELECT (make_interval(0, 1, 0, 0, 0, 0, 0) + TIMESTAMP '2024-01-31 10:20:30')",
         [("2024-02-29 10:20:30",)]),
        ("presto", "SELECT TIMESTAMP '2020-02-29 10:20:30' - INTERVAL '1-2' YEAR TO MONTH, "
                   "DATE '2020-01-31' + INTERVAL '1' DAY, TIME '23:30:00' + INTERVAL '45' MINUTE",
         [("2018-12-29 10:20:30", "2020-02-01", "00:15:00")]),
        ("presto", "SELECT DATE '2020-01-31' + INTERVAL '1' HOUR", None),
        ("presto", "SELECT date_add('hour', 5, DATE '2024-02-28')", None),
        ("presto", "SELECT date_diff('month', TIMESTAMP '2024-01-31 10:00:00', TIMESTAMP '2024-02-29 09:00:00'), "
                   "date_add('quarter', 1, DATE '2024-01-31'), date_trunc('week', TIMESTAMP '2024-02-29 13:14:15')",
         [(0, "2024-04-30", "2024-02-26 00:00:00")]),
        # Each engine's own functions, and the niladic ones.
        ("presto", "SELECT current_user, current_schema, EXTRACT(DOW FROM DATE '2024-02-29')",
         [("emulator", "default", 4)]),
        ("hive", "USE demo; SELECT current_user(), current_database(), nvl(NULL, 1), pmod(-7, 3)",
         [("emulator", "demo", 1, 2)]),
        ("presto", "SELECT nvl(NULL, 1)", None),
        ("presto", "SELECT position('b' IN 'abc'), position('' IN 'abc'), position(('a' || 'b') IN concat('x', 'ab'))",
         [(2, 1, 2)]),
        ("hive", "SELECT position('b' IN 'abc')", None),
        ("hive", "SELECT strpos('abc', 'b')", None),
        ("presto", "SELECT char(65)", None),
        ("spark", "SELECT char(65), ifnull(NULL, 2), instr('abc', 'c')", [("A", 2, 3)]),
        ("hive", "SELECT repeat('ab', 2), date_format(DATE '2024-02-29', 'EEEE MMMM D'), lower('ÉA')",
         [("abab", "Thursday February 60", "éa")]),
        ("presto", "SELECT array_join(repeat('ab', 2), '-'), date_format(DATE '2024-02-29', '%W %M %j'), upper('éa')",
         [("ab-ab", "Thursday February 060", "ÉA")]),
        ("hive", "SELECT rtrim(concat('ab', chr(9), ' '))", [("ab\t",)]),
        ("presto", "SELECT rtrim(concat('ab', chr(9), ' '))", [("ab",)]),
        # LIKE: case-sensitive; Hive's backslash escapes only _ and %, Spark's refuses other letters.
        ("hive", r"SELECT 'a\\b' LIKE 'a\\b', 'a_b' LIKE 'a\\_b', 'axb' LIKE 'a\\_b', 'ABC' LIKE 'abc'",
         [(1, 1, 0, 0)]),
        ("spark", r"SELECT 'a\\sb' LIKE 'a\\sb'", None),
        ("presto", r"SELECT 'a\b' LIKE 'a\b', 'a_b' LIKE 'a!_b' ESCAPE '!', 'a!b' LIKE 'a!!b' ESCAPE '!'", [(1, 1, 1)]),
        ("presto", "SELECT 'ab' LIKE 'a!b' ESCAPE '!'", None),
    ]

    def test_engine_forms_run_with_the_engine_s_meaning(self):
        for engine, sql, expected in self.ENGINE_FORMS:
            with self.subTest(engine=engine, sql=sql):
                if expected is None:
                    with self.assertRaises((sqlshim.ShimError, sqlite3.Error)):
                        self.run_sql(sql, engine)
                else:
                    self.assertEqual(expected, self.run_sql(sql, engine)[0])


class ResultTest(unittest.TestCase):
    def command(self, text, script=None, command_type="HiveCommand"):
        account = state.Account("emulator-self-test", {})
        command = state.Command(account, command_type, "query", text, None, None, script or {})
        results.execute(command)
        return command

    def test_columns_carry_service_types_and_values_their_text(self):
        command = self.command("select order_id, amount, active, ordered_at, note, 1.5 as x from orders "
                               "join customers on id = customer_id order by order_id")
        self.assertEqual([("order_id", "bigint"), ("amount", "decimal(12,2)"), ("active", "boolean"),
                          ("ordered_at", "timestamp"), ("note", "varchar(40)"), ("x", "double")], command.columns)
        text = results.inline_text(command)
        self.assertTrue(text.startswith("5000000001\x0112.34\x01true\x012023-03-04 05:06:07\x01first\x011.5\n"),
                        text)  # a value holds a tab: 0x01 delimits
        self.assertIn("tab\tinside", text)
        self.assertTrue(text.endswith("NULL\x011.5\n"))

    def test_a_column_has_its_table_column_s_type_and_any_other_the_type_of_its_values(self):
        # Names the tables use for columns of other types mean nothing for an
        # expression's column.
        command = self.command("select 'xy' as id, active as a, c.id, (select max(joined) from customers) as joined, "
                               "7 as active from (select * from customers) c where c.id = 1")
        self.assertEqual([("id", "string"), ("a", "boolean"), ("id", "int"), ("joined", "string"),
                          ("active", "int")], command.columns)
        self.assertEqual(["xy", "true", "1", "2022-11-02", "7"], results.cells(command)[0])

    def test_errors_and_schemas_per_engine(self):
        failed = self.command("select * from nowhere")
        self.assertIn("no such table", failed.error)
        qlog = json.loads(results.qlog_text(failed))
        self.assertEqual("ERROR", qlog["messages"][0]["message_type"])
        spark = json.loads(results.qlog_text(self.command("select 1 as one", command_type="SparkCommand")))
        self.assertEqual([{"ColumnName": "one", "ColumnType": "int"}], spark["ZORB-QUERY-SCHEMA"])

    def test_presto_catalog_listings_run_on_the_demo_catalog(self):
        catalogs = self.command("SHOW CATALOGS LIKE 'hi%'", command_type="PrestoCommand")
        self.assertEqual([("hive",)], catalogs.rows)
        columns = self.command("SELECT TABLE_NAME, COLUMN_NAME, TYPE_NAME FROM system.jdbc.columns WHERE "
                               "TABLE_SCHEM = 'default' AND COLUMN_NAME = 'amount'", command_type="PrestoCommand")
        self.assertEqual([("orders", "amount", "decimal(12,2)")], columns.rows)
        literal = self.command("select 'system.jdbc.tables' as t", command_type="PrestoCommand")
        self.assertEqual([("system.jdbc.tables",)], literal.rows)


class StoreRouteTest(unittest.TestCase):
    def test_a_relayed_body_longer_than_the_buffer_arrives_whole_and_a_short_one_fails(self):
        body = bytes(range(256)) * (stores._RELAY_BUFFER * 5 // 2 // 256 + 3)
        for source, length, whole in [(body + b"next", len(body), True), (body[:-1], len(body), False),
                                      (body, len(body) - 7, True), (b"", 1, False)]:
            sink = io.BytesIO()
            self.assertEqual(whole, stores._relay_body(io.BufferedReader(io.BytesIO(source)), sink, length))
            self.assertEqual(source[:length], sink.getvalue())

    def test_an_object_goes_again_only_when_its_bytes_changed_or_writes_were_forgotten(self):
        written = []
        with mock.patch.dict(stores._info, {"stores": True, "s3rver_port": 9}), \
                mock.patch.object(stores, "_s3_put", lambda _c, bucket, key, body: written.append((key, body))):
            stores.forget_written()
            for body in (b"a", b"a", b"b", b"b"):
                stores.s3_put_objects("self-test", [("f", body), ("empty", b"")])
            stores.forget_written()
            stores.s3_put_objects("self-test", [("f", b"b")])
        self.assertEqual([("", b""), ("f", b"a"), ("empty", b""), ("f", b"b"), ("f", b"b")], written)


if __name__ == "__main__":
    unittest.main()
