#!/usr/bin/env bash
# Installs the npm test peers into node_modules/ of the checkout, at the
# versions package-lock.json pins: the local object stores of the result-storage
# tests (s3rver, azurite), the engines' SQL grammars that check the translation
# corpus (dt-sql-parser), and node's odbc package, a client library whose call
# order the end-to-end tests run (its install script builds it against
# unixODBC's headers: package.json's allowScripts lets it run; it is optional,
# so that a failed build leaves the other peers installed and only its tests
# fail).
# Node and npm come from Debian where the machine has none. Quiet and quick when
# all is there: npm ci runs again only when the lock file changed. Run by
# scripts/setup-deps.sh, and by the emulator's start so that a checkout that
# never ran the set-up still gets its stores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v npm >/dev/null 2>&1; then
  echo "Installing: nodejs npm"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  # libnode-dev: the headers that odbc's native build compiles against.
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends nodejs npm libnode-dev >/dev/null
fi
# odbc's build takes node's headers from the machine: without a nodedir,
# node-gyp would download them, which a closed network refuses, and the
# optional package would be left out without a word.
if [ -z "$(npm config get nodedir 2>/dev/null | grep -v '^undefined$' || true)" ] && [ -f /usr/include/node/node.h ]; then
  export npm_config_nodedir=/usr
fi
lock_sum=$(sha256sum "$root/package-lock.json" | cut -d' ' -f1)
if [ "$(cat "$root/node_modules/.lock-sum" 2>/dev/null)" != "$lock_sum" ]; then
  echo "Installing the npm test peers (s3rver, azurite, dt-sql-parser, odbc)"
  (cd "$root" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  if [ -d "$root/node_modules/odbc/lib/bindings" ]; then
    echo "$lock_sum" >"$root/node_modules/.lock-sum"
  else
    # The next run tries again.
    echo "npm-peers: node's odbc package did not build; its end-to-end tests will fail (node-gyp needs node's headers, /usr/include/node)" >&2
  fi
fi
