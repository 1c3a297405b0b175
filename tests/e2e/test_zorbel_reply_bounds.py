"""No reply takes the driver's memory: every reply that is not result data
(the account's, the cluster check, a submission's, a command's status and
query log, its error log, the catalog listings, the stores' listings) is
bounded by the driver setting MaxReplySize, a reply with inline result rows
by MaxInlineResultSize. The emulator answers each with a body far longer than
its bound, streamed at full speed (chunked, or with its length declared), or
with header lines without end; the call fails with an error that names the
setting and its bound, the driver reads hardly further than the bound (the
emulator counts what it sent before the connection closed), and the same
connection runs the next query whole.

The bounds are small in this test's driver file, so that each case is fast.
Through the C client under the manager E2E_CLIENT names ("PROGRAM WIDTH")."""

import collections
import os
import re
import subprocess

import pytest

from emulator_client import Account, control, driver_file
from test_zorbel_result_files import QUERY as FILES_QUERY
from test_zorbel_result_files import ROWS as FILES_ROWS
from test_zorbel_result_files import bmc_account, s3_account

BOUNDS = {"MaxReplySize": 65536, "MaxInlineResultSize": 131072}
# Far longer than either bound; what a client that stops at its bound lets
# the emulator send (the bound, a read's piece and the sockets' buffers)
# stays well below it.
FLOOD = 64 << 20
READ_AT_MOST = 16 << 20


os.environ["KELVRAINI"] = driver_file("zorbel-bounds-", BOUNDS)

Outcome = collections.namedtuple("Outcome", "state message rows")


def _outcome(output, prefix=""):
    found = re.search(r"^%soutcome: (\S+) ?(.*)$" % prefix, output, re.M)
    rows = re.search(r"^%srows: (\d+)$" % prefix, output, re.M)
    assert found and "FAILED" not in output, output
    return Outcome(found.group(1), found.group(2), int(rows.group(1)) if rows else None)


def run_client(connection, sql, how, next_sql=None):
    program, width = os.environ["E2E_CLIENT"].split()
    command = [program, width, "timed", connection, sql, how] + ([] if next_sql is None else ["0", next_sql])
    output = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=90).stdout.decode()
    return _outcome(output), (_outcome(output, "next-") if next_sql is not None else None)


def service(path, method=None, **fault):
    """A fault of the service's reply to the first request that matches."""
    def arrange(account):
        account.fault(path=path, method=method, times=1, **dict({"action": "oversize", "bytes": FLOOD}, **fault))
        return account.faults
    return arrange


def s3_listing(account):
    # The S3 route's listing of the result folder (the bucket and a query),
    # grown with blanks; its length is declared.
    account.scenario("RECURSIVE", {"files": 2, "dir_marker": True})
    account.fault(path=r"^/__s3/[^/?]+/\?", method="GET", action="oversize", bytes=FLOOD, times=1)
    return account.faults


def bmc_listing(account):
    # The Oracle store's listing (a JSON array), longer than the bound.
    account.scenario("RECURSIVE", {"files": 2})
    bucket, namespace = account.spec["storage_location"].split("/")[0].split("@")
    control("oracle/bmc/faults", {"namespace": namespace, "bucket": bucket, "name": "^$", "status": 200,
                                  "body": "[]" + " " * (2 * BOUNDS["MaxReplySize"])})
    return None


Case = collections.namedtuple("Case", "name spec settings arrange sql how setting")
INLINE = {"USE_S3": "false"}
STORE = {"USE_S3": "true"}
TABLE = [
    # While connecting.
    Case("about", None, INLINE, service("about$"), "SELECT 1", "connect", "MaxReplySize"),
    Case("about-declared", None, INLINE, service("about$", declare=True), "SELECT 1", "connect", "MaxReplySize"),
    Case("about-header-lines", None, INLINE, service("about$", action="endless_headers"), "SELECT 1", "connect",
         "MaxReplySize"),
    Case("account-credentials", "s3", STORE, service(r"/api/v1\.2/account$"), "SELECT 1", "connect",
         "MaxReplySize"),
    Case("cluster-check", None, INLINE, service("/clusters/"), "SELECT 1", "connect", "MaxReplySize"),
    # A call on a connection.
    Case("submission", None, INLINE, service(r"/commands\?", "POST"), "select 1 as one", "query", "MaxReplySize"),
    Case("status-and-query-log", "s3", STORE, service("status_with_results"), "select 1 as one", "query",
         "MaxReplySize"),
    Case("inline-result", None, INLINE, service("status_with_results"), "select 1 as one", "query",
         "MaxInlineResultSize"),
    Case("error-log", None, INLINE, service("error_logs"), "select * from nowhere", "query", "MaxReplySize"),
    Case("catalog-listing", None, INLINE, service("/hive"), "default", "tables", "MaxReplySize"),
    Case("s3-listing", "s3", STORE, s3_listing, FILES_QUERY, "query", "MaxReplySize"),
    Case("oracle-listing", "bmc", STORE, bmc_listing, FILES_QUERY, "query", "MaxReplySize"),
]
SPECS = {None: dict, "s3": s3_account, "bmc": bmc_account}


class BoundedAccount(Account):
    def __init__(self, **spec):
        self.spec = spec
        super().__init__(**spec)


@pytest.mark.parametrize("case", TABLE, ids=[c.name for c in TABLE])
def test_a_reply_past_its_bound_ends_the_call_and_names_the_bound(case):
    account = BoundedAccount(**SPECS[case.spec]())
    faults = case.arrange(account)
    connection = account.connection_string("Hive", **case.settings)
    files = case.spec is not None
    next_sql = FILES_QUERY if files else "SELECT name FROM customers ORDER BY id"
    if case.how == "connect":
        first, _ = run_client(connection, case.sql, "connect")
        # The fault played once: the next connect and its query run whole.
        then, _ = run_client(connection, next_sql, "query")
    else:
        first, then = run_client(connection, case.sql, case.how, next_sql)
    assert first.state == "HY000", first
    assert case.setting in first.message and str(BOUNDS[case.setting]) in first.message, first
    assert (then.state, then.rows) == ("OK", FILES_ROWS if files else 3), then
    if faults is not None:
        sent = [count for fault in faults() for count in fault.get("sent", [])]
        assert sent and all(count < READ_AT_MOST for count in sent), sent


# Result data is bounded by its own limits, not by MaxReplySize: inline rows
# longer than MaxReplySize within MaxInlineResultSize, and result files read
# in ranges longer than MaxReplySize (a driver file of its own sets the range).
LONG_ROWS = ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
             "SELECT i, '%s' || i FROM n ORDER BY i")


@pytest.mark.parametrize("results,rows,chunk", [("inline", 1500, None), ("files", 12000, 300000)])
def test_result_data_longer_than_the_reply_bound_is_read_whole(tmp_path, results, rows, chunk):
    sql = LONG_ROWS % (rows, "r" * 60)
    assert 60 * rows > BOUNDS["MaxReplySize"] and (chunk is None or chunk > BOUNDS["MaxReplySize"])
    account = Account(**(s3_account() if results == "files" else {}))
    env = dict(os.environ)
    if chunk is not None:
        ini = tmp_path / "kelvra.ini"
        with open(os.environ["KELVRAINI"]) as source:
            lines = [line for line in source.read().splitlines() if not line.startswith("DownloadChunkSize=")]
        ini.write_text("\n".join(lines + ["DownloadChunkSize=%d" % chunk, ""]))
        env["KELVRAINI"] = str(ini)
    program, client_width = os.environ["E2E_CLIENT"].split()
    output = subprocess.run([program, client_width, "timed",
                             account.connection_string("Hive", USE_S3="true" if chunk else "false"), sql, "query"],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=90, env=env).stdout.decode()
    assert _outcome(output) == Outcome("OK", "", rows), output
