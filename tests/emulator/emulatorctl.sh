#!/usr/bin/env bash
# Starts or stops the service emulator of the tests.
#   emulatorctl.sh start DIR   makes the test CA and the server certificate in DIR
#                              (once), starts the emulator, waits for DIR/state.json
#   emulatorctl.sh stop DIR    stops the emulator started in DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
action=${1:?start or stop}
dir=${2:?state directory}
python=/usr/bin/python3

running_pid() {
  [ -f "$dir/emulator.pid" ] || return 1
  local pid
  pid=$(cat "$dir/emulator.pid")
  kill -0 "$pid" 2>/dev/null || return 1
  echo "$pid"
}

stop() {
  local pid
  if pid=$(running_pid); then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rm -f "$dir/emulator.pid" "$dir/state.json"
}

make_certificates() {
  [ -f "$dir/server.pem" ] && [ -f "$dir/ca.pem" ] && [ -f "$dir/oracle_key.pem" ] && return 0
  local work
  work=$(mktemp -d)
  openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Zorbel Test CA" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign \
    -keyout "$work/ca.key" -out "$work/ca.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
    -keyout "$work/server.key" -out "$work/server.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n' \
    >"$work/server.ext"
  openssl x509 -req -days 30 -in "$work/server.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" \
    -CAcreateserial -extfile "$work/server.ext" -out "$work/server.pem" 2>/dev/null
  # The RSA key that signs the requests to the Oracle BMC store (the store
  # knows its public half).
  openssl genrsa -traditional -out "$work/oracle_key.pem" 2048 2>/dev/null
  mv "$work/ca.pem" "$work/server.pem" "$work/server.key" "$work/oracle_key.pem" "$dir/"
  rm -rf "$work"
}

case "$action" in
start)
  mkdir -p "$dir"
  stop
  make_certificates
  # s3rver and azurite run beside the emulator; a checkout without them gets them.
  bash "$here/../../scripts/npm-peers.sh" >&2 || echo "the npm test peers could not be installed" >&2
  setsid "$python" -B "$here/emulator.py" --state-dir "$dir" --cert "$dir/server.pem" --key "$dir/server.key" \
    --ca "$dir/ca.pem" --oracle-key "$dir/oracle_key.pem" >"$dir/emulator.log" 2>&1 </dev/null &
  echo $! >"$dir/emulator.pid"
  # Longer than the emulator's own waits for its two stores (a minute each),
  # so that on a loaded machine it is the emulator that says what is missing;
  # the wait ends as soon as the ports are reported.
  for _ in $(seq 1500); do
    [ -f "$dir/state.json" ] && exit 0
    running_pid >/dev/null || { cat "$dir/emulator.log" >&2; echo "the emulator did not start" >&2; exit 1; }
    sleep 0.1
  done
  cat "$dir/emulator.log" >&2
  echo "the emulator did not report its ports" >&2
  stop
  exit 1
  ;;
stop)
  stop
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
