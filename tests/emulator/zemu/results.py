"""Runs a command's SQL on the account's SQLite copy and writes its result the
way the service does: columns with service type names, rows as text."""

import binascii
import json
import re
import sqlite3

from . import catalog, oracle, sqlshim, stores

ENGINES = {"HiveCommand": "hive", "PrestoCommand": "presto", "SparkCommand": "spark", "SqlCommand": "sql"}


def infer_type(values):
    for value in values:
        if value is None:
            continue
        if isinstance(value, bool):
            return "boolean"
        if isinstance(value, int):
            return "int" if -2**31 <= value < 2**31 else "bigint"
        if isinstance(value, float):
            return "double"
        if isinstance(value, (bytes, bytearray)):
            return "binary"
        return "string"
    return "string"


def declared_types(db, statement):
    """The declared type of each result column of the query that is a table's
    column (through views, subqueries and the first query of a union), as
    SQLite tells it for a view of the query; None for a column that an
    expression makes, and no types at all for a statement that no view can
    hold. One view made and dropped: the cost does not grow with the catalog."""
    try:
        db.execute("CREATE TEMP VIEW zemu_result_types AS " + statement)
    except (sqlite3.Error, ValueError):
        return []
    try:
        return [row[2].lower() or None for row in db.execute("PRAGMA temp.table_info(zemu_result_types)")]
    finally:
        db.execute("DROP VIEW temp.zemu_result_types")


def execute(command):
    """Fills the command's columns and rows, or its error."""
    script = command.script
    if "columns" in script:
        command.columns = [tuple(c) for c in script["columns"]]
        command.rows = [tuple(r) for r in script.get("rows", [])]
        return
    engine = ENGINES.get(command.command_type, "presto")
    account = command.account
    if engine in ("presto", "sql") and catalog.is_catalog_statement(command.text):
        with account.lock:
            try:
                names, rows = catalog.run(command.text, account.db)
            except (sqlite3.Error, sqlshim.ShimError) as error:
                command.error = "SemanticException: %s" % error
                return
        command.columns = [(name, "varchar") for name in names]
        command.rows = rows
        return
    try:
        statements, _schema = sqlshim.translate(command.text, engine)
    except sqlshim.ShimError as error:
        command.error = "ParseException: %s" % error
        return
    with account.lock:
        try:
            cursor = None
            for statement in statements:
                cursor = account.db.execute(statement)
            if cursor is None or cursor.description is None:
                return
            names = [d[0] for d in cursor.description]
            rows = cursor.fetchall()
        except (sqlite3.Error, ValueError, OverflowError) as error:
            command.error = "SemanticException: %s" % error
            return
        declared = declared_types(account.db, statement)
    # A table's column has the table's type, as the service reports it; any
    # other column the type of its values, whatever the tables call their
    # columns (SELECT 'xy' AS id is a string).
    declared += [None] * (len(names) - len(declared))
    command.columns = [(name, declared[k] or infer_type(r[k] for r in rows)) for k, name in enumerate(names)]
    command.rows = rows


def format_value(value, service_type):
    if value is None:
        return "NULL"
    kind = (service_type or "").lower()
    if kind == "boolean" and isinstance(value, int):
        return "true" if value else "false"
    match = sqlshim.DECIMAL_TYPE.match(kind)
    if match and isinstance(value, (int, float)):
        return "%.*f" % (int(match.group(2)), value)
    if isinstance(value, float):
        return repr(value)
    if isinstance(value, (bytes, bytearray)):
        # Binary cells travel as hexadecimal text, like every other value as
        # text: raw bytes could hold a line feed or the delimiter, and the
        # inline rows are a JSON string.
        return binascii.hexlify(bytes(value)).decode("ascii").upper()
    return str(value)


def cells(command):
    """The command's rows as the texts the service writes for them."""
    return [[format_value(v, command.columns[k][1] if k < len(command.columns) else None)
             for k, v in enumerate(row)] for row in command.rows]


def inline_text(command):
    """The rows, tab-delimited, or 0x01-delimited when a value holds a tab."""
    rows = cells(command)
    delimiter = "\x01" if any("\t" in cell for row in rows for cell in row) else "\t"
    text = "".join(delimiter.join(row) + "\n" for row in rows)
    trailer = command.script.get("trailer")
    if trailer is not None:
        text += "\r\n<font color=red>Results are limited by %s rows.</font>\n" % trailer
    return text


def storage_config(account):
    """The account's "storage_config", also when it comes as a canned reply."""
    canned = account.spec.get("replies", {}).get("api/v1.2/accounts/creds") or {}
    return account.spec.get("storage_config") or canned.get("storage_config") or {}


def _parse(pattern, location):
    match = re.match(pattern, location)
    if match is None:
        raise ValueError("a result location of another store: %s" % location)
    return match.groups()


def _write_s3(account, location, files, marker):
    bucket, prefix = _parse(r"^s3://([^/]+)/(.+)$", location)
    objects = [(prefix + ".dir/" + name, body) for name, body in files]
    if marker:
        objects.insert(0, (prefix + ".dir/", b""))
    stores.s3_put_objects(bucket, objects)


def _write_azure(account, location, files, marker):
    container, prefix = _parse(r"^wasb://([^@]+)@[^/]+/(.+)$", location)
    stores.azure_put_blobs(container, [(prefix + ".dir/" + name, body) for name, body in files])


def _write_bmc(account, location, files, marker):
    bucket, namespace, prefix = _parse(r"^oraclebmc://([^@]+)@([^/]+)/(.+)$", location)
    oracle.put_bmc_objects(namespace, bucket, {prefix + ".dir/" + name: body for name, body in files})


def _write_opc(account, location, files, marker):
    container, prefix = _parse(r"^swift://(.+)\.oracle/(.+)$", location)
    # The store account is the first part of the user name "/Storage-a/joe".
    store_account = storage_config(account).get("username", "").strip("/").split("/")[0]
    oracle.put_opc_objects(store_account, container, {prefix + ".dir/" + name: body for name, body in files})


WRITERS = {"aws": _write_s3, "azure": _write_azure, "oracle_bmc": _write_bmc, "oracle_opc": _write_opc}


def write_result_files(command, location):
    """Writes the command's rows into the account's store under the result
    directory, once: 0x01 between fields, a line feed after each row, split
    over script["files"] files (default 1), with a 0-byte directory marker (S3)
    when script["dir_marker"] is set. script["file_text"] (Latin-1 text) is
    written as the one result file instead, as it stands."""
    writer = WRITERS.get(command.account.provider)
    if getattr(command, "files_written", False) or writer is None:
        return
    command.files_written = True
    writer(command.account, location, result_files(command), command.script.get("dir_marker"))


def result_files(command):
    """The command's result files as write_result_files writes them: (name, bytes) pairs."""
    script = command.script
    if "file_text" in script:
        return [("000000_0", script["file_text"].encode("latin-1"))]
    lines = ["\x01".join(row) + "\n" for row in cells(command)]
    count = max(1, int(script.get("files", 1)))
    per_file = (len(lines) + count - 1) // count if lines else 0
    return [("%06d_0" % i, "".join(lines[i * per_file:(i + 1) * per_file]).encode("utf-8")) for i in range(count)]


def write_one_result_file(command, location, index, name, body):
    """One of the command's result files, the directory marker (S3) with the first."""
    writer = WRITERS.get(command.account.provider)
    if writer is not None:
        writer(command.account, location, [(name, body)], index == 0 and command.script.get("dir_marker"))


def qlog_text(command):
    script = command.script
    if "qlog" in script:
        return script["qlog"]
    columns = [{"ColumnName": name, "ColumnType": kind} for name, kind in command.columns]
    if command.command_type in ("SparkCommand", "SqlCommand"):
        schema = columns
    else:
        schema = {"query_schema": columns}
    qlog = {"ZORB-QUERY-SCHEMA": schema}
    if "messages" in script:
        qlog["messages"] = script["messages"]
    elif command.error is not None:
        qlog["messages"] = [{"message_type": "ERROR", "message": command.error}]
    return json.dumps(qlog)
