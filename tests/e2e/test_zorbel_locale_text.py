"""Without ANSIEncoding an application's ANSI text is in the code set of its
locale, both ways, read when each connection is made: a client that set its
locale (setlocale(LC_ALL, "")) under de_DE.ISO-8859-1 or ja_JP.EUC-JP gets
back from the driver exactly the bytes of its own code set, with lengths and
indicators in those bytes, and the driver reads its bytes as that text; under
C.UTF-8, and under the C locale (plain ASCII, read as UTF-8), the bytes are
UTF-8. Each run then disconnects, sets another locale and connects again: the
new connection takes the new locale's code set. A locale whose code set the
driver has no encoding for (uk_UA.KOI8-U) has its text read as UTF-8, and the
log says so.

Through the C client (locale-text, E2E_CLIENT="PROGRAM WIDTH") under each
manager. unixODBC hands the driver the ANSI calls, so every text counts there:
the connection string and the completed one, statement text, the column's
name, SQL_C_CHAR cells and parameters, catalog arguments and the names they
find, SQLNativeSql, the text of a diagnostic. iODBC reads the texts of an ANSI
call with the locale itself (only ASCII in the C locale) and calls the wide
functions, so there the driver's own share is the SQL_C_CHAR data: cells,
parameters and the catalog functions' result sets."""

import glob
import os
import re
import subprocess
import tempfile

import pytest

from emulator_client import Account
from locales import locale_env

PROGRAM, WIDTH = os.environ["E2E_CLIENT"].split()
WIDTH = int(WIDTH)
IODBC = WIDTH == 4

# locale -> the word its application writes, and the locale and word of the
# connection made after it.
RUNS = {
    "de_DE.ISO-8859-1": ("caf\u00e9", "ja_JP.EUC-JP", "\u65e5\u672c"),
    "ja_JP.EUC-JP": ("\u65e5\u672c", "C", "caf\u00e9\u65e5\u672c"),
    "C.UTF-8": ("caf\u00e9\u65e5\u672c", "de_DE.ISO-8859-1", "caf\u00e9"),
    "C": ("caf\u00e9\u65e5\u672c", "de_DE.ISO-8859-1", "caf\u00e9"),
}
WORDS = sorted({word for first, _, second in RUNS.values() for word in (first, second)})


def codeset(locale):
    return {"C": "ANSI_X3.4-1968", "C.UTF-8": "UTF-8"}.get(locale, locale.partition(".")[2])


def encode(word, locale):
    """The word's bytes as an application under the locale has them (the C
    locale's ASCII is read as UTF-8)."""
    return word.encode("utf-8" if locale in ("C", "C.UTF-8") else codeset(locale))


def shown(data):
    """Bytes as the client prints them."""
    return "".join(chr(b) if 32 <= b < 127 and b != 0x5C else "\\x%02X" % b for b in data)


def units(word):
    """Wide text as the client prints it: its code units in the manager's width."""
    if WIDTH == 4:
        codes = [ord(c) for c in word]
    else:
        data = word.encode("utf-16-le")
        codes = [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]
    return "%d [%s]" % (len(codes) * WIDTH, " ".join("%04x" % code for code in codes))


def ascii_only(locale):
    """iODBC reads an ANSI call's text in the C locale as ASCII alone."""
    return IODBC and locale == "C"


def expected(locale, word):
    """The lines of one connection under the locale: the steps the driver
    answers, whose bytes it writes or reads (for iODBC only its data)."""
    data = encode(word, locale)
    char = "%d %s" % (len(data), shown(data))
    lines = ["codeset: " + codeset(locale)]
    if not ascii_only(locale):
        lines += ["select: 0 -"]
        if not IODBC:
            lines += ["describe: 0 - " + char, "name: 0 - " + char]
        lines += ["get-char: 0 - " + char, "get-wchar: 0 - " + units(word), "bind-char: 0 - " + char]
    lines += ["param-wchar: 0 - " + units(word), "param-char: 0 - " + char]
    if not ascii_only(locale):
        lines += ["tables: 0 - rows 1 %d t_%s" % (len(data) + 2, shown(data)), "columns: 0 - rows 1 " + char]
    if not IODBC:
        statement = b"SELECT '" + data + b"'"
        lines += ["native: 0 - %d %s" % (len(statement), shown(statement)),
                  "diag: -1 0 HY000 names-it yes length-in-bytes yes"]
    return lines


def steps(locale):
    return ["param"] if ascii_only(locale) else ["select", "param", "catalog", "native", "diag"]


@pytest.fixture(scope="module")
def account():
    # A table for each word, named t_WORD, with a column named WORD.
    return Account(seed=" ".join('CREATE TABLE "t_%s" ("%s" int);' % (word, word) for word in WORDS))


@pytest.mark.parametrize("locale", sorted(RUNS))
def test_ansi_text_is_in_the_code_set_of_the_locale_of_each_connection(account, locale):
    word, next_locale, next_word = RUNS[locale]
    # The completed connection string hands back the COMMENT it was given;
    # iODBC's is of its own reading.
    connection = account.connection_string("Presto") + ("" if IODBC else ";COMMENT=")
    arguments = [PROGRAM.encode(), str(WIDTH).encode(), b"locale-text", connection.encode(), encode(word, locale)]
    arguments += [s.encode() for s in steps(locale)]
    arguments += [b"reconnect:" + next_locale.encode() + b":" + encode(next_word, next_locale)]
    arguments += [s.encode() for s in steps(next_locale)]
    done = subprocess.run(arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60,
                          env=locale_env(locale))
    output = done.stdout.decode("latin-1")
    lines = output.splitlines()
    assert lines[-1:] == ["OK"], output + done.stderr.decode("latin-1")

    connects = [line for line in lines if line.startswith("connect: ")]
    assert len(connects) == 2, output
    for line, (where, text) in zip(connects, [(locale, word), (next_locale, next_word)]):
        found = re.match(r"connect: 0 - (\d+) (.*)$", line)
        assert found, line
        if not IODBC:
            data = encode(text, where)
            assert ";COMMENT=%s;" % shown(data) in found.group(2), line
            whole = re.sub(r"\\x[0-9A-F]{2}", "x", found.group(2))
            assert int(found.group(1)) == len(whole), line

    checked = [line for line in lines if not line.startswith("connect: ") and line != "OK"]
    if IODBC:
        ours = ("codeset:", "select:", "get-", "bind-", "param-", "tables:", "columns:")
        checked = [line for line in checked if line.startswith(ours)]
    assert checked == expected(locale, word) + expected(next_locale, next_word), output


def test_a_code_set_the_driver_has_no_encoding_for_is_read_as_utf8_and_logged(account):
    folder = tempfile.mkdtemp(prefix="zorbel-locale-text-", dir=os.environ.get("HOME"))
    locale = "uk_UA.KOI8-U"
    with open(os.environ["KELVRAINI"]) as source:
        settings = [line for line in source.read().splitlines() if not line.startswith(("LogLevel=", "LogPath="))]
    driver_file = os.path.join(folder, "driver.ini")
    with open(driver_file, "w") as out:
        out.write("\n".join(settings + ["LogLevel=WARNING", "LogPath=%s/" % folder, ""]))
    env = locale_env(locale, KELVRAINI=driver_file)
    word = "caf\u00e9"
    done = subprocess.run([PROGRAM.encode(), str(WIDTH).encode(), b"locale-text",
                           account.connection_string("Presto").encode(), word.encode("utf-8"), b"param"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60, env=env)
    output = done.stdout.decode("latin-1")
    assert [line for line in output.splitlines() if not line.startswith("connect: ")] == [
        "codeset: KOI8-U", "param-wchar: 0 - " + units(word), "param-char: 0 - 5 caf\\xC3\\xA9", "OK"], \
        output + done.stderr.decode("latin-1")
    logs = "".join(open(path, encoding="utf-8").read() for path in glob.glob(os.path.join(folder, "*.log"))
                   if not path.endswith(locale + ".log"))
    assert ("The locale's code set KOI8-U is not an encoding the driver knows: the application's ANSI text is "
            "taken as UTF-8") in logs, logs[-2000:]
