#!/usr/bin/env bash
# Makes the packages of a build into an empty OUT_DIR as its `package` target
# makes them into the build tree, under umask 077 (their modes must not follow
# the builder's), for the package checks; and checks that OUT_DIR then holds
# the packages named, each with its SHA-256 checksum beside it in the form
# that `sha256sum -c` reads and accepts in that folder, and nothing else but
# the staged trees.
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
(umask 077 && run cmake -DFARES_PACKAGE_DIR="$out" -P "$build/make-packages.cmake")
expected=$(for package in "$@"; do printf '%s\n%s.sha256\n' "$package" "$package"; done | LC_ALL=C sort)
actual=$(cd "$out" && find . -mindepth 1 -maxdepth 1 ! -name package-stage | sed 's|^\./||' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "$out holds not the packages and checksums it should:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
for package in "$@"; do
  checked=$(cd "$out" && run sha256sum --check --strict "$package.sha256")
  [ "$checked" = "$package: OK" ] || { echo "sha256sum -c $package.sha256: $checked"; exit 1; }
done
echo "made $*, each with its checksum"
