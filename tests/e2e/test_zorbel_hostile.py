"""Hostile connection strings end to end, against the service emulator: values
that would start header lines of their own, strings longer than a 16-bit count,
credentials in URLs, numbers out of range. Each is refused with its SQLSTATE and
a message that names the key, or connects with every value whole. Either way no
request goes anywhere the string did not name (the emulator's request log), and
no planted secret appears in a message or in any file the driver wrote: its log
at the highest level and the trace channel, both switched on here before the
driver loads.

The settings go through pyodbc (SQLDriverConnectW under unixODBC). The lengths
go through the C client, SQLDriverConnect and SQLDriverConnectW with SQL_NTS,
under each manager that E2E_CLIENTS names ("PROGRAM WIDTH" pairs separated by
';'); with E2E_CLIENTS only, run the cases "length or secret"."""

import glob
import os
import shutil
import subprocess
import tempfile

import pytest

# The driver reads its configuration file and the trace channel's setting when
# it loads: both are set before the first connection. The default endpoint is a
# trap, a path of the emulator that no connection string names.
WORK = tempfile.mkdtemp(prefix="zorbel-hostile-", dir=os.environ.get("HOME"))
LOGS = os.path.join(WORK, "logs")
os.mkdir(LOGS)

from emulator_client import BASE, STATE, Account, control  # noqa: E402
import pyodbc  # noqa: E402

TRAP = "/unexpected-host/"
SECRETS = {"endpoint": "Planted-Endpoint-Secret-1", "proxy_url": "Planted-Proxy-Url-Secret-2",
           "proxy_password": "Planted-Proxy-Password-3", "store": "Planted-Store-Secret-4"}
# Every API token used, added as the accounts are made.
TOKENS = []


def _driver_file():
    lines = [line for line in open(os.environ["KELVRAINI"]).read().splitlines()
             if not line.startswith(("S3Endpoint=", "AzureBlobEndpoint=", "LogLevel=", "LogPath=", "DefaultEndpoint="))]
    https = "https://store:%s@127.0.0.1:%d" % (SECRETS["store"], STATE["https_port"])
    lines += ["LogLevel=6", "LogPath=%s/" % LOGS, "DefaultEndpoint=%s" % BASE.rstrip("/") + TRAP,
              "S3Endpoint=%s/__s3/" % https, "AzureBlobEndpoint=%s/devstoreaccount1" % https]
    path = os.path.join(WORK, "zorbel.odbc.ini")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")
    return path


os.environ["KELVRAINI"] = _driver_file()
os.environ["TR4CE"] = "255:%s" % os.path.join(LOGS, "trace.txt")

HOST = BASE.split("//")[1].rstrip("/")


def account():
    made = Account()
    TOKENS.append(made.token)
    return made


def assert_nothing_went_astray(made):
    for request in made.requests():
        assert request["path"].startswith("/api/"), request["path"]
        assert request["headers"].get("Host") == HOST
        assert "X-Injected" not in request["headers"]


def proxy(**settings):
    return dict({"PROXY_ENABLED": "true", "PROXY_HOST": "127.0.0.1", "PROXY_PORT": str(STATE["proxy_port"])},
                **settings)


INJECTED = "\r\nX-Injected: yes"

# (settings, key the message names, message text). "{token}" is the account's token.
REFUSED = {
    "token with a line break": ({"APITOKEN": "{token}" + INJECTED}, "APITOKEN", "control character"),
    "token with a bare line feed": ({"APITOKEN": "{token}\nX-Injected: yes"}, "APITOKEN", "control character"),
    "token with a tab": ({"APITOKEN": "{token}\t"}, "APITOKEN", "control character"),
    "endpoint with a line break": ({"ENDPOINT": BASE + INJECTED}, "ENDPOINT", "control character"),
    "region with a line break": ({"BUCKET_REGION": "us-east-1" + INJECTED}, "BUCKET_REGION", "control character"),
    "proxy host with a line break": (proxy(PROXY_HOST="127.0.0.1" + INJECTED), "PROXY_HOST", "control character"),
    "proxy user with a line break": (proxy(PROXY_USERNAME="someone" + INJECTED), "PROXY_USERNAME",
                                     "control character"),
    "proxy password with a delete": (proxy(PROXY_USERNAME="someone", PROXY_PASSWORD=SECRETS["proxy_password"] + "\x7f"),
                                     "PROXY_PASSWORD", "control character"),
    "column size 2^31": ({"MAX_CHAR_SIZE": "2147483648"}, "MAX_CHAR_SIZE", "from 1 to 2147483647"),
    "column size 2^32-1": ({"MAX_CHAR_SIZE": "4294967295"}, "MAX_CHAR_SIZE", "from 1 to 2147483647"),
    "column size of 23 digits": ({"MAX_CHAR_SIZE": "99999999999999999999999"}, "MAX_CHAR_SIZE",
                                 "from 1 to 2147483647"),
    "column size in letters": ({"MAX_CHAR_SIZE": "abc"}, "MAX_CHAR_SIZE", "from 1 to 2147483647"),
    "column size zero": ({"MAX_CHAR_SIZE": "0"}, "MAX_CHAR_SIZE", "from 1 to 2147483647"),
}


@pytest.mark.parametrize("case", list(REFUSED))
def test_refused_before_any_request(case):
    settings, key, words = REFUSED[case]
    made = account()
    settings = {k: v.replace("{token}", made.token) for k, v in settings.items()}
    with pytest.raises(pyodbc.Error) as caught:
        made.connect(**settings)
    state, message = caught.value.args[0], str(caught.value)
    assert state == "HY000", message
    assert key in message and words in message, message
    for secret in list(SECRETS.values()) + [made.token]:
        assert secret not in message
    assert made.requests() == []


# Requests that fail where the HTTP client quotes a URL or a proxy it cannot use.
FAILING = {
    "proxy URL that is not one": proxy(PROXY_HOST="http://puser:%s@bad host" % SECRETS["proxy_url"]),
    "proxy without a scheme that is not one": proxy(PROXY_HOST="puser:%s@bad host" % SECRETS["proxy_url"]),
    "endpoint with credentials on a closed port": {"ENDPOINT": "http://someone:%s@127.0.0.1:1/" % SECRETS["endpoint"]},
}


@pytest.mark.parametrize("case", list(FAILING))
def test_failure_messages_hide_credentials(case):
    made = account()
    with pytest.raises(pyodbc.Error) as caught:
        made.connect(**FAILING[case])
    for secret in list(SECRETS.values()) + [made.token]:
        assert secret not in str(caught.value)


# Settings that connect: URLs with credentials, and the largest column size.
ACCEPTED = {
    "endpoint with credentials": {"ENDPOINT": BASE.replace("//", "//someone:%s@" % SECRETS["endpoint"])},
    "proxy URL with credentials": proxy(PROXY_HOST="http://puser:%s@127.0.0.1" % SECRETS["proxy_url"]),
    "proxy credentials": proxy(PROXY_USERNAME="puser", PROXY_PASSWORD=SECRETS["proxy_password"]),
    "largest column size": {"MAX_CHAR_SIZE": "2147483647"},
}


@pytest.mark.parametrize("case", list(ACCEPTED))
def test_accepted_and_kept_at_home(case):
    made = account()
    cursor = made.connect(**ACCEPTED[case]).cursor()
    cursor.execute("SELECT name FROM customers WHERE id = 1")
    assert cursor.fetchone()[0]
    size = cursor.description[0][3]
    assert size == (2147483647 if "MAX_CHAR_SIZE" in ACCEPTED[case] else 100000)
    assert_nothing_went_astray(made)
    if "PROXY_ENABLED" in ACCEPTED[case]:
        seen = control("proxy/requests?token=%s" % made.token, method="GET")
        assert seen and all(entry["user"] == "puser" and entry["target"].startswith(BASE) for entry in seen)


def test_a_redirect_to_another_host_is_not_followed():
    """A service or a store that sends the driver to another host (here the
    emulator's HTTPS port, whose requests the account's log would show) gets
    an error, and neither the API token nor a store's signature goes there."""
    from test_zorbel_result_files import QUERY, s3_account
    made = Account(**s3_account())
    TOKENS.append(made.token)
    made.scenario("RECURSIVE", {"files": 2})
    elsewhere = "https://localhost:%d" % STATE["https_port"]
    made.fault(path="/hive/", action="status", status=307, headers={"Location": elsewhere + "/api/v1.2/hive"})
    made.fault(path=r"^/__s3/.*/000001_0$", method="GET", action="reply", status=307, times=None,
               body="<Error><Code>TemporaryRedirect</Code></Error>", headers={"Location": elsewhere + "/__s3/x"})
    connection = made.connect(USE_S3="true")
    with pytest.raises(pyodbc.Error) as caught:
        connection.cursor().tables(schema="default")
    assert caught.value.args[0] == "08001" and "307" in str(caught.value) and "redirect" in str(caught.value)
    with pytest.raises(pyodbc.Error) as caught:
        connection.cursor().execute(QUERY).fetchall()
    assert "307" in str(caught.value)
    assert all(request["headers"].get("Host") == HOST for request in made.requests() if request["path"].startswith("/api/"))
    assert not [request for request in made.requests() if request["path"] == "/__s3/x"]


def test_a_store_that_ignores_ranges_is_read_no_further_than_a_range():
    """A store (or a proxy before it) that answers each range of a large
    result file with the whole object: the driver reads no further than the
    range's length, so the object never lands in memory whole, and says why
    the fetch failed."""
    from test_zorbel_result_files import QUERY, s3_account
    made = Account(**s3_account())
    TOKENS.append(made.token)
    made.scenario("RECURSIVE", {"files": 2, "dir_marker": True})
    whole = 64 << 20
    made.fault(path=r"^/__s3/.*/000001_0$", method="GET", action="oversize", bytes=whole, times=None)
    with pytest.raises(pyodbc.Error) as caught:
        made.connect(USE_S3="true").cursor().execute(QUERY).fetchall()
    assert "the store ignored the range" in str(caught.value), str(caught.value)
    sent = made.faults()[0]["sent"]
    assert sent and all(count < whole for count in sent), sent


def test_plain_http_to_another_host_is_logged_once():
    """0.0.0.0 is not a loopback address, though Linux delivers it to this machine."""
    log = os.path.join(LOGS, "zorbel_driver.log")
    before = os.path.getsize(log) if os.path.exists(log) else 0
    made = account()
    made.connect(ENDPOINT=BASE).close()
    made.connect(ENDPOINT=BASE.replace("127.0.0.1", "0.0.0.0")).close()
    with open(log, "rb") as text:
        text.seek(before)
        warnings = [line for line in text.read().decode().splitlines() if "unencrypted" in line]
    assert len(warnings) == 1 and "0.0.0.0" in warnings[0] and "WARN" in warnings[0], warnings


LENGTHS = [32767, 32768, 65535, 65536, 65536 + 200, 1 << 20]


def clients():
    return [entry.split() for entry in os.environ.get("E2E_CLIENTS", "").split(";") if entry.strip()]


@pytest.mark.parametrize("client", clients(), ids=lambda client: os.path.basename(client[0]))
def test_connection_string_lengths_arrive_whole(client):
    # ENDPOINT stands after the padding: a string cut at a 16-bit length (65,736
    # bytes keep 200) would lose it and connect to the default endpoint.
    made = account()
    connection = made.connection_string(ENDPOINT="<last>").replace("ENDPOINT=<last>;", "")
    connection += ";PADDING=@PAD@;ENDPOINT=" + BASE
    run = subprocess.run(client + ["long-connect", connection, ",".join(map(str, LENGTHS))],
                         capture_output=True, text=True, timeout=100)
    lines = run.stdout.splitlines()
    expected = ["%d %s: connected" % (length, form) for length in LENGTHS for form in ("ansi", "wide")]
    assert lines == expected + ["OK"], run.stdout[-2000:] + run.stderr[-2000:]
    assert_nothing_went_astray(made)
    assert len([r for r in made.requests() if r["path"] == "/api/v1.2/about"]) == len(expected)


def test_no_secret_reaches_a_file_the_driver_wrote():
    written = glob.glob(os.path.join(LOGS, "*"))
    log = open(os.path.join(LOGS, "zorbel_driver.log"), "rb").read()
    assert b" TRACE " in log and os.path.getsize(os.path.join(LOGS, "trace.txt")) > 0
    for path in written:
        data = open(path, "rb").read()
        for secret in list(SECRETS.values()) + TOKENS:
            assert secret.encode() not in data, "%s holds %s" % (path, secret)
    shutil.rmtree(WORK)  # kept when a case failed, to be read
