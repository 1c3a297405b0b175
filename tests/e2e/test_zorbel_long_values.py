"""Long values read with SQLGetData in pieces, end to end through the C client
(tests/e2e/client, long_values_cases.c; E2E_CLIENT="PROGRAM WIDTH") under a
driver manager against the service emulator: binary cells of megabytes, inline
in the command's status and from a result file in S3 (s3rver behind the
emulator's S3 route), read as their bytes (SQL_C_BINARY) and as their
hexadecimal digits (SQL_C_CHAR, SQL_C_WCHAR) in pieces of 4,096 bytes and of a
few, down to a buffer with room for one digit and its terminator, which takes
a byte's digits one call at a time. The client checks every unit in its place,
every cut piece (01004, at least one unit, the length SQL_NO_TOTAL or what is
left), the last piece's length, then SQL_NO_DATA. A bound buffer gets the
value's first units by the same rules.

A piece costs the bytes it delivers, not the whole cell: a megabyte in pieces
of 7 bytes, some 150,000 calls, takes about a second; it could not end within
the run's bound if each call went over the whole cell."""

import os
import subprocess

import pytest

from emulator_client import Account
from test_zorbel_result_files import ini_with, s3_account

CLIENT = os.environ.get("E2E_CLIENT", "").split()
WIDTH = int(CLIENT[1]) if len(CLIENT) > 1 else 2

# The client's long_value_byte(): a pattern of period 251 x 241 bytes, which no
# piece size divides.
PERIOD = bytes((i % 251 + 3 * (i // 251 % 241)) & 0xFF for i in range(251 * 241))


def long_value(size):
    return (PERIOD * (size // len(PERIOD) + 1))[:size]


# The cells by id: two megabytes and a few bytes more (the last piece is
# short), one megabyte, 16 KiB and one byte, the empty value, and 4 KiB and one
# byte (read a digit a call).
SIZES = {1: (2 << 20) + 5, 2: 1 << 20, 3: (16 << 10) + 1, 4: 0, 5: (4 << 10) + 1}
SEED = "CREATE TABLE blobs (id int, bin binary); INSERT INTO blobs VALUES %s;" % ", ".join(
    "(%d, X'%s')" % (key, long_value(size).hex()) for key, size in sorted(SIZES.items()))


@pytest.fixture(scope="module", params=["inline", "store"])
def road(request, tmp_path_factory):
    """(connection string, environment) of one account holding the cells."""
    if request.param == "inline":
        return Account(seed=SEED).connection_string("Hive"), dict(os.environ)
    account = Account(seed=SEED, **s3_account())
    # The tests' file reads ranges of 1,024 bytes: a megabyte a range here.
    ini = ini_with(tmp_path_factory.mktemp("long-values"), {"DownloadChunkSize": "1048576"})
    return account.connection_string("Hive", USE_S3="true"), dict(os.environ, KELVRAINI=str(ini))


# (C type, the buffer's bytes, in characters of the manager's width for the
# wide type, the cell's id)
CASES = [
    ("binary", 4096, 1),
    ("binary", 7, 2),
    ("binary", 1, 3),
    ("binary", 4096, 4),
    ("char", 4096, 1),
    ("char", 7, 3),
    ("wchar", 4096, 2),
    ("wchar", 4, 3),
    ("char", 2, 5),
    ("wchar", 2, 5),
]


def run_client(road, case, ctype, piece, cell):
    """The client's output for the case over the cell, the buffer of `piece`
    bytes (characters of the manager's width for the wide type)."""
    connection, environment = road
    size = piece * WIDTH if ctype == "wchar" else piece
    run = subprocess.run(CLIENT + [case, connection, "SELECT bin FROM blobs WHERE id = %d" % cell, ctype, str(size),
                                   str(SIZES[cell])],
                         capture_output=True, text=True, timeout=300, env=environment)
    assert run.stdout.endswith("OK\n"), run.stdout[-3000:] + run.stderr[-2000:]
    return run.stdout


@pytest.mark.parametrize("ctype,piece,cell", CASES, ids=["%s-%d-cell%d" % case for case in CASES])
def test_a_long_value_arrives_whole_in_pieces(road, ctype, piece, cell):
    units = SIZES[cell] * (1 if ctype == "binary" else 2)
    assert "units: %d\n" % units in run_client(road, "long-value", ctype, piece, cell)


# (C type, the buffer's bytes as above, the units it gets): the digits of whole
# bytes, or one digit when there is room for no more.
BOUND = [
    ("char", 2, 1),
    ("wchar", 2, 1),
    ("char", 8, 6),
]


@pytest.mark.parametrize("ctype,piece,units", BOUND, ids=["%s-%d" % case[:2] for case in BOUND])
def test_a_bound_buffer_gets_the_first_units(road, ctype, piece, units):
    assert "units: %d\n" % units in run_client(road, "bound-value", ctype, piece, 5)
