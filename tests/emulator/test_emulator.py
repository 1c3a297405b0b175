"""Checks of the emulator itself: the SQL shim, and a command's text and
results as the driver will see them. Run by CTest with Debian's python3."""

import io
import json
import os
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
        rows, _ = self.run_sql(r"""select 'it\'s', "q\"x", 'a\\b', 'tab\there'""", "hive")
        self.assertEqual([("it's", 'q"x', "a\\b", "tab\there")], rows)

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

    def test_unterminated_literal_is_an_error(self):
        with self.assertRaises(sqlshim.ShimError):
            sqlshim.translate("select 'open", "hive")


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
