#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian packages only.
# Idempotent and quiet: apt-get runs only when a package is missing.
set -euo pipefail

packages=(
  g++ clang cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libtinyxml2-dev libmsgpack-dev libcurl4-openssl-dev libcpp-httplib-dev
  libssl-dev libclang-rt-14-dev
  openjdk-17-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
