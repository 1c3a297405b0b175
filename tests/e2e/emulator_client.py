"""The end-to-end tests' side of the service emulator: its control API and
accounts of their own. ZORBEL_EMULATOR_STATE names the emulator's state file."""

import json
import os
import tempfile
import urllib.request
import uuid

import pyodbc

STATE = json.load(open(os.environ["ZORBEL_EMULATOR_STATE"]))
BASE = "http://127.0.0.1:%d/" % STATE["http_port"]
OPENER = urllib.request.build_opener(urllib.request.ProxyHandler({}))


def driver_file(prefix, settings):
    """A copy of the environment's driver configuration file (KELVRAINI) with
    `settings` added, in a folder of its own beside that file in the build tree;
    the folder goes when the interpreter ends (and with the environment's,
    should the run be killed)."""
    with open(os.environ["KELVRAINI"]) as source:
        text = source.read()
    folder = tempfile.TemporaryDirectory(prefix=prefix, dir=os.path.dirname(os.environ["KELVRAINI"]))
    _FOLDERS.append(folder)
    path = os.path.join(folder.name, "kelvra.ini")
    with open(path, "w") as out:
        out.write(text.rstrip("\n") + "\n" + "".join("%s=%s\n" % item for item in settings.items()))
    return path


_FOLDERS = []


def control(path, value=None, method="POST"):
    data = None if value is None else json.dumps(value).encode()
    request = urllib.request.Request(BASE + "__control/" + path, data=data, method=method)
    return json.loads(OPENER.open(request, timeout=30).read() or b"null")


class Account:
    """An emulator account with its own token; `spec` adds its members
    (provider, storage settings, seed SQL, ...)."""

    def __init__(self, **spec):
        self.token = "e2e-" + uuid.uuid4().hex
        spec["token"] = self.token
        control("accounts", spec)

    def connection_string(self, engine="Hive", **settings):
        parts = {"DRIVER": "{ZorbelODBC}", "DSI": engine, "APITOKEN": self.token, "ENDPOINT": BASE,
                 "CLUSTER_LABEL": "default", "USE_S3": "false"}
        parts.update(settings)
        return ";".join("%s=%s" % item for item in parts.items())

    def connect(self, engine="Hive", **settings):
        return pyodbc.connect(self.connection_string(engine, **settings), autocommit=True)

    def scenario(self, match, script, times=None):
        control("accounts/%s/scenarios" % self.token, {"match": match, "script": script, "times": times})

    def fault(self, **spec):
        control("accounts/%s/faults" % self.token, spec)

    def faults(self):
        return control("accounts/%s/faults" % self.token, method="GET")

    def requests(self):
        return control("accounts/%s/requests" % self.token, method="GET")

    def commands(self):
        return control("accounts/%s/commands" % self.token, method="GET")
