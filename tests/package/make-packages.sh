#!/usr/bin/env bash
# Makes the packages of a build by its `package` target, into an empty
# OUT_DIR (FARES_PACKAGE_DIR) rather than the build tree, under umask 077
# (their modes must not follow the builder's), for the package checks; and
# checks that OUT_DIR then holds the packages named and nothing else but the
# staged trees (check_packages, package-lib.sh: each of mode 0644, its
# checksum beside it, of mode 0644, which `sha256sum -c` accepts there).
#   make-packages.sh BUILD_DIR OUT_DIR PACKAGE...
set -euo pipefail
usage="usage: make-packages.sh BUILD_DIR OUT_DIR PACKAGE..."
build=${1:?$usage}
out=${2:?$usage}
shift 2
[ $# -gt 0 ] || { echo "$usage"; exit 1; }
source "$(dirname "$0")/package-lib.sh"
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
(umask 077 && FARES_PACKAGE_DIR=$out run cmake --build "$build" --target package)
expected=$(for package in "$@"; do printf '%s\n%s.sha256\n' "$package" "$package"; done | LC_ALL=C sort)
actual=$(cd "$out" && find . -mindepth 1 -maxdepth 1 ! -name package-stage | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "$out holds not the packages and checksums it should:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
check_packages "$out" "$@"
