"""Commands that run for a stretch of wall time and write their result files
while they run, one after another, as an engine does that writes its output
in steps: the script's "run_ms" is the command's running time, counted from
its submission whatever the client polls; its "files" result files are
written at even steps of it, the last one as it ends (with "first_file_ms",
the first one that early and the others evenly after it). The status says
"running" until the time is up and the last file is in the store, so a client
that lists the result directory while the command runs sees the files written
so far, in name order, and the final status names them all. A killed command
writes no more. Inline results come at the end, as with any other command."""

import threading
import time

_lock = threading.Lock()


def submitted(command):
    """Notes the command's start (at its submission)."""
    command.started_at = time.time()


def runs_for(command):
    return float(command.script.get("run_ms", 0)) / 1000.0


def still_running(command):
    """True while the command's time is not up or its files are being written;
    with "until_read_ms", also until one of its files has been read (at most
    that long from its submission), so that a test can tell a client that reads
    while the command runs from one that waits for its end, whatever the load."""
    now = time.time()
    if now < command.started_at + runs_for(command):
        return True
    until_read = float(command.script.get("until_read_ms", 0)) / 1000.0
    if command.first_read_at is None and now < command.started_at + until_read:
        return True
    writer = getattr(command, "progress_writer", None)
    return writer is not None and writer.is_alive()


def start_writing(command, make_files, write_one):
    """Starts writing the files that make_files() gives (name, bytes pairs)
    once, on a thread of its own, file by file with write_one(index, name,
    body), each at its time."""
    def run():
        files = make_files()
        whole = runs_for(command)
        first = float(command.script.get("first_file_ms", whole * 1000.0 / max(1, len(files)))) / 1000.0
        step = (whole - first) / max(1, len(files) - 1)
        for index, (name, body) in enumerate(files):
            due = command.started_at + first + index * step
            while not command.killed and time.time() < due:
                time.sleep(min(0.005, max(0.0, due - time.time())))
            if command.killed:
                return
            write_one(index, name, body)

    with _lock:
        if getattr(command, "progress_writer", None) is not None:
            return
        command.files_written = True
        command.progress_writer = threading.Thread(target=run, daemon=True)
        command.progress_writer.start()
