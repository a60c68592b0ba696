#!/usr/bin/env bash
# Builds one commit twice, in two clones at different paths, with nothing set
# by the builder (no SOURCE_DATE_EPOCH), and compares what ships byte for
# byte: the programs, the .deb, the .exe files and the .zip.
#   check-reproducible.sh [REPOSITORY] [COMMIT]
set -euo pipefail
repo=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
commit=${2:-HEAD}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH
build() {
  git clone -q "$repo" "$1" && git -C "$1" checkout -q "$commit"
  (cd "$1" &&
   cmake --preset release -DFARES_TESTS=OFF >/dev/null && cmake --build --preset release >/dev/null &&
   (cd build/release && cpack -G DEB -B "$1/out" >/dev/null) &&
   cmake --preset windows -DFARES_TESTS=OFF >/dev/null && cmake --build --preset windows >/dev/null &&
   (cd build/windows && cpack -G ZIP -B "$1/out" >/dev/null))
}
build "$work/first/fares"
build "$work/second/elsewhere/fares-again"
status=0
for f in build/release/rental/dayfare build/release/rental/duofare build/release/rental/quadfare \
         build/release/tax/hometax build/windows/rental/dayfare.exe build/windows/rental/duofare.exe \
         build/windows/rental/quadfare.exe build/windows/tax/hometax.exe \
         out/fares_1.0.0_amd64.deb out/fares-1.0.0-windows-x86_64.zip; do
  if ! cmp -s "$work/first/fares/$f" "$work/second/elsewhere/fares-again/$f"; then
    echo "differs between the two builds: $f"; status=1
  fi
done
[ $status -eq 0 ] && echo "two builds at two paths: the same bytes"
exit $status
