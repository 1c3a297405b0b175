"""The files the driver writes, its log and the trace channel's file, lie in
folders others may write too: whatever another user leaves at their names (a
FIFO, a symbolic link to a file, a link to nothing) is passed over, said once
on standard error, and the queries run as they would without logging, never
waiting and never writing through the link. A log or trace file that cannot
grow (a file size limit, as a full file system) drops its lines and says so
once, and the rows come back exact.

Each case is a client process of its own, with the driver's file (KELVRAINI)
naming the case's folder as LogPath, killed when it outlives HANG seconds (an
open that waits for a FIFO's reader is a failure, not a hung run). Through the
C client under the manager E2E_CLIENT names ("PROGRAM WIDTH")."""

import collections
import os
import re
import resource
import signal
import stat
import subprocess
import tempfile

import pytest

from emulator_client import Account

# What a client process may take on a loaded machine, far more than a connect
# and a query.
HANG = 60
ROWS = 200
QUERY = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) SELECT i, i * i FROM n" % ROWS
EXPECTED_ROWS = ["\x1e%d\x1f%d" % (i, i * i) for i in range(1, ROWS + 1)]
# The most bytes any file of the limited client may hold: far less than a
# connect and a query write into a log at TRACE or a trace at 255.
FILE_SIZE_LIMIT = 32 * 1024

LOG_NOTE = ("ODBC driver log: cannot write {path}; log lines are dropped until it can be written "
            "(LogPath names its folder)")
TRACE_REFUSED = "TR4CE: cannot write {path}; trace lines go to standard error"
TRACE_DROPPED = "TR4CE: cannot write {path}; trace lines are dropped until it can be written"
# A log line: time, level, thread, where, and the text.
LOG_LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [A-Z ]{5} tid=\d+ \S+::")
TARGET_BYTES = b"target\n"

ENVIRONMENT_FILE = open(os.environ["KELVRAINI"]).read()
ACCOUNT = Account()
FOLDER = tempfile.TemporaryDirectory(prefix="zorbel-log-files-", dir=os.path.dirname(os.environ["KELVRAINI"]))

Run = collections.namedtuple("Run", "code out err")


def case_folder(name):
    path = os.path.join(FOLDER.name, name)
    os.makedirs(path)
    return path


def driver_file(folder, **settings):
    """The environment's driver file with the settings, in folder."""
    path = os.path.join(folder, "driver.ini")
    with open(path, "w") as out:
        out.write(ENVIRONMENT_FILE.rstrip("\n") + "\n" + "".join("%s=%s\n" % item for item in settings.items()))
    return path


def file_size_limit():
    """In the client: no file grows past the limit, and a write past it fails
    instead of ending the process."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_SIZE_LIMIT, FILE_SIZE_LIMIT))


def run_rows(ini, trace=None, limited=False):
    """The client's "rows" case over QUERY with KELVRAINI=ini (and TR4CE=trace):
    its exit code, standard output and standard error (pipes, which no file
    size limit reaches)."""
    program, width = os.environ["E2E_CLIENT"].split()
    environment = dict(os.environ, KELVRAINI=ini)
    environment.pop("TR4CE", None)
    if trace is not None:
        environment["TR4CE"] = trace
    child = subprocess.Popen([program, width, "rows", ACCOUNT.connection_string("Presto"), QUERY],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment,
                             preexec_fn=file_size_limit if limited else None, restore_signals=not limited)
    try:
        out, err = child.communicate(timeout=HANG)
    except subprocess.TimeoutExpired:
        child.kill()
        out, err = child.communicate()
        pytest.fail("killed after %d s:\n%s\n%s" % (HANG, out.decode(errors="replace")[-2000:],
                                                    err.decode(errors="replace")[-2000:]))
    return Run(child.returncode, out.decode(errors="replace"), err.decode(errors="replace"))


def assert_rows_exact(run):
    rows = [line for line in run.out.split("\n") if line.startswith("\x1e")]
    assert run.code == 0 and run.out.endswith("rows: %d\nOK\n" % ROWS), run.out[-2000:] + run.err[-2000:]
    assert rows == EXPECTED_ROWS


def notes(run, prefix):
    return [line for line in run.err.split("\n") if line.startswith(prefix)]


def plant(kind, path):
    target = path + ".target"
    if kind == "fifo":
        os.mkfifo(path)
    elif kind == "link-to-file":
        with open(target, "wb") as out:
            out.write(TARGET_BYTES)
        os.symlink(target, path)
    elif kind == "dangling-link":
        os.symlink(target, path)


def assert_unchanged(kind, path):
    """The planted name is as it was left: a FIFO, or a link whose target kept
    its bytes, or whose missing target was not made."""
    target = path + ".target"
    mode = os.lstat(path).st_mode
    if kind == "fifo":
        assert stat.S_ISFIFO(mode)
    else:
        assert stat.S_ISLNK(mode) and os.readlink(path) == target
    if kind == "link-to-file":
        assert open(target, "rb").read() == TARGET_BYTES
    if kind == "dangling-link":
        assert not os.path.lexists(target)


KINDS = ["fifo", "link-to-file", "dangling-link"]


@pytest.mark.parametrize("kind", KINDS)
def test_a_name_planted_where_the_log_goes_is_passed_over(kind):
    folder = case_folder("log-%s" % kind)
    log = os.path.join(folder, "zorbel_driver.log")
    plant(kind, log)
    run = run_rows(driver_file(folder, LogLevel="TRACE", LogPath=folder))
    assert_rows_exact(run)
    assert_unchanged(kind, log)
    assert notes(run, "ODBC driver log: ") == [LOG_NOTE.format(path=log)], run.err[-2000:]
    assert sorted(os.listdir(folder)) == sorted(["driver.ini", "zorbel_driver.log"] +
                                                (["zorbel_driver.log.target"] if kind == "link-to-file" else []))


@pytest.mark.parametrize("kind", KINDS)
def test_a_name_planted_where_the_trace_goes_is_passed_over(kind):
    folder = case_folder("trace-%s" % kind)
    trace = os.path.join(folder, "trace.txt")
    plant(kind, trace)
    run = run_rows(driver_file(folder), trace="1:%s" % trace)
    assert_rows_exact(run)
    assert_unchanged(kind, trace)
    assert notes(run, "TR4CE: ") == [TRACE_REFUSED.format(path=trace)], run.err[-2000:]


@pytest.mark.skipif("libtsan" in os.environ.get("LD_PRELOAD", ""),
                    reason="ThreadSanitizer's run-time dies of a file size limit (SIGBUS) before the driver runs")
def test_a_log_and_a_trace_that_cannot_grow_say_so_once():
    folder = case_folder("file-size-limit")
    log = os.path.join(folder, "zorbel_driver.log")
    trace = os.path.join(folder, "trace.txt")
    run = run_rows(driver_file(folder, LogLevel="TRACE", LogPath=folder), trace="255:%s" % trace, limited=True)
    assert_rows_exact(run)
    assert notes(run, "ODBC driver log: ") == [LOG_NOTE.format(path=log)], run.err[-2000:]
    assert notes(run, "TR4CE: ") == [TRACE_DROPPED.format(path=trace)], run.err[-2000:]
    # Both files filled up to the limit; every log line is whole but the one
    # the limit cut; the token never reached either.
    for path in (log, trace):
        assert os.path.getsize(path) == FILE_SIZE_LIMIT, path
        assert ACCOUNT.token.encode() not in open(path, "rb").read(), path
    lines = open(log, encoding="utf-8", errors="replace").read().split("\n")
    assert all(LOG_LINE.match(line) for line in lines[:-1]), [line for line in lines[:-1] if not LOG_LINE.match(line)]
