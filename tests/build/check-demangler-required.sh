#!/usr/bin/env bash
# A configure that cannot find libiberty's demangler stops and names the
# package, unless the builder asks for mangled names; the folders where it
# was found are hidden from the search to make it missing.
#   check-demangler-required.sh SOURCE_DIR INCLUDE_DIR LIBRARY
set -euo pipefail
source_dir=$1
hidden="$2;$(dirname "$3")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
configure() {
  cmake -S "$source_dir" -B "$work/$1" -G Ninja -DFARES_TESTS=OFF -DCMAKE_IGNORE_PATH="$hidden" "${@:2}" >"$work/$1.log" 2>&1
}
if configure missing; then
  echo "configured without the demangler and without being asked to"; exit 1
fi
grep -q 'libiberty-dev' "$work/missing.log" || { echo "the error does not name libiberty-dev:"; cat "$work/missing.log"; exit 1; }
configure asked -DFARES_DEMANGLE=OFF || { echo "FARES_DEMANGLE=OFF does not configure:"; cat "$work/asked.log"; exit 1; }
grep -q 'Demangled function names: FALSE' "$work/asked.log" || { echo "no word of the mangled names:"; cat "$work/asked.log"; exit 1; }
echo "without the demangler: an error naming libiberty-dev, or mangled names when asked"
