"""Processes that write one trace file with option l (a lock around each
line) and without f, through a host of the trace channel alone
(tests/tools/trace_writer.c; TRACE_WRITER names the program). Every line is
whole and there once:

- two independent processes taking turns, each writing more than a stream's
  buffer holds in its turn;
- a parent whose threads write while its forked children write, each child
  waiting halfway through its lines until the parent's threads have written
  more than a buffer holds.

The lines have many lengths, so that the ends of a stream's buffer fall
inside them."""

import collections
import os
import re
import subprocess

WRITER = os.environ["TRACE_WRITER"]
# A hang is a fault of its own; this only bounds one.
WRITER_SECONDS = 120
# A line of options s, t and p: function, line, tab, writer, index and
# filler, tab, seconds, thread mark, process, source file.
LINE = re.compile(r"^write_line:\d+\tw(\d+) (\d+) (x*)\t @\d+\.\d{5} #[0-9A-F]{4} pid:(\d+) trace_writer\.c$")


def filler_length(index):
    return index * 131 % 400 + 1


def environment(tmp_path):
    """TR4CE for the trace file in tmp_path. Under ThreadSanitizer no process
    sleeps a second at its exit for threads still running (it has none by
    then): the children end one after another."""
    return dict(os.environ, TR4CE="6stpl:%s" % (tmp_path / "trace.txt"),
                TSAN_OPTIONS=os.environ.get("TSAN_OPTIONS", "") + ":atexit_sleep_ms=0")


def lines_by_writer(tmp_path):
    """How often each line (process, writer, index) is in the trace, once
    every line was found whole."""
    text = (tmp_path / "trace.txt").read_text(encoding="utf-8", errors="replace")
    assert text.endswith("\n")
    lines = text.split("\n")[:-1]
    matches = [LINE.match(line) for line in lines]
    cut = [line for line, match in zip(lines, matches)
           if not match or len(match.group(3)) != filler_length(int(match.group(2)))]
    assert not cut, "%d of %d lines cut: %s" % (len(cut), len(lines), [line[:120] for line in cut[:3]])
    return collections.Counter((int(match.group(4)), int(match.group(1)), int(match.group(2))) for match in matches)


def test_lines_of_two_processes_taking_turns_stay_whole(tmp_path):
    turns, lines = 20, 50
    writers = [subprocess.Popen([WRITER, "turns", str(lines)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                env=environment(tmp_path)) for _ in range(2)]
    for _ in range(turns):
        for writer in writers:
            writer.stdin.write(b"t")
            writer.stdin.flush()
            assert writer.stdout.read(1) == b"t"
    for writer in writers:
        writer.stdin.close()
        assert writer.wait(timeout=WRITER_SECONDS) == 0
    expected = {(writer.pid, 0, index): 1 for writer in writers for index in range(turns * lines)}
    assert lines_by_writer(tmp_path) == expected


def test_lines_of_a_parents_threads_and_its_forked_children_stay_whole(tmp_path):
    threads, children, lines = 2, 10, 400
    process = subprocess.run([WRITER, "fork", str(threads), str(children), str(lines)], stdout=subprocess.PIPE,
                             env=environment(tmp_path), timeout=WRITER_SECONDS)
    out = process.stdout.decode()
    assert process.returncode == 0 and out.endswith("children: %d of %d\n" % (children, children)), out
    pids = [int(pid) for pid in re.findall(r"^child: (\d+)$", out, re.M)]
    written = {int(number): int(count) for number, count in re.findall(r"^thread (\d+): (\d+) lines$", out, re.M)}
    assert len(pids) == children and sorted(written) == list(range(1, threads + 1)), out
    expected = {(pid, 0, index): 1 for pid in pids for index in range(lines)}
    counts = lines_by_writer(tmp_path)
    parents = {pid for pid, _, _ in counts} - set(pids)
    assert len(parents) == 1, parents
    parent, = parents
    expected.update({(parent, number, index): 1 for number, count in written.items() for index in range(count)})
    assert counts == expected
