#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12. Safe to run again:
# it only talks to apt when a package is missing, and says nothing when all are there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  locales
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

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi


# The npm test peers (s3rver, azurite).
bash "$(dirname "$0")/npm-peers.sh"
