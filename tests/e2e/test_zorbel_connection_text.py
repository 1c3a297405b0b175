"""Connection strings and text are taken as written, end to end through the
driver manager.

Two recording servers on loopback: the service emulator, which every string
here names as ENDPOINT, and a trap that the driver's file names as the default
endpoint (where a string that lost its ENDPOINT would send the API token). A
string whose attributes cannot all be read as written (an attribute without
'=', text after a closing brace, an unclosed brace, a NUL, bytes that are not
UTF-8, a lone surrogate) is refused with HY000 naming the attribute, and no
request goes to either server; the driver's log at its highest level and the
trace channel never hold a token or a password. SQL text, the catalog
functions' names, text attribute and descriptor values and cursor names with a
NUL or with text that is not text are refused too, never cut; statement
attributes set on a connection reach its new statements in both forms.
SQL_DRIVER_COMPLETE without a window
names the missing keys. Every ANSI output that carries non-ASCII text reports
its length in bytes, whatever the buffer.

Through the C client under the manager E2E_CLIENT names ("PROGRAM WIDTH"):
unixODBC's build calls the ANSI and the wide functions; iODBC sends every text
call through the wide ones, so there the wide forms run."""

import glob
import http.server
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading

import pytest

WORK = tempfile.mkdtemp(prefix="zorbel-connection-text-", dir=os.environ.get("HOME"))
LOGS = os.path.join(WORK, "logs")
os.mkdir(LOGS)

from emulator_client import BASE, Account  # noqa: E402


class Trap(http.server.BaseHTTPRequestHandler):
    """The default endpoint: records every request and answers none of them."""

    seen = []

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        Trap.seen.append({"path": self.path, "headers": dict(self.headers.items())})
        body = json.dumps({"error": {"error_code": 404, "error_message": "not the service"}}).encode()
        self.send_response(404)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    do_POST = do_PUT = do_GET


TRAP = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Trap)
threading.Thread(target=TRAP.serve_forever, daemon=True).start()
TRAP_URL = "http://127.0.0.1:%d/" % TRAP.server_address[1]


def _driver_file():
    with open(os.environ["KELVRAINI"]) as source:
        lines = [line for line in source.read().splitlines()
                 if not line.startswith(("LogLevel=", "LogPath=", "DefaultEndpoint="))]
    path = os.path.join(WORK, "zorbel.odbc.ini")
    with open(path, "w") as out:
        out.write("\n".join(lines + ["LogLevel=6", "LogPath=%s/" % LOGS, "DefaultEndpoint=" + TRAP_URL, ""]))
    return path


# Read when the driver loads, in each client process.
os.environ["KELVRAINI"] = _driver_file()
os.environ["TR4CE"] = "255:%s" % os.path.join(LOGS, "trace.txt")

PROGRAM, WIDTH = os.environ["E2E_CLIENT"].split()
UNIXODBC = WIDTH == "2"  # iODBC hands every ANSI call on as a wide one
PASSWORD = "Planted-Proxy-Password-77"
TOKENS = []


def account():
    made = Account()
    TOKENS.append(made.token)
    return made


def run(*arguments):
    done = subprocess.run([PROGRAM, WIDTH] + list(arguments), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=120)
    return done.stdout.decode("utf-8", "replace")


def call(form, text, completion="noprompt", extra=""):
    """The result code and the diagnostic lines of one call."""
    out = run("text-call", form, completion, text, extra)
    assert out.rstrip().endswith("OK"), out
    result = int(out.split("result: ")[1].split()[0])
    return result, [line for line in out.splitlines() if line.startswith("  diagnostic ")]


def filled(string, made):
    return string.replace("{token}", made.token).replace("{endpoint}", BASE)


def trapped(token):
    return [seen for seen in Trap.seen if token in json.dumps(seen)]


HEAD = "DRIVER={ZorbelODBC};DSI=Presto;CLUSTER_LABEL=default;USE_S3=false"

# (string, words the message holds). "{token}" and "{endpoint}" stand for the
# account's; escapes as the client reads them.
REFUSED = {
    "attribute without '='": (HEAD + ";APITOKEN={token};NOVALUE;ENDPOINT={endpoint}", ['"NOVALUE"', '"="']),
    "text after a closing brace": (HEAD + ";APITOKEN={{token}}x;ENDPOINT={endpoint}", ['"APITOKEN"', "brace"]),
    "unclosed brace": ("DRIVER={ZorbelODBC};DSI=Presto;USE_S3=false;APITOKEN={token};"
                       "CLUSTER_LABEL={default;ENDPOINT={endpoint}", ['"CLUSTER_LABEL"', "never closed"]),
    "key before the token": (HEAD + ";ENDPOINT={endpoint};READONLY;APITOKEN={token}", ['"READONLY"']),
    "key before a password": (HEAD + ";APITOKEN={token};ENDPOINT={endpoint};PROXY_ENABLED=false;X;PROXY_PASSWORD="
                              + PASSWORD, ['"X"']),
    "NUL before the endpoint": (HEAD + ";APITOKEN={token};\\0;ENDPOINT={endpoint}", ["NUL"]),
    "NUL inside the token": (HEAD + ";ENDPOINT={endpoint};APITOKEN={token}\\0x", ['"APITOKEN"', "NUL"]),
}
REFUSED_ANSI = {
    "bytes that are not UTF-8": (HEAD + ";ENDPOINT={endpoint};APITOKEN={token}\\xff\\xfe", ['"APITOKEN"', "UTF-8"]),
    "a surrogate written in UTF-8": (HEAD + ";ENDPOINT={endpoint};APITOKEN={token}\\uD800", ['"APITOKEN"', "UTF-8"]),
}
REFUSED_WIDE = {
    "a lone surrogate": (HEAD + ";ENDPOINT={endpoint};APITOKEN={token}\\uD800", ['"APITOKEN"', "surrogate"]),
    "a lone low surrogate": (HEAD + ";ENDPOINT={endpoint};APITOKEN=\\uDC00{token}", ['"APITOKEN"', "surrogate"]),
}
CONNECT_FORMS = (["driver-connect", "browse-connect"] if UNIXODBC else []) + ["driver-connect-w", "browse-connect-w"]
# unixODBC's SQLBrowseConnect hands the driver a string of its own reading:
# text after a brace becomes an attribute of its own, the string ends at a
# NUL, wide text goes through its 8-bit conversion. Those cases run through
# SQLDriverConnect there, and through both functions under iODBC.
REWRITTEN_BY_UNIXODBC_BROWSE = {"text after a closing brace", "unclosed brace", "NUL before the endpoint",
                                "NUL inside the token", "a lone surrogate", "a lone low surrogate"}
CASES = [(name, form, string, words) for form in CONNECT_FORMS
         for name, (string, words) in list(REFUSED.items())
         + list((REFUSED_WIDE if form.endswith("-w") else REFUSED_ANSI).items())
         if not (UNIXODBC and form.startswith("browse") and name in REWRITTEN_BY_UNIXODBC_BROWSE)]


@pytest.mark.parametrize("name,form,string,words", CASES, ids=["%s, %s" % (c[1], c[0]) for c in CASES])
def test_a_string_not_read_as_written_is_refused_before_any_request(name, form, string, words):
    made = account()
    result, records = call(form, filled(string, made))
    assert result == -1 and records, records
    message = records[0]
    assert message.startswith("  diagnostic HY000"), records
    assert all(word in message for word in words), message
    assert made.token not in "\n".join(records) and PASSWORD not in "\n".join(records)
    assert made.requests() == [] and trapped(made.token) == []


def test_a_string_read_as_written_connects_to_its_endpoint_only():
    """The control: braces with '}}', ';' and '=' inside, a repeated key (the
    first wins), and the trap is the default endpoint indeed."""
    made = account()
    string = HEAD + ";APITOKEN={token};ENDPOINT={endpoint};PADDING={a;b}}=c};ENDPOINT=" + TRAP_URL
    for form in CONNECT_FORMS[::2]:
        result, records = call(form, filled(string, made))
        assert result == 0, records
    assert made.requests() and trapped(made.token) == []
    result, records = call(CONNECT_FORMS[-2], HEAD + ";APITOKEN=" + made.token)
    assert result == -1 and trapped(made.token), records


# A prompt with no window is the user's cancel (SQL_NO_DATA); unixODBC
# refuses it itself (HY092) before the driver.
COMPLETIONS = [("complete", -1), ("complete-required", -1), ("noprompt", -1), ("prompt", -1 if UNIXODBC else 100)]


@pytest.mark.parametrize("completion,expected", COMPLETIONS, ids=[c[0] for c in COMPLETIONS])
def test_completion_without_a_window_names_the_missing_keys(completion, expected):
    made = account()
    for form in CONNECT_FORMS[::2]:
        result, records = call(form, HEAD + ";ENDPOINT=" + BASE, completion)
        assert result == expected, (form, records)
        if completion == "prompt" and UNIXODBC:
            assert records and "HY092" in records[0], records
        elif expected == -1:
            assert records and "APITOKEN" in records[0] and "08001" in records[0], records
        else:
            assert records == [], records
    assert made.requests() == []


def test_a_password_with_a_nul_is_refused():
    result, records = call("connect-pwd" if UNIXODBC else "connect-pwd-w", "secret\\0tail", extra="zorbel")
    assert result == -1 and records and records[0].startswith("  diagnostic HY000"), records
    assert '"PWD"' in records[0] and "secret" not in records[0], records


SQL = {
    # (text, state)
    "a NUL": ("SELECT 1 AS one\\0; DROP TABLE customers", "42000"),
    "bytes that are not UTF-8": ("SELECT 'caf\\xe9' AS one", "22018"),
    "a lone surrogate": ("SELECT '\\uD800' AS one", "22018"),
}
SQL_CASES = [(name, form) for name in SQL for form in (["exec"] if UNIXODBC else []) + ["exec-w"]
             if not (name == "bytes that are not UTF-8" and form == "exec-w")]


@pytest.mark.parametrize("name,form", SQL_CASES, ids=["%s, %s" % c[::-1] for c in SQL_CASES])
def test_sql_text_is_taken_whole_or_refused(name, form):
    made = account()
    text, state = SQL[name]
    connection = HEAD + ";APITOKEN=%s;ENDPOINT=%s" % (made.token, BASE)
    result, records = call(form, text, extra=connection)
    assert result == -1 and records and records[0].startswith("  diagnostic " + state), records
    assert not [r for r in made.requests() if r["method"] == "POST"], "a statement was sent"


# Names and values on a connected statement, each given with its length that
# covers it all: (family, fault, text, state, words the message holds).
# "customers" and "hive" are what a cut would look up or keep.
OTHER_TEXT = [
    ("catalog", "a NUL", "customers\\0x", "HY000", ["NUL", "character 10"]),
    ("catalog", "bytes that are not UTF-8", "customers\\xe9", "22018", ["UTF-8", "character 10"]),
    ("catalog", "a lone surrogate", "customers\\uD800", "22018", ["character 10"]),
    ("current-catalog", "a NUL", "hive\\0x", "HY024", ["NUL", "character 5"]),
    ("current-catalog", "a lone surrogate", "hive\\uDC00", "22018", ["character 5"]),
    ("desc-name", "a NUL", "p\\0x", "HY024", ["NUL", "character 2"]),
    ("desc-name", "a lone surrogate", "p\\uD800", "22018", ["character 2"]),
    ("cursor-name", "a NUL", "cursor\\0x", "34000", ["NUL", "character 7"]),
]
# The argument each catalog function gets the name as.
CATALOG_ARGUMENTS = {"SQLTables": "TableName", "SQLColumns": "TableName", "SQLStatistics": "TableName",
                     "SQLPrimaryKeys": "TableName", "SQLForeignKeys": "PKTableName", "SQLProcedures": "ProcName",
                     "SQLProcedureColumns": "ProcName", "SQLSpecialColumns": "TableName",
                     "SQLTablePrivileges": "TableName", "SQLColumnPrivileges": "TableName"}
OTHER_CASES = [(family, form, fault, text, state, words) for family, fault, text, state, words in OTHER_TEXT
               for form in ([family] if UNIXODBC else []) + [family + "-w"]
               if not (fault == "a lone surrogate" and not form.endswith("-w"))
               and not (fault == "bytes that are not UTF-8" and form.endswith("-w"))]


@pytest.mark.parametrize("family,form,fault,text,state,words", OTHER_CASES,
                         ids=["%s, %s" % (c[1], c[2]) for c in OTHER_CASES])
def test_names_and_values_are_taken_whole_or_refused(family, form, fault, text, state, words):
    made = account()
    connection = HEAD + ";APITOKEN=%s;ENDPOINT=%s" % (made.token, BASE)
    out = run("text-call", form, "noprompt", text, connection)
    assert out.rstrip().endswith("OK"), out
    if family != "catalog":
        result = int(out.split("result: ")[1].split()[0])
        records = [line for line in out.splitlines() if line.startswith("  diagnostic ")]
        assert result == -1 and records and records[0].startswith("  diagnostic " + state), out
        assert all(word in records[0] for word in words), records
        return
    calls = re.findall(r"^(SQL\w+) result: (-?\d+)\n((?:  diagnostic .*\n)*)", out, re.M)
    assert [call[0] for call in calls] == list(CATALOG_ARGUMENTS), out
    for function, result, records in calls:
        assert result == "-1" and records.startswith("  diagnostic " + state), (function, out)
        first = records.splitlines()[0]
        assert all(word in first for word in words + ['"%s"' % CATALOG_ARGUMENTS[function]]), (function, first)


def test_nuls_that_end_a_text_are_its_terminator():
    """A length that counts the terminator, or the whole of a zero-padded
    buffer: the NULs that end a text hold nothing, and the text is taken
    without them (a NUL with text after it is refused, above)."""
    made = account()
    connection = HEAD + ";APITOKEN=%s;ENDPOINT=%s" % (made.token, BASE)
    for form in CONNECT_FORMS[::2]:
        result, records = call(form, connection + "\\0\\0")
        assert result == 0, (form, records)
    for form in (["exec"] if UNIXODBC else []) + ["exec-w"]:
        result, records = call(form, "SELECT 1 AS one\\0", extra=connection)
        assert result == 0, (form, records)
    for form in (["catalog"] if UNIXODBC else []) + ["catalog-w"]:
        out = run("text-call", form, "noprompt", "customers\\0\\0", connection)
        calls = re.findall(r"^(SQL\w+) result: (-?\d+)", out, re.M)
        assert len(calls) == len(CATALOG_ARGUMENTS) and all(r == "0" for _f, r in calls), out


def test_statement_attributes_set_on_the_connection_reach_its_new_statements():
    """SQLSetConnectAttr and SQLSetConnectOption (which unixODBC hands on as
    the driver's ANSI SQLSetConnectAttr) with statement attributes; a reset
    connection gives new statements the defaults again."""
    out = run("statement-attrs-on-connection", account().connection_string("Presto"))
    assert out.rstrip().endswith("OK"), out
    assert "set on the connection: query timeout 7, max rows 5" in out, out
    assert "after a reset: query timeout 0, max rows 0" in out, out


@pytest.mark.skipif(not UNIXODBC, reason="the ANSI outputs run under unixODBC")
def test_ansi_lengths_count_bytes_whatever_the_buffer():
    """A completed string of 256 bytes that holds 'é' (fewer characters), read
    into 50 bytes and into every other size, as in the case that was found."""
    made = account()
    pairs = {"DRIVER": "{ZorbelODBC}", "DSI": "Presto", "APITOKEN": made.token, "ENDPOINT": BASE,
             "CLUSTER_LABEL": "default", "USE_S3": "false"}
    # Each pair as "KEY=value;", whatever order the completed string has.
    fixed = sum(len(key) + len(value) + 2 for key, value in pairs.items()) + len("PADDING={};")
    pairs["PADDING"] = "{" + "p" * ((256 - fixed) % 2) + "\u00e9" * ((256 - fixed) // 2) + "}"
    connection = ";".join("%s=%s" % item for item in pairs.items())
    out = run("text-lengths", connection, "SELECT * FROM tabl\u00e9_absente")
    assert out.rstrip().endswith("OK"), out
    assert "SQLDriverConnect: 256 bytes" in out, out
    names = ["SQLGetInfo", "SQLGetConnectAttr", "SQLNativeSql", "SQLDescribeCol", "SQLColAttribute",
             "SQLGetCursorName", "SQLGetDiagRec", "SQLGetDiagField", "SQLBrowseConnect", "SQLGetDescField"]
    assert all(name + "(" in out or name + ":" in out for name in names), out


def test_no_secret_reaches_a_file_the_driver_wrote():
    log = open(os.path.join(LOGS, "zorbel_driver.log"), "rb").read()
    assert b" TRACE " in log and os.path.getsize(os.path.join(LOGS, "trace.txt")) > 0
    for path in glob.glob(os.path.join(LOGS, "*")):
        data = open(path, "rb").read()
        for secret in TOKENS + [PASSWORD]:
            assert secret.encode() not in data, "%s holds %s" % (path, secret)
    shutil.rmtree(WORK)  # kept when a case failed, to be read
