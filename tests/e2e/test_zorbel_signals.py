"""The host's signal dispositions stay the host's: a host that handles SIGPIPE
itself, or leaves it at SIG_DFL, finds it so after eight threads have each
connected, queried and disconnected many times, and at every moment between:
a watcher thread reads the disposition all through the run (libcurl, unless
told otherwise, ignores SIGPIPE around its calls and restores it after, which
two threads doing so at once leave ignored). The queries reach the service
over plain HTTP with their results in the S3 store over HTTPS, and the
service itself over HTTPS: the trust store is read on the way, once a process.

Through the C client (tests/e2e/client/process_share_cases.c) under the
manager E2E_CLIENT names ("PROGRAM WIDTH"), a client process per disposition."""

import os
import subprocess

import pytest

from emulator_client import STATE, Account
from test_zorbel_result_files import s3_account

CLIENT = os.environ["E2E_CLIENT"].split()
CLIENT_SECONDS = 300
THREADS = 8
ROUNDS = 10
QUERY = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) SELECT i, i * i FROM n"


@pytest.mark.parametrize("disposition", ["handler", "default"])
def test_sigpipe_keeps_the_hosts_disposition(disposition):
    account = Account(**s3_account())
    connections = "\n".join([
        account.connection_string("Presto", USE_S3="true"),
        account.connection_string("Hive", ENDPOINT="https://localhost:%d/" % STATE["https_port"]),
    ])
    run = subprocess.run(CLIENT + ["sigpipe-kept", connections, QUERY, disposition, str(THREADS), str(ROUNDS)],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=CLIENT_SECONDS)
    output = run.stdout.decode(errors="replace")
    assert run.returncode == 0 and output.endswith("sigpipe: %s kept\nOK\n" % disposition), output[-3000:]
