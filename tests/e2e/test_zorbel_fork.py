"""A host that forks while the driver works (a pre-fork server, a
multiprocessing host), through the C client (tests/e2e/client/fork_cases.c;
E2E_CLIENT="PROGRAM WIDTH" names the build) against the service emulator.
Every child uses an environment and a connection of its own:

- children forked while a thread of the parent fetches (the log at TRACE, the
  trace channel at level 6) and another connects by data source name and
  disconnects, over and over, connect by data source name and query, and
  each ends within its bound with the right rows (the parent's threads call
  the driver library itself: both managers keep locks of their own that a
  child forked while a thread holds one waits for, whatever the driver does);
- children forked while the parent's threads allocate environments and
  connections and free them and read and set an environment's attribute,
  over and over in the driver library itself (the log off, at TRACE, and
  traced with option l into one file with the children), connect where the
  driver refuses at once and free their handles, and each ends within its
  bound: no handle value a child is handed still counts a call of the
  parent's, no lock of the C library's is left held by a thread that the
  fork left behind, and every line of the shared trace is whole;
- a child's asynchronous queries, after the parent's, end;
- with UseLogPrefix, each child's log lines go to the file named after its
  own process, every line whole, and none of them to the parent's file;
- children that call exit() write nothing of the parent's trace: each of its
  lines is whole and there once;
- a fork after the library was loaded and unloaded runs no code of it.

In the first two, the client keeps to two processors with a thread spinning
on each, so that the parent's threads are preempted inside the driver's
calls as on a loaded machine, whatever the machine, and the log's time stamps
are of a zone that glibc takes longer over (ZONE)."""

import collections
import os
import pwd
import re
import subprocess

import pytest

from test_zorbel_log_files import case_folder, driver_file

CLIENT = os.environ["E2E_CLIENT"].split()
# The client bounds each child itself; this bounds a client that hangs.
CLIENT_SECONDS = 300
ROWS = 200
QUERY = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) SELECT i, i * i FROM n" % ROWS
# The environment's data source: its settings come through the installer
# library's INI reader.
DSN = "DSN=zorbel"
LOG_LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} [A-Z ]{5} tid=(\d+) \S+::")
# A trace line of options s, t and p: function, line, tab, message, tab,
# seconds, thread mark, process, source file.
TRACE_LINE = re.compile(r"^[^\t]*:\d+\t.*\t @(\d+\.\d{5}) #[0-9A-F]{4} pid:(\d+) [^ ]+$")

# A connection string that the driver refuses before any request (it names
# none of the service's settings): the managers allocate the driver's
# environment and connection at the connect and free them after it all the
# same.
REFUSED = "DRIVER={ZorbelODBC}"
# A zone past its last change of offset (no daylight saving time): glibc
# converts every time there by parsing the zone's rule again, under its lock,
# which a log line then holds several times longer than in UTC.
ZONE = ":Asia/Tokyo"

Run = collections.namedtuple("Run", "code out")


def run(case, *arguments, ini=None, trace=None, zone=None):
    environment = dict(os.environ)
    environment.pop("TR4CE", None)
    if ini is not None:
        environment["KELVRAINI"] = ini
    if trace is not None:
        environment["TR4CE"] = trace
    if zone is not None:
        environment["TZ"] = zone
    if "libtsan" in environment.get("LD_PRELOAD", ""):
        # ThreadSanitizer checks the parent, the fork handlers among its
        # calls; in a child of a process with threads it checks nothing and,
        # unless told otherwise, ends the child that starts a thread. Nor
        # does any process end with threads of its own still running, which
        # is all its second of sleep at the exit is for: without it, a batch
        # of children takes no second.
        environment["TSAN_OPTIONS"] = environment.get("TSAN_OPTIONS", "") + ":die_after_fork=0:atexit_sleep_ms=0"
    process = subprocess.run(CLIENT + [case] + [str(argument) for argument in arguments], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, env=environment, timeout=CLIENT_SECONDS)
    return Run(process.returncode, process.stdout.decode(errors="replace"))


def assert_ok(result, children):
    assert result.code == 0 and result.out.endswith("children: %d of %d\nOK\n" % (children, children)), \
        result.out[-3000:]


def driver_library():
    """The service driver's library, as the managers load it."""
    with open(os.path.join(os.environ["ODBCSYSINI"], "odbcinst.ini")) as ini:
        text = ini.read()
    section = text[text.index("[ZorbelODBC]"):]
    return re.search(r"^Driver\s*=\s*(\S+)", section, re.M).group(1)


def whole_trace_lines(path):
    """The trace file's lines, once each was found whole."""
    lines = open(path, encoding="utf-8", errors="replace").read().split("\n")
    assert lines[-1] == ""
    cut = [line for line in lines[:-1] if not TRACE_LINE.match(line)]
    assert not cut, "%d of %d lines cut: %s" % (len(cut), len(lines) - 1, [line[:120] for line in cut[:3]])
    return lines[:-1]


def children_of(result):
    """The process ids of the children the client forked."""
    return {int(pid) for pid in re.findall(r"^child: (\d+)$", result.out, re.M)}


def test_children_forked_while_the_driver_works_connect_and_query():
    folder = case_folder("busy")
    rounds, children = 12, 6
    result = run("fork-while-busy", driver_library(), DSN, QUERY, ROWS, rounds, children,
                 ini=driver_file(folder, LogLevel="6", LogPath=folder),
                 trace="6st:%s" % os.path.join(folder, "trace.txt"), zone=ZONE)
    assert_ok(result, rounds * children)


@pytest.mark.parametrize("log,traced", [({}, False),
                                        ({"LogLevel": "6", "LogFileSize": "1M", "LogFileCount": "2"}, False),
                                        ({}, True)],
                         ids=["log_off", "log_trace", "trace_locked"])
def test_children_forked_while_handles_come_and_go_connect_and_free(log, traced):
    # Three threads allocate and free, two set attributes; two hundred
    # children, ten forked at a time, connect and free twice each: the first
    # round takes the first handle values the parent left free, the second
    # the next ones. Traced, the parent and its children append to one trace
    # file with option l and without f: every line of it is whole.
    folder = case_folder("handles_" + ("locked" if traced else "trace" if log else "off"))
    trace = os.path.join(folder, "trace.txt")
    children = 200
    result = run("fork-while-handles", driver_library(), REFUSED, 3, 2, children, 10, 2,
                 ini=driver_file(folder, LogPath=folder, **log), zone=ZONE,
                 trace="6stpl:%s" % trace if traced else None)
    assert_ok(result, children)
    if traced:
        lines = whole_trace_lines(trace)
        assert children_of(result) <= {int(TRACE_LINE.match(line).group(2)) for line in lines}


def test_a_childs_asynchronous_queries_end():
    result = run("fork-async", DSN, QUERY, ROWS)
    assert result.code == 0 and result.out.endswith("child: 1 of 1\nOK\n"), result.out[-3000:]


def test_each_forked_child_logs_to_its_own_processs_file():
    folder = case_folder("logs")
    children, queries = 4, 5
    result = run("fork-logs", driver_library(), DSN, QUERY, ROWS, children, queries,
                 ini=driver_file(folder, LogLevel="6", LogPath=folder, UseLogPrefix="1", LogFileSize="0"))
    assert_ok(result, children)
    user = pwd.getpwuid(os.getuid()).pw_name
    pids = children_of(result)
    assert len(pids) == children, result.out[-3000:]
    files = sorted(name for name in os.listdir(folder) if name.endswith("zorbel_driver.log"))
    assert len(files) == children + 1, files
    for name in files:
        lines = open(os.path.join(folder, name), encoding="utf-8", errors="replace").read().split("\n")
        assert lines[-1] == "", name
        cut = [line for line in lines[:-1] if not LOG_LINE.match(line)]
        assert not cut, (name, cut[:5])
        threads = {int(LOG_LINE.match(line).group(1)) for line in lines[:-1]}
        assert name.startswith(user + "_"), name
        child = int(name[len(user) + 1:].split("_")[0])
        if child in pids:
            # The child's own statements, every one of them, and only its own
            # threads' lines.
            assert sum("InternalPrepare:" in line and line.endswith(QUERY) for line in lines) == queries, name
            assert not threads & (pids - {child}), (name, threads)
        else:
            assert not threads & pids, (name, threads)


def test_a_childs_exit_leaves_the_parents_trace_whole():
    folder = case_folder("exit")
    trace = os.path.join(folder, "trace.txt")
    children = 4
    result = run("fork-exit", DSN, children, trace="6stp:%s" % trace)
    assert_ok(result, children)
    lines = whole_trace_lines(trace)
    # The parent traces on one thread, so its lines come in the order of
    # their times; what a child wrote again of the parent's buffered lines
    # would go back in time where it ends.
    pids = children_of(result)
    parent = [line for line in lines if int(TRACE_LINE.match(line).group(2)) not in pids]
    times = [float(TRACE_LINE.match(line).group(1)) for line in parent]
    back = [(parent[i - 1], parent[i]) for i in range(1, len(times)) if times[i] < times[i - 1]]
    assert not back, back[:3]


def test_a_fork_after_the_library_was_unloaded_runs():
    cycles = 3
    assert_ok(run("fork-after-unload", driver_library(), cycles), cycles)
