#!/usr/bin/env bash
# The driver-manager environment of the end-to-end tests, in a folder of the
# build tree that nothing else uses.
#   odbcenv.sh setup DIR TESTLIB ZORBELLIB EMULATOR-DIR SOURCE-DIR
#       registers both driver libraries and their data sources with odbcinst
#       into DIR/etc (unixODBC's ODBCSYSINI; iODBC reads the same files through
#       SYSODBCINI and SYSODBCINSTINI), writes the drivers' own configuration
#       file and gives the emulator an account for the "zorbel" data source.
#   odbcenv.sh run DIR SANITIZER COMMAND...
#       runs the command in that environment (an empty HOME; with a sanitizer
#       build, its run-time preloaded, since the managers and Python are not
#       built with it).
set -euo pipefail
action=${1:?setup or run}
dir=${2:?folder}

case "$action" in
setup)
  testlib=${3:?test driver library}
  zorbellib=${4:?service driver library}
  emulator=${5:?emulator state folder}
  source=${6:?source folder}
  rm -rf "$dir"
  mkdir -p "$dir/etc" "$dir/home"
  : >"$dir/etc/odbcinst.ini"
  : >"$dir/etc/odbc.ini"
  cat >"$dir/drivers.ini" <<INI
[KelvraTest]
Description = The export layer over the framework's test driver
Driver = $testlib
Threading = 0
DontDLClose = 1

[ZorbelODBC]
Description = The Zorbel ODBC driver
Driver = $zorbellib
Threading = 0
DontDLClose = 1
INI
  http_port=$(/usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["http_port"])' "$emulator/state.json")
  cat >"$dir/sources.ini" <<INI
[kelvra-test]
Driver = KelvraTest
Description = The test driver

[zorbel]
Driver = ZorbelODBC
Description = The service emulator through Presto
DSI = Presto
APITOKEN = e2e-token
CLUSTER_LABEL = default
ENDPOINT = http://127.0.0.1:$http_port/
USE_S3 = false
INI
  ODBCSYSINI="$dir/etc" odbcinst -i -d -f "$dir/drivers.ini" >/dev/null
  ODBCSYSINI="$dir/etc" odbcinst -i -s -l -f "$dir/sources.ini" >/dev/null
  # The driver reaches the emulator's object stores (the S3 route, azurite,
  # the Oracle stores) over HTTPS trusting the test CA, and reads result files
  # in small ranges, so that a modest result takes several.
  /usr/bin/python3 - "$emulator/state.json" "$source" >"$dir/kelvra.ini" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
print("[Driver]")
print("ErrorMessagesPath=%s/resources/messages/" % sys.argv[2])
print("CAFile=%s" % state["ca_file"])
print("S3Endpoint=https://127.0.0.1:%d/__s3/" % state["https_port"])
print("OracleBMCHost=127.0.0.1:%d" % state["bmc_port"])
if state.get("stores"):
    print("AzureBlobEndpoint=https://127.0.0.1:%d/%s" % (state["azurite_port"], state["azurite_account"]))
print("DownloadChunkSize=1024")
PY
  /usr/bin/python3 - "$http_port" <<'PY'
import sys, urllib.request
request = urllib.request.Request("http://127.0.0.1:%s/__control/accounts" % sys.argv[1],
                                 data=b'{"token": "e2e-token"}', method="POST")
urllib.request.build_opener(urllib.request.ProxyHandler({})).open(request, timeout=30).read()
PY
  ;;
run)
  sanitizer=${3:?sanitizer: none, asan or tsan}
  shift 3
  export ODBCSYSINI="$dir/etc"
  export SYSODBCINI="$dir/etc/odbc.ini" SYSODBCINSTINI="$dir/etc/odbcinst.ini"
  unset ODBCINI ODBCINSTINI
  export HOME="$dir/home"
  export KELVRAINI="$dir/kelvra.ini"
  case "$sanitizer" in
  asan)
    export LD_PRELOAD="$(gcc -print-file-name=libasan.so):$(gcc -print-file-name=libubsan.so)"
    # The managers and the interpreter keep memory to the end: only our faults count.
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    ;;
  tsan)
    export LD_PRELOAD="$(gcc -print-file-name=libtsan.so)"
    # The suppressions drop only what the managers' own code does (see
    # tsan.supp); tests/e2e/planted proves that a race in the driver reached
    # through a manager is still reported.
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
    TSAN_OPTIONS+=":suppressions=$(cd "$(dirname "$0")" && pwd)/tsan.supp"
    ;;
  esac
  exec "$@"
  ;;
*)
  echo "unknown action $action" >&2
  exit 2
  ;;
esac
