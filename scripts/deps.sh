#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the README's examples need, when
# any is missing. Everything it says goes to standard error, so that a caller's standard output
# stays its own.
set -euo pipefail
exec >&2
packages=(cmake g++ make clang libclang-rt-14-dev rapidjson-dev libdraco-dev draco libgtest-dev libgmock-dev
          libbenchmark-dev nlohmann-json3-dev python3)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi
