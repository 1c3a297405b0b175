#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12. Safe to run again:
# it only talks to apt when a package is missing, and says nothing when all are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  locales tzdata
  libicu-dev
  unixodbc unixodbc-dev odbcinst
  libiodbc2 iodbc
  bison flex
  googletest libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
  libssl-dev libcurl4-openssl-dev libcurlpp-dev zlib1g-dev
  libpoco-dev libpcre3-dev libexpat1-dev rapidjson-dev
  libgssapi-krb5-2
  python3-pyodbc python3-pytest python3-cryptography
  microsocks
  curl
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed'; then
    missing+=("$p")
  fi
done

# A fresh machine often runs apt on its own just after boot (daily updates):
# apt-get is then tried again until its lock is free, for this long at most.
# (apt's own DPkg::Lock::Timeout covers dpkg's lock only, not that of
# "apt-get update" on the package lists.)
lock_wait=${KELVRA_APT_LOCK_WAIT:-600}

# apt_get ARGUMENTS...: apt-get; when another apt or dpkg holds a lock it
# needs, says so and tries again every few seconds, up to lock_wait seconds.
# A call that failed on a lock has changed nothing.
apt_get() {
  local errors status deadline=$((SECONDS + lock_wait)) said=""
  errors=$(mktemp)
  while :; do
    status=0
    "${sudo_cmd[@]}" apt-get "$@" 2>"$errors" || status=$?
    if [ "$status" -eq 0 ] || ! grep -q 'Could not get lock' "$errors" || [ "$SECONDS" -ge "$deadline" ]; then
      break
    fi
    if [ -z "$said" ]; then
      echo "Another apt or dpkg holds its lock: waiting up to ${lock_wait} s for it to finish" >&2
      said=1
    fi
    sleep 5
  done
  cat "$errors" >&2
  rm -f "$errors"
  return "$status"
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi


# The npm test peers (s3rver, azurite).
bash "$(dirname "$0")/npm-peers.sh"
