"""The driver folds its names, keywords and number words the same in every
locale: an application that calls setlocale(LC_ALL, "") under a Turkish
locale (where i upper-cases to a dotted capital I and I lower-cases to a
dotless i) gets the answers it gets in the C locale.

Each case is one client process (tests/e2e/client/locale_cases.c) under a
locale (tr_TR.UTF-8, tr_TR.ISO-8859-9, and C beside them), with a driver's
file (KELVRAINI) of its own whose section is [Driver] with its keys in lower
case or [DRIVER] with its keys in capitals, and an odbc.ini of its own
(ODBCINI). In that one process:

- connection strings whose keys are in lower or mixed case, an `endpoint=`
  in lower case beside capitals, and none at all (the driver's file's
  DefaultEndpoint then serves): each reaches the endpoint it names, with its
  MAX_CHAR_SIZE;
- data sources whose keys in odbc.ini are in lower and mixed case, and keys
  of the connection string that override a data source's;
- DOUBLE and REAL cells Infinity, -Infinity, inf and NaN read as
  SQL_C_DOUBLE, SQL_C_FLOAT and SQL_C_CHAR, inline and from a result file in
  S3 (the driver's file names the store's endpoint and the CA that signs it);
- the texts Infinity, -Infinity, inf and NaN sent as parameters: numbers the
  driver refuses to send (22003), not text it cannot read (22018);
- and the driver's file's LogLevel and LogPath: its log is written.

Through the C client under the manager E2E_CLIENT names ("PROGRAM WIDTH")."""

import glob
import os
import subprocess
import tempfile

import pytest

from emulator_client import BASE, STATE, Account
from locales import locale_env
from test_zorbel_result_files import s3_account

PROGRAM, WIDTH = os.environ["E2E_CLIENT"].split()
LOCALES = ["tr_TR.UTF-8", "tr_TR.ISO-8859-9", "C"]
# The section header of the driver's file and how its keys are written.
SECTIONS = {"Driver": str.lower, "DRIVER": str.upper}
# The driver's file's DefaultEndpoint: the emulator by another name, so that
# a request tells which of the two endpoints it went to.
NAMED = "http://localhost:%d/" % STATE["http_port"]
HOST_OF = {BASE: "127.0.0.1:%d" % STATE["http_port"], NAMED: "localhost:%d" % STATE["http_port"]}
WORK = tempfile.TemporaryDirectory(prefix="zorbel-locale-folding-", dir=os.path.dirname(os.environ["KELVRAINI"]))

SQL_VARCHAR, SQL_DOUBLE = 12, 8
WORDS = ["Infinity", "-Infinity", "inf", "NaN", "1.5"]
# Each word's cell as the client prints it: a state and native code, or "-"
# and the value.
AS_DOUBLE = ["- inf", "- -inf", "- inf", "- nan", "- 1.5"]
AS_TEXT = ["- INFINITY", "- -INFINITY", "- INFINITY", "- NaN", "- 1.5"]
# A DOUBLE's infinity lies beyond SQL_C_FLOAT's range, as in every locale.
BEYOND_FLOAT = ["22003 30338"] * 3 + AS_DOUBLE[3:]


def driver_file(folder, section, fold):
    """The environment's driver file under the header [section], every key
    written as fold gives it, with the default endpoint and a log of its own."""
    with open(os.environ["KELVRAINI"]) as source:
        pairs = [line.split("=", 1) for line in source.read().splitlines() if "=" in line]
    pairs += [["DefaultEndpoint", NAMED], ["LogLevel", "info"], ["LogPath", folder]]
    path = os.path.join(folder, "zorbel.odbc.ini")
    with open(path, "w") as out:
        out.write("[%s]\n" % section + "".join("%s=%s\n" % (fold(key), value) for key, value in pairs))
    return path


def string(head="DRIVER={ZorbelODBC}", **settings):
    return ";".join([head] + ["%s=%s" % item for item in settings.items()])


class Run:
    """The steps of one client process, what each must print, and the
    endpoint each account's requests must reach."""

    def __init__(self):
        self.arguments = []
        self.expected = []
        self.endpoints = []
        self.sources = []

    def connect(self, account, endpoint, connection, size):
        self.arguments += ["connect", connection, "SELECT 'abc' AS s"]
        self.expected += ["connect: OK", "column: %d %d" % (SQL_VARCHAR, size), "value: abc"]
        self.endpoints.append((account, endpoint))

    def source(self, name, settings):
        self.sources.append("[%s]\nDriver = ZorbelODBC\n" % name + "".join("%s = %s\n" % s for s in settings.items()))

    def cells(self, connection, ctype, *columns):
        """Each column's cells, row by row, as the client prints them."""
        self.arguments += ["cells", connection, "SELECT d FROM t", ctype]
        self.expected += ["cell: " + cell for row in zip(*columns) for cell in row]

    def param(self, connection, text, state):
        self.arguments += ["param", connection, "SELECT ? AS v", text]
        self.expected.append("param: " + state)


def steps(folder):
    run = Run()
    keys = Account()
    run.connect(keys, BASE, string(dsi="Presto", apitoken=keys.token, endpoint=BASE, cluster_label="default",
                                   use_s3="false", max_char_size=77), 77)
    mixed = Account()
    run.connect(mixed, BASE, string(Dsi="Presto", ApiToken=mixed.token, Endpoint=BASE, Cluster_Label="default",
                                    Use_S3="false", Max_Char_Size=78), 78)
    # One key in lower case among capitals: the token goes where it says.
    lower = Account()
    run.connect(lower, BASE, string(DSI="Presto", APITOKEN=lower.token, endpoint=BASE, CLUSTER_LABEL="default",
                                    USE_S3="false"), 100000)
    # No endpoint: the driver's file's DefaultEndpoint.
    default = Account()
    run.connect(default, NAMED, string(DSI="Presto", APITOKEN=default.token, CLUSTER_LABEL="default",
                                       USE_S3="false"), 100000)
    source = Account()
    run.source("folding", {"dsi": "Presto", "ApiToken": source.token, "endpoint": BASE, "cluster_label": "default",
                           "Use_S3": "false", "max_char_size": 79})
    run.connect(source, BASE, "DSN=folding", 79)
    # The connection string's keys override the data source's.
    override = Account()
    run.source("override", {"DSI": "Presto", "APITOKEN": override.token, "ENDPOINT": NAMED,
                            "CLUSTER_LABEL": "default", "USE_S3": "false", "MAX_CHAR_SIZE": 80})
    run.connect(override, BASE, string("DSN=override", endpoint=BASE, max_char_size=81), 81)

    cells = Account()
    cells.scenario(".", {"columns": [["d", "double"], ["r", "float"]], "rows": [[w, w] for w in WORDS]})
    inline = cells.connection_string("Hive")
    run.cells(inline, "double", AS_DOUBLE, AS_DOUBLE)
    run.cells(inline, "float", BEYOND_FLOAT, AS_DOUBLE)
    run.cells(inline, "char", AS_TEXT, AS_TEXT)
    stored = Account(**s3_account())
    stored.scenario(".", {"columns": [["d", "double"]], "file_text": "".join(w + "\n" for w in WORDS)})
    run.cells(stored.connection_string("Hive", USE_S3="true"), "double", AS_DOUBLE)

    params = Account().connection_string("Presto")
    for word in WORDS[:4]:
        # The one thing wrong with the value is that it is not finite.
        run.param(params, word, "22003 1107")
    run.param(params, "1.5", "- 0")

    odbc_ini = os.path.join(folder, "odbc.ini")
    with open(odbc_ini, "w") as out:
        out.write("\n".join(run.sources))
    return run, odbc_ini


@pytest.mark.parametrize("section", sorted(SECTIONS))
@pytest.mark.parametrize("locale", LOCALES)
def test_names_keywords_and_number_words_fold_alike_in_every_locale(locale, section):
    folder = os.path.join(WORK.name, "%s-%s" % (locale, section))
    os.makedirs(folder)
    run, odbc_ini = steps(folder)
    environment = locale_env(locale, KELVRAINI=driver_file(folder, section, SECTIONS[section]), ODBCINI=odbc_ini)
    done = subprocess.run([PROGRAM, WIDTH, "locale"] + run.arguments, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, env=environment, timeout=120)
    output = done.stdout.decode("latin-1")
    lines = output.splitlines()
    assert done.returncode == 0 and lines[-1] == "OK", output
    assert lines[0].split()[1] == locale, output
    assert lines[1:-1] == run.expected, output
    for account, endpoint in run.endpoints:
        hosts = {request["headers"].get("Host") for request in account.requests()}
        assert hosts == {HOST_OF[endpoint]}, (endpoint, hosts)
    logs = glob.glob(os.path.join(folder, "zorbel_driver*.log"))
    assert logs and " INFO " in open(logs[0], errors="replace").read(), (logs, output)
