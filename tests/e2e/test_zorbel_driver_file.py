"""The driver's configuration file (KELVRAINI) costs what a small file costs:
a FIFO, a device or a file past the bound is passed over, with the reason on
standard error, and the driver goes on without it; a line the driver cannot
read stops the load with a message that names the file and the line. The
log's file count has a range: a count past it keeps the default, says so
once, and a connect costs no more memory than with the default; rotation
keeps at most the count of files, `.1` the newest.

Each case is a client process of its own with KELVRAINI naming the case's
file, killed when it outlives HANG seconds (a load that never ends is a
failure, not a hung run). Through the C client under the manager E2E_CLIENT
names ("PROGRAM WIDTH")."""

import collections
import glob
import os
import re
import subprocess
import tempfile
import threading

import pytest

from emulator_client import Account

# The most bytes the driver reads of its file.
BOUND = 1 << 20
# What a client process may take on a loaded machine, far more than a connect.
HANG = 60
# What a connect that logs every call into 1 KiB files may add to the process's
# largest resident size over the same connect with the default file count; a
# name built for each of 100,000 files costs some 40 MiB.
SPARE_KB = 16 * 1024

ENVIRONMENT_FILE = open(os.environ["KELVRAINI"]).read()
ACCOUNT = Account()
FOLDER = tempfile.TemporaryDirectory(prefix="zorbel-driver-file-", dir=os.path.dirname(os.environ["KELVRAINI"]))

Run = collections.namedtuple("Run", "state message output max_rss_kb")


def run_client(ini, how="connect", sql="SELECT 1"):
    """The client's one timed call with KELVRAINI=ini: its outcome, everything
    it wrote (the driver's standard error too) and its largest resident size."""
    program, width = os.environ["E2E_CLIENT"].split()
    command = [program, width, "timed", ACCOUNT.connection_string("Presto"), sql, how]
    with tempfile.TemporaryFile() as out:
        child = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, env=dict(os.environ, KELVRAINI=ini))
        killer = threading.Timer(HANG, child.kill)
        killer.start()
        try:
            _, status, usage = os.wait4(child.pid, 0)
        finally:
            killer.cancel()
        child.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        output = out.read().decode(errors="replace")
    assert child.returncode >= 0, "killed after %d s:\n%s" % (HANG, output)
    found = re.search(r"^outcome: (\S+) ?(.*)$", output, re.M)
    assert found and "FAILED" not in output, output
    return Run(found.group(1), found.group(2), output, usage.ru_maxrss)


def case_folder(name):
    path = os.path.join(FOLDER.name, name)
    os.makedirs(path)
    return path


def driver_file(folder, text):
    path = os.path.join(folder, "driver.ini")
    with open(path, "w") as out:
        out.write(text)
    return path


def logging_to(folder, **settings):
    """The environment's driver file that logs at INFO into folder, and settings."""
    lines = ["LogLevel=INFO", "LogPath=%s" % folder] + ["%s=%s" % item for item in settings.items()]
    return ENVIRONMENT_FILE.rstrip("\n") + "\n" + "\n".join(lines) + "\n"


def padded(text, size):
    """text followed by comment lines up to exactly size bytes."""
    filler = size - len(text)
    lines, rest = divmod(filler, 64)
    body = ("#" + "x" * 62 + "\n") * lines
    return text + body + ("#" + "x" * (rest - 2) + "\n" if rest >= 2 else "\n" * rest)


def fifo(folder):
    path = os.path.join(folder, "driver.ini")
    os.mkfifo(path)
    return path


def too_large(folder):
    return driver_file(folder, padded(logging_to(folder), BOUND + 1))


def at_the_bound(folder):
    return driver_file(folder, padded(logging_to(folder), BOUND))


# name, the driver file, whether the driver reads it, what standard error says.
FileCase = collections.namedtuple("FileCase", "name make read note")
FILE_CASES = [
    FileCase("fifo", fifo, False, r"configuration file {path} is a FIFO, not a regular file: not read"),
    FileCase("dev-zero", lambda folder: "/dev/zero", False,
             r"configuration file /dev/zero is a character device, not a regular file: not read"),
    FileCase("past-the-bound", too_large, False, r"configuration file {path} holds more than 1048576 bytes: not read"),
    FileCase("at-the-bound", at_the_bound, True, None),
]


@pytest.mark.parametrize("case", FILE_CASES, ids=[c.name for c in FILE_CASES])
def test_only_a_regular_file_within_the_bound_is_read(case):
    folder = case_folder(case.name)
    path = case.make(folder)
    run = run_client(path)
    # The driver loads and connects, with or without the file.
    assert run.state == "OK", run.output
    logs = glob.glob(os.path.join(folder, "zorbel_driver*.log"))
    assert bool(logs) == case.read, (logs, run.output)
    notes = re.findall(r"^ODBC driver log: configuration file .*$", run.output, re.M)
    if case.note is None:
        assert notes == [], run.output
    else:
        assert len(notes) == 1 and re.fullmatch(case.note.format(path=re.escape(path)), notes[0][17:]), run.output


@pytest.mark.parametrize("text,line", [("[Driver]\nLogLevel=INFO\nbroken line\n", 3),
                                       ("# one\n\n[Driver]\nCAFile = '/etc/ca.pem\n", 4)])
def test_a_line_the_driver_cannot_read_is_named_with_its_file(text, line):
    folder = case_folder("unreadable-line-%d" % line)
    path = driver_file(folder, text)
    run = run_client(path)
    # The driver does not start on half a file: the connect fails, and standard
    # error says which line of which file to mend.
    assert run.state != "OK", run.output
    assert re.search(r"^\[ODBC\] Driver initialization error: Syntax error in the configuration file %s at line %d:"
                     % (re.escape(path), line), run.output, re.M), run.output


def log_files(folder):
    return sorted(os.path.basename(name) for name in glob.glob(os.path.join(folder, "zorbel_driver*")))


def traced(name, count=None):
    """A run that logs every call into 1 KiB files, with LogFileCount=count."""
    folder = case_folder(name)
    settings = {"LogLevel": "TRACE", "LogFileSize": "1K"}
    if count is not None:
        settings["LogFileCount"] = count
    text = ENVIRONMENT_FILE.rstrip("\n") + "\n" + "".join("%s=%s\n" % item for item in settings.items())
    text += "LogPath=%s\n" % folder
    return folder, run_client(driver_file(folder, text), "query")


COUNT_WARNING = (r'^ODBC driver log: LogFileCount "%s" is not a number of files from 1 to 10000: '
                 r'50 files are kept$')


@pytest.fixture(scope="module")
def baseline():
    folder, run = traced("count-default")
    assert run.state == "OK", run.output
    assert "LogFileCount" not in run.output, run.output
    return run


@pytest.mark.parametrize("count", ["100000", "2000000000", "0", "x"])
def test_a_file_count_out_of_range_keeps_the_default_and_says_so(baseline, count):
    folder, run = traced("count-%s" % count, count)
    assert run.state == "OK", run.output
    assert len(re.findall(COUNT_WARNING % re.escape(count), run.output, re.M)) == 1, run.output
    logged = "".join(open(os.path.join(folder, name)).read() for name in log_files(folder))
    assert len(re.findall(r' WARN  .*LogFileCount "%s"' % re.escape(count), logged)) == 1, logged[:2000]
    assert 1 < len(log_files(folder)) <= 50, log_files(folder)
    assert run.max_rss_kb <= baseline.max_rss_kb + SPARE_KB, (run.max_rss_kb, baseline.max_rss_kb)


def times(path):
    """The time stamps of the file's lines (the log is empty right after a rotation)."""
    return [line[:23] for line in open(path).read().splitlines()]


@pytest.mark.parametrize("count", ["1", "3", "10000"])
def test_rotation_keeps_at_most_the_count_newest_first(baseline, count):
    folder, run = traced("count-%s" % count, count)
    assert run.state == "OK", run.output
    assert "LogFileCount" not in run.output, run.output
    # The run writes far more than 3 KiB: a count of 1 or 3 is reached.
    kept = len(log_files(folder))
    assert kept == int(count) if int(count) <= 3 else 3 < kept <= int(count), log_files(folder)
    ordered = ["zorbel_driver.log"] + ["zorbel_driver.%d.log" % n for n in range(1, kept)]
    assert log_files(folder) == sorted(ordered), log_files(folder)
    assert run.max_rss_kb <= baseline.max_rss_kb + SPARE_KB, (run.max_rss_kb, baseline.max_rss_kb)
    # Newest first: from the highest number down to the log, each file starts
    # later than the one before (a file holds a KiB of lines, far more than two
    # threads' lines may stand out of order).
    starts = [stamps[0] for stamps in (times(os.path.join(folder, name)) for name in reversed(ordered)) if stamps]
    assert len(starts) >= kept - 1 and starts == sorted(starts), starts
