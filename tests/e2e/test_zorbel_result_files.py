"""Results that the service writes as files into an object store, read end to
end through the driver manager: S3 (s3rver behind the emulator's
signature-checking route, and s3rver itself with nothing between), Azure Blob
storage (azurite) and both Oracle object stores (the emulator's HTTPS stores).
The driver's configuration file (odbcenv.sh) trusts the test CA, names the
store endpoints and reads files in ranges of 1,024 bytes, so each result file
takes many ranges.

Every row is compared with what the emulator ran for the command, cell by
cell; an injected store fault must be retried with no row lost or repeated.

Through pyodbc under unixODBC; with E2E_CLIENT="PROGRAM WIDTH" through that
build of the C client (tests/e2e/client, the iODBC one), which prints the rows."""

import decimal
import os
import re
import subprocess
import uuid

import pyodbc
import pytest

from emulator_client import STATE, Account, control

# About 50 bytes a row, over several files: each file spans about ten ranges. Names with a quote and a non-ASCII letter, a value with a tab, NULLs
# from the outer join, exact numbers.
ROWS = 600
QUERY = ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
         "SELECT n.i, c.name, c.email, o.amount, o.note FROM n JOIN customers c ON c.id = 1 + n.i %% 3 "
         "LEFT JOIN orders o ON o.order_id = 5000000001 + n.i %% 4 ORDER BY n.i" % ROWS)
NUMERIC = ("int", "bigint", "double", "float")


def unique(prefix):
    return prefix + uuid.uuid4().hex[:20]


def need_stores():
    if not STATE.get("stores"):
        if os.environ.get("KELVRA_TESTS_STRICT") == "1":
            pytest.fail("s3rver and azurite are not installed (KELVRA_TESTS_STRICT=1: a check that cannot run fails)")
        pytest.skip("s3rver and azurite are not installed (scripts/setup-deps.sh runs npm ci)")


def s3_account():
    need_stores()
    bucket = unique("e2e-")
    control("s3/objects", {"bucket": bucket, "objects": []})  # the bucket exists before the command
    key = unique("AKE2E")
    return {"provider": "aws", "storage_location": bucket + "/defloc/",
            "s3": {"fixed": {"id": key, "secret": "secret-" + key}}}


def azure_account():
    need_stores()
    return {"provider": "azure", "apps": [{"id": 7}, {"id": 42}],
            "storage_location": "%s@%s.blob.core.windows.net" % (unique("e2e"), STATE["azurite_account"]),
            "storage_config": {"account_name": STATE["azurite_account"], "access_key": STATE["azurite_key"]}}


def bmc_account():
    namespace, bucket = unique("ns"), unique("bkt")
    fingerprint = control("oracle/bmc/objects", {"namespace": namespace, "bucket": bucket, "objects": {},
                                                 "page_size": 2})["fingerprint"]
    return {"provider": "oracle_bmc", "storage_location": "%s@%s/r" % (bucket, namespace),
            "storage_config": {"tenant_id": "ocid1.tenancy.e2e", "user_id": "ocid1.user.e2e",
                               "key_finger_print": fingerprint,
                               "api_private_rsa_key": open(STATE["oracle_key_file"]).read()}}


def opc_account():
    store_account, container = unique("Storage-"), unique("c")
    control("oracle/opc/users", {"user": store_account + ":joe", "password": "pw-" + store_account})
    control("oracle/opc/objects", {"account": store_account, "container": container, "objects": {},
                                   "page_size": 2})
    return {"provider": "oracle_opc", "storage_location": container + ".oracle/r",
            "storage_config": {"username": "/%s/joe" % store_account, "password": "pw-" + store_account,
                               "rest_api_endpoint": "127.0.0.1:%d" % STATE["opc_port"]}}


# A fault of the S3 route, played on the GETs of the second result file; with
# times None on every one of them, so that the read fails.
def s3_fault(action, times):
    return {"path": r"^/__s3/.*\.dir/000001_0$", "method": "GET", "action": action, "times": times}


# Streaming lists the files while the command runs, under the account's
# default location: only the S3 client knows one; with the other stores the
# driver reads the files after the command.
STREAMING = {"STREAM_RESULTS": "true"}
CASES = [
    # (name, account, engine, connection settings, result files, store fault)
    ("s3-presto-streaming", s3_account, "Presto", STREAMING, 3, None),
    ("s3-hive", s3_account, "Hive", {}, 3, None),
    # The service over TLS too (its own host name beside the S3 route's).
    ("s3-hive-https-service", s3_account, "Hive", {"ENDPOINT": "https://localhost:%d/" % STATE["https_port"]}, 3,
     None),
    ("s3-slowdown-retried", s3_account, "Presto", {}, 3, s3_fault("slowdown", 2)),
    ("s3-reset-mid-body-retried", s3_account, "Hive", {}, 3, s3_fault("reset_mid_body", 1)),
    ("s3-truncated-body-retried", s3_account, "Presto", STREAMING, 3, s3_fault("truncate", 1)),
    ("s3-slowdown-every-time-fails", s3_account, "Presto", STREAMING, 3, s3_fault("slowdown", None)),
    ("azure-spark", azure_account, "Spark", {"APPID": "42"}, 2, None),
    ("azure-sqlcommand", azure_account, "SQLCommand", {}, 2, None),
    ("oracle-bmc", bmc_account, "Presto", STREAMING, 3, None),
    ("oracle-opc", opc_account, "Hive", {}, 3, None),
]


class FetchFailed(Exception):
    pass


def fetch(account, engine, settings):
    """The rows, each a list of values: None for NULL, numbers or their text;
    FetchFailed with the driver's diagnostics when the query or a fetch fails."""
    client = os.environ.get("E2E_CLIENT")
    if client is None:
        connection = account.connect(engine, USE_S3="true", **settings)
        try:
            cursor = connection.cursor()
            cursor.arraysize = 500
            cursor.execute(QUERY)
            return [list(row) for row in cursor.fetchall()]
        except pyodbc.Error as error:
            raise FetchFailed(str(error))
        finally:
            connection.close()
    program, width = client.split()
    run = subprocess.run([program, width, "rows", account.connection_string(engine, USE_S3="true", **settings),
                          QUERY], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300)
    output = run.stdout.decode("utf-8")
    if run.returncode != 0:
        raise FetchFailed(output)
    return [[None if cell == "\\N" else cell for cell in line[1:].split("\x1f")]
            for line in output.split("\n") if line.startswith("\x1e")]


def value(text_or_value, kind):
    """A cell in one form for both sides: None, Decimal for numbers, else text."""
    if text_or_value is None:
        return None
    if kind in NUMERIC or kind.startswith("decimal"):
        return decimal.Decimal(str(text_or_value))
    return text_or_value


def assert_rows_of_last_command(account, rows):
    """Each row as the emulator ran the account's last command, cell by cell."""
    command = account.commands()[-1]
    assert command["error"] is None
    kinds = [kind.lower() for _name, kind in command["columns"]]
    expected = [[value(None if cell == "NULL" else cell, kind) for cell, kind in zip(row, kinds)]
                for row in command["cells"]]
    got = [[value(cell, kind) for cell, kind in zip(row, kinds)] for row in rows]
    assert len(expected) == ROWS and all(len(row) == len(kinds) for row in rows)
    assert len(got) == len(expected)
    for number, (wanted, seen) in enumerate(zip(expected, got)):
        assert seen == wanted, "row %d" % number


@pytest.mark.parametrize("name,make_account,engine,settings,files,fault", CASES, ids=[c[0] for c in CASES])
def test_rows_from_result_files(name, make_account, engine, settings, files, fault):
    account = Account(**make_account())
    # The command runs for two polls: a streaming listing finds nothing before the end.
    account.scenario("RECURSIVE", {"files": files, "dir_marker": True, "polls": 2})
    if fault is not None:
        account.fault(**fault)
    if fault is not None and fault["times"] is None:
        # A store that keeps refusing: an error naming the store's code and
        # status, never a shorter result.
        with pytest.raises(FetchFailed) as caught:
            fetch(account, engine, settings)
        assert "SlowDown" in str(caught.value) and "503" in str(caught.value), str(caught.value)
        return
    rows = fetch(account, engine, settings)

    assert_rows_of_last_command(account, rows)
    if make_account is s3_account:
        # The S3 route logs the account's requests: each file in many ranges.
        reads = [r for r in account.requests() if r["method"] == "GET" and ".dir/0000" in r["path"]]
        assert len(reads) >= 5 * files
    if fault is not None:
        assert [f["times"] for f in account.faults()] == [0], "the fault was played every time"
    if make_account is s3_account and fault is None and settings.get("STREAM_RESULTS") != "true":
        # The connect's requests, the polls and every range went one after
        # another: each host (the service, the S3 route) over one connection.
        by_host = {}
        for request in account.requests():
            by_host.setdefault(request["headers"]["Host"], set()).add(request["connection"])
        assert len(by_host) == 2 and all(len(clients) == 1 for clients in by_host.values()), by_host


# A fetch in a process of its own, under a configuration file of its own (the
# driver reads its file once per process): pyodbc, or the C client with
# E2E_CLIENT. The rows as the C client prints them.
PRINT_ROWS = ("import pyodbc, sys\n"
              "cursor = pyodbc.connect(sys.argv[1], autocommit=True).cursor()\n"
              "cursor.arraysize = int(sys.argv[3])\n"
              "cursor.execute(sys.argv[2])\n"
              "for row in cursor.fetchall():\n"
              "    print('\\x1e' + '\\x1f'.join('\\\\N' if cell is None else str(cell) for cell in row))\n")


def ini_with(tmp_path, changed):
    """The tests' configuration file with the settings of `changed` replaced."""
    ini = tmp_path / "kelvra.ini"
    with open(os.environ["KELVRAINI"]) as source:
        lines = [line for line in source.read().splitlines() if line.split("=", 1)[0] not in changed]
    ini.write_text("\n".join(lines + ["%s=%s" % item for item in changed.items()] + [""]))
    return ini


def fetch_in_own_process(ini, connection, query, arraysize):
    client = os.environ.get("E2E_CLIENT")
    if client is not None:
        program, width = client.split()
        command = [program, width, "rows", connection, query]
    else:
        command = ["/usr/bin/python3", "-c", PRINT_ROWS, connection, query, str(arraysize)]
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=300,
                         env=dict(os.environ, KELVRAINI=str(ini)))
    output = run.stdout.decode("utf-8")
    if run.returncode != 0:
        raise FetchFailed(output[-2000:])
    return [[None if cell == "\\N" else cell for cell in line[1:].split("\x1f")]
            for line in output.split("\n") if line.startswith("\x1e")]


# A result read in ranges of 300,000 bytes, which the driver's own buffers cut
# again (its first pieces are smaller than the buffer and grow): every row once,
# in order, whatever piece or range a row straddles. The range size is a
# setting of the driver's file, so the fetch runs in a process of its own.
PIECES_ROWS = 12000
PIECES_QUERY = ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                "SELECT i, '%s' || i FROM n ORDER BY i" % (PIECES_ROWS, "p" * 60))


def test_s3_rows_in_pieces_of_growing_size(tmp_path):
    account = Account(**s3_account())
    ini = ini_with(tmp_path, {"DownloadChunkSize": "300000"})
    rows = fetch_in_own_process(ini, account.connection_string("Hive", USE_S3="true"), PIECES_QUERY, 700)
    assert rows == [[str(i), "p" * 60 + str(i)] for i in range(1, PIECES_ROWS + 1)]
    reads = [r for r in account.requests() if r["method"] == "GET" and ".dir/0000" in r["path"]]
    assert len(reads) >= 3, "ranges of 300,000 bytes of a file of about 800,000"


# The key id and secret of s3rver's own account.
S3RVER_KEY = "S3RVER"


# The driver's S3 client straight against s3rver, no route between them: the
# account hands out s3rver's own key id and the driver's file names s3rver as
# its S3 endpoint (plain HTTP). The listings (asked again while a streaming
# command runs) and the ranges of 1,024 bytes are s3rver's own replies.
@pytest.mark.parametrize("engine,settings", [("Presto", STREAMING), ("Hive", {})], ids=["streaming", "after"])
def test_s3_rows_straight_from_s3rver(tmp_path, engine, settings):
    spec = s3_account()
    spec["s3"] = {"fixed": {"id": S3RVER_KEY, "secret": S3RVER_KEY}}
    account = Account(**spec)
    account.scenario("RECURSIVE", {"files": 3, "dir_marker": True, "polls": 2})
    s3rver = "http://127.0.0.1:%d/%s/" % (STATE["s3rver_port"], spec["storage_location"].split("/")[0])
    logs = tmp_path / "logs"
    logs.mkdir()
    ini = ini_with(tmp_path, {"S3Endpoint": "http://127.0.0.1:%d/" % STATE["s3rver_port"], "LogLevel": "6",
                              "LogPath": "%s/" % logs})
    rows = fetch_in_own_process(ini, account.connection_string(engine, USE_S3="true", **settings), QUERY, 500)
    assert_rows_of_last_command(account, rows)
    # The driver's own log of its requests: the listing and every range went
    # to s3rver, answered as the driver expects.
    log = "".join(path.read_text(errors="replace") for path in logs.iterdir())
    listings = re.findall(r"GET %s: HTTP 200" % re.escape(s3rver), log)  # the log leaves the query out
    ranges = re.findall(r"GET %s\S*\.dir/0000\S*: HTTP 206" % re.escape(s3rver), log)
    assert listings and len(ranges) >= 5 * 3, log[-3000:]
    assert not [r for r in account.requests() if r["path"].startswith("/__s3")], "a request went through the route"
