#!/usr/bin/env bash
# What a new user does first, as checks of the test command.
#   first_hour.sh installed-tree BUILD SOURCE EMULATOR-DIR
#       installs the build into a temporary prefix, registers the installed
#       driver entry and the installed sample data source with odbcinst in a
#       private folder, and runs isql where empty folders lie over the source
#       and build trees (a mount namespace of its own): the library, its
#       message files, the entry's path and the driver's configuration file
#       beside the library must all come from the installed tree.
#   first_hour.sh run-query BUILD SOURCE
#       scripts/run-query.sh with a statement that works and one the engine
#       rejects: the first one's rows are shown, the error is shown, and the
#       script exits with 1.
set -euo pipefail
action=${1:?installed-tree or run-query}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

case "$action" in
installed-tree)
  build=${2:?build tree}
  source=${3:?source tree}
  emulator=${4:?emulator state folder}
  # Another process's mount namespace: as root, or as root of a user namespace.
  if unshare -m true 2>/dev/null; then
    namespace=(unshare -m)
  elif unshare -r -m true 2>/dev/null; then
    namespace=(unshare -r -m)
  elif [ "${KELVRA_TESTS_STRICT:-}" = 1 ]; then
    fail "no mount namespace here to hide the trees in (KELVRA_TESTS_STRICT=1: a check that cannot run fails)"
  else
    echo "no mount namespace here to hide the trees in: skipped"
    exit 77
  fi
  tmp=$(mktemp -d /tmp/zorbel-installed.XXXXXX)
  trap 'rm -rf "$tmp"' EXIT
  prefix=$tmp/prefix
  cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }
  library=$(find "$prefix" -name libzorbelodbc.so)
  [ -f "$(dirname "$library")/en-US/ZMessages.xml" ] || fail "no message files beside $library"

  token=installed-tree-$$
  port=$(/usr/bin/python3 - "$emulator/state.json" "$token" <<'PY'
import json, sys, urllib.request
port = json.load(open(sys.argv[1]))["http_port"]
request = urllib.request.Request("http://127.0.0.1:%d/__control/accounts" % port,
                                 data=json.dumps({"token": sys.argv[2]}).encode(), method="POST")
urllib.request.build_opener(urllib.request.ProxyHandler({})).open(request, timeout=30).read()
print(port)
PY
)
  # The driver's own file beside the library: the endpoint, and log settings a
  # user gets wrong (a level the driver does not know, a folder that is not there).
  cat >"$(dirname "$library")/zorbel.odbc.ini" <<INI
[Driver]
DefaultEndpoint = http://127.0.0.1:$port/
LogLevel = verbose
LogPath = $tmp/no/such/folder
INI
  mkdir -p "$tmp/etc" "$tmp/home"
  : >"$tmp/etc/odbcinst.ini"
  : >"$tmp/etc/odbc.ini"
  sed "s/<your API token>/$token/" "$prefix/share/zorbelodbc/odbc.ini.sample" >"$tmp/odbc.ini"

  # Inside: the trees hidden, a clean environment, the installed files only.
  "${namespace[@]}" env -i PATH="$PATH" LANG=C.UTF-8 HOME="$tmp/home" ODBCSYSINI="$tmp/etc" \
    bash -s "$build" "$source" "$tmp" "$prefix" "$library" <<'INSIDE'
set -euo pipefail
build=$1 source=$2 tmp=$3 prefix=$4 library=$5
for tree in "$build" "$source"; do
  if [ -d "$tree" ]; then
    mount -t tmpfs -o size=1m none "$tree"
  fi
done
[ ! -e "$build/src/driver/libzorbelodbc.so" ] || { echo "FAILED: the build tree is still there" >&2; exit 1; }
cd "$tmp"
odbcinst -i -d -f "$prefix/share/zorbelodbc/odbcinst.ini" >/dev/null
registered=$(odbcinst -q -d -n ZorbelODBC | sed -n 's/^Driver *= *//p')
[ "$registered" = "$library" ] || { echo "FAILED: the entry names $registered, not $library" >&2; exit 1; }
odbcinst -i -s -l -f odbc.ini >/dev/null
printf 'SELECT name FROM customers WHERE id = 1\nSELECT nope FROM missing_table\n' |
  isql -v -b zorbel-hive >out.txt 2>err.txt || true
echo "--- isql's output"; cat out.txt; echo "--- isql's standard error"; cat err.txt; echo "---"
grep -q "Ada Lovelace" out.txt || { echo "FAILED: no rows" >&2; exit 1; }
# The text comes from the installed message files.
grep -q "(1033) The query failed: SemanticException: no such table: missing_table" out.txt ||
  { echo "FAILED: no message text for the failed query" >&2; exit 1; }
# One word about each log setting, no log lines.
[ "$(grep -c '^ODBC driver log: ' err.txt)" = 2 ] &&
  grep -q '^ODBC driver log: LogLevel "verbose" is not a level' err.txt &&
  grep -q "^ODBC driver log: cannot write $tmp/no/such/folder/zorbel_driver.log;" err.txt &&
  [ "$(grep -vc '^\[ISQL\]ERROR\|^ODBC driver log: ' err.txt)" = 0 ] ||
  { echo "FAILED: the log settings were not reported once each" >&2; exit 1; }
INSIDE
  echo "OK: the installed tree at $prefix stands alone"
  ;;
run-query)
  build=${2:?build tree}
  source=${3:?source tree}
  status=0
  output=$(KELVRA_BUILD_DIR="$build" "$source/scripts/run-query.sh" --no-deps \
             "$(printf 'SELECT name FROM customers\nSELECT nope FROM missing_table')" 2>&1) || status=$?
  printf '%s\n' "$output"
  [ "$status" = 1 ] || fail "run-query.sh exited with $status"
  grep -q "Ada Lovelace" <<<"$output" || fail "the first statement's rows are missing"
  grep -q "no such table: missing_table" <<<"$output" || fail "the error is not shown"
  echo "OK: run-query.sh fails with the query"
  ;;
*)
  fail "unknown action $action"
  ;;
esac
