"""Independent processes that share one log folder (LogPath) keep every line
of their logs whole through the rotations: at TRACE with a small LogFileSize
and LogFileCount room for all, three client processes at once each run a
query twenty times, whose text (with a marker of the process, and longer
than a stream's buffer) the log carries in full. Without UseLogPrefix the
processes share one log and rotate it among them; with it each has a log of
its own. Either way every line is whole, and each process's lines are there,
as many as the same process writes into a folder of its own: counted by the
thread id of the line, which is the process id (the client calls the driver
from its main thread, and the driver writes these queries' lines from the
calling thread, as the lone run shows), and by the marker.

Through the C client (tests/e2e/client/process_share_cases.c) under the
manager E2E_CLIENT names ("PROGRAM WIDTH")."""

import collections
import os
import re
import subprocess
import tempfile

import pytest

from emulator_client import Account

CLIENT = os.environ["E2E_CLIENT"].split()
CLIENT_SECONDS = 300
PROCESSES = 3
ROUNDS = 20
PAD = "x" * 5000
FILE_SIZE = 32 * 1024
FILE_COUNT = 200
# A whole line: time, level, thread, class; no second line begins inside it.
LINE_START = r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [A-Z ]{5} tid=(\d+) "
WHOLE_LINE = re.compile(r"^%s\S+::" % LINE_START)
LINE_INSIDE = re.compile(LINE_START)

ENVIRONMENT_FILE = open(os.environ["KELVRAINI"]).read()
ACCOUNT = Account()
CONNECTION = ACCOUNT.connection_string("Presto")
FOLDER = tempfile.TemporaryDirectory(prefix="zorbel-log-sharing-", dir=os.path.dirname(os.environ["KELVRAINI"]))


def query(marker):
    return "SELECT '%s' AS m, '%s' AS pad" % (marker, PAD)


def driver_file(folder, **settings):
    path = os.path.join(folder, "driver.ini")
    with open(path, "w") as out:
        out.write(ENVIRONMENT_FILE.rstrip("\n") + "\n" + "".join("%s=%s\n" % item for item in settings.items()))
    return path


def run_at_once(folder, markers, **settings):
    """The client processes, one a marker, started together with the folder as
    LogPath; their process ids."""
    ini = driver_file(folder, LogLevel=6, LogPath=folder + "/", **settings)
    environment = dict(os.environ, KELVRAINI=ini)
    clients = [subprocess.Popen(CLIENT + ["log-rounds", CONNECTION, query(marker), str(ROUNDS)],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=environment)
               for marker in markers]
    pids = []
    for client in clients:
        try:
            output = client.communicate(timeout=CLIENT_SECONDS)[0].decode(errors="replace")
        finally:
            if client.poll() is None:
                client.kill()
                client.wait()
        assert client.returncode == 0 and output.startswith("pid: ") and output.endswith("OK\n"), output[-3000:]
        pids.append(output.split("\n")[0][len("pid: "):])
    return pids


class Lines:
    """Every line of the folder's log files, by thread and by marker; the
    lines that are not whole."""

    def __init__(self, folder, markers):
        self.files = sorted(name for name in os.listdir(folder) if name.endswith(".log"))
        self.by_thread = collections.Counter()
        self.by_file_thread = collections.defaultdict(set)
        self.by_marker = collections.Counter()
        self.cut = []
        for name in self.files:
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as log:
                text = log.read()
            assert text == "" or text.endswith("\n"), name
            for line in text.split("\n")[:-1]:
                whole = WHOLE_LINE.match(line)
                if whole is None or LINE_INSIDE.search(line, 1) is not None:
                    self.cut.append("%s: %s ... (%d bytes)" % (name, line[:80], len(line)))
                    continue
                self.by_thread[whole.group(1)] += 1
                self.by_file_thread[name].add(whole.group(1))
                for marker in markers:
                    if "'%s'" % marker in line:
                        # The query's text in full, never a part of it.
                        if "'%s'" % PAD not in line:
                            self.cut.append("%s: %s ... (%d bytes)" % (name, line[:80], len(line)))
                        self.by_marker[marker] += 1


@pytest.fixture(scope="module")
def alone():
    """What one process writes with a folder and a log to itself, unrotated."""
    folder = os.path.join(FOLDER.name, "alone")
    os.makedirs(folder)
    pid, = run_at_once(folder, ["marker-alone"], LogFileSize=0)
    lines = Lines(folder, ["marker-alone"])
    assert lines.cut == [] and list(lines.by_thread) == [pid], (lines.cut[:5], lines.by_thread)
    assert lines.by_marker["marker-alone"] >= ROUNDS
    return lines.by_thread[pid], lines.by_marker["marker-alone"]


@pytest.mark.parametrize("prefix", [0, 1])
def test_processes_sharing_a_log_folder_keep_every_line_whole(alone, prefix):
    per_process, per_marker = alone
    folder = os.path.join(FOLDER.name, "prefix-%d" % prefix)
    os.makedirs(folder)
    # Markers of one length, so that each process writes what the lone one did.
    markers = ["marker-%d-of-%d" % (p, prefix) for p in range(PROCESSES)]
    pids = run_at_once(folder, markers, LogFileSize=FILE_SIZE, LogFileCount=FILE_COUNT, UseLogPrefix=prefix)
    lines = Lines(folder, markers)
    assert lines.cut == [], lines.cut[:10]
    assert dict(lines.by_thread) == {pid: per_process for pid in pids}
    assert dict(lines.by_marker) == {marker: per_marker for marker in markers}
    logs = len(lines.files) if prefix == 0 else len(lines.files) / PROCESSES
    # Rotated many times, and nothing dropped: the count has room for every copy.
    assert 10 < logs < FILE_COUNT, lines.files
    if prefix == 1:
        # One process to a file, named after it.
        for name, threads in lines.by_file_thread.items():
            assert len(threads) == 1 and "_%s_" % next(iter(threads)) in name, (name, threads)
