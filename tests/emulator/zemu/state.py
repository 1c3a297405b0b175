"""Per-token state of the emulator: accounts with their own demo database,
scripted scenarios, faults, commands and request log. Every test uses its own
API token, so tests running at the same time never see each other's state."""

import itertools
import json
import re
import threading

from . import awkward_names, demo

_command_ids = itertools.count(1000)
_lock = threading.RLock()
_accounts = {}
_proxy_log = []


class Scenario:
    def __init__(self, spec):
        self.match = re.compile(spec.get("match", ""), re.DOTALL)
        self.times = spec.get("times")
        self.script = spec.get("script", {})


class Fault:
    def __init__(self, spec):
        self.path = re.compile(spec.get("path", ""))
        self.method = spec.get("method")
        self.times = spec.get("times", 1)
        self.spec = spec

    def matches(self, method, target):
        return (self.times is None or self.times != 0) and (self.method in (None, method)) \
            and self.path.search(target) is not None


class Command:
    def __init__(self, account, command_type, query_field, text, label, app_id, script):
        self.id = next(_command_ids)
        self.account = account
        self.command_type = command_type
        self.query_field = query_field
        self.text = text
        self.label = label
        self.app_id = app_id
        self.script = script
        self.polls = 0
        self.killed = False
        self.columns = []
        self.rows = []
        self.error = None
        self.path = script.get("path", "zorbel/results/%d" % self.id)
        # When the first read of one of its result files came, and when a
        # status first said it had ended (seconds since the epoch).
        self.first_read_at = None
        self.ended_at = None

    def describe(self):
        return {"id": self.id, "command_type": self.command_type, "query_field": self.query_field,
                "text": self.text, "label": self.label, "app_id": self.app_id, "polls": self.polls,
                "killed": self.killed, "error": self.error, "first_read_at": self.first_read_at,
                "ended_at": self.ended_at}


class Account:
    def __init__(self, token, spec):
        self.token = token
        self.spec = spec
        self.lock = threading.RLock()
        self.db = demo.open_database(*awkward_names.apply(spec))
        self.scenarios = []
        self.faults = []
        self.commands = {}
        self.requests = []

    # -- spec fields, with their defaults
    @property
    def provider(self):
        return self.spec.get("provider")

    @property
    def clusters(self):
        return self.spec.get("clusters", {"default": 1})

    def scenario_for(self, text):
        with self.lock:
            for scenario in self.scenarios:
                if scenario.times == 0 or not scenario.match.search(text):
                    continue
                if scenario.times is not None:
                    scenario.times -= 1
                return dict(scenario.script)
        return {}

    def take_fault(self, method, target):
        with self.lock:
            for fault in self.faults:
                if fault.matches(method, target):
                    if fault.times is not None and fault.times > 0:
                        fault.times -= 1
                    return fault.spec
        return None


def create_account(spec):
    token = spec["token"]
    account = Account(token, spec)
    with _lock:
        old = _accounts.get(token)
        _accounts[token] = account
    if old is not None:
        old.db.close()
    return account


def account(token):
    with _lock:
        return _accounts.get(token)


def add_command(account_, command):
    with account_.lock:
        account_.commands[command.id] = command


def log_proxy(entry):
    with _lock:
        _proxy_log.append(entry)


def proxy_log(token=None, user=None):
    with _lock:
        return [e for e in _proxy_log if (token is None or e.get("token") == token)
                and (user is None or e.get("user") == user)]


def find_s3_key(key_id):
    """(account, key) for a key id an account hands out, else None. Keys:
    {"id", "secret"[, "token"][, "expired"]} in the account's "s3" member under
    "fixed", "temporary" and "more"."""
    with _lock:
        for acc in _accounts.values():
            for key in s3_keys(acc):
                if key.get("id") == key_id:
                    return acc, key
    return None


def s3_keys(acc):
    spec = acc.spec.get("s3", {})
    keys = [spec[k] for k in ("fixed", "temporary") if spec.get(k)]
    return keys + list(spec.get("more", []))


def credentials_reply(acc, path):
    """The account's storage credentials as the service hands them out."""
    if path == "/api/v1.2/account":
        value = {"id": 1}
        fixed = acc.spec.get("s3", {}).get("fixed")
        if fixed:
            value.update({"storage_access_key": fixed["id"], "storage_secret_key": fixed["secret"]})
        if "storage_location" in acc.spec:
            value["storage_location"] = acc.spec["storage_location"]
        return value
    if path == "/api/v1.2/accounts/get_creds":
        temporary = acc.spec.get("s3", {}).get("temporary")
        if not temporary:
            return {}
        return {"storage_access_key": temporary["id"], "storage_secret_key": temporary["secret"],
                "session_token": temporary.get("token")}
    return {"storage_config": acc.spec.get("storage_config")}


def reset():
    with _lock:
        for acc in _accounts.values():
            acc.db.close()
        _accounts.clear()
        del _proxy_log[:]


def dumps(value):
    return json.dumps(value, ensure_ascii=True)
