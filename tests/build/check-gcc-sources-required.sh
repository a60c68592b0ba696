#!/usr/bin/env bash
# A configure that cannot find GCC's sources, from which libbacktrace and the
# demangler are compiled, stops and names the package, unless the builder asks
# for reports without source lines; then nothing of GCC's sources is read.
# With a toolchain file, the same for that platform (Windows: its .zip's
# licence notices quote texts kept in the repository, not GCC's files).
#   check-gcc-sources-required.sh SOURCE_DIR [TOOLCHAIN_FILE]
set -euo pipefail
source_dir=$1
toolchain=()
[ $# -lt 2 ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE="$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
configure() {
  cmake -S "$source_dir" -B "$work/$1" -G Ninja -DFARES_TESTS=OFF "${toolchain[@]}" \
    -DFARES_GCC_SOURCE="$work/no-such-gcc.tar.xz" "${@:2}" >"$work/$1.log" 2>&1
}
if configure missing; then
  echo "configured without GCC's sources and without being asked to"; exit 1
fi
grep -q 'gcc-[0-9]*-source' "$work/missing.log" || { echo "the error does not name gcc-N-source:"; cat "$work/missing.log"; exit 1; }
configure asked -DFARES_SOURCE_LINES=OFF || { echo "FARES_SOURCE_LINES=OFF does not configure:"; cat "$work/asked.log"; exit 1; }
grep -q 'Back-trace with source lines: OFF' "$work/asked.log" || { echo "no word of the reports without lines:"; cat "$work/asked.log"; exit 1; }
# Nothing of GCC's sources is read then: none extracted.
[ ! -e "$work/asked/gcc-source" ] || { echo "FARES_SOURCE_LINES=OFF extracts GCC's sources"; exit 1; }
echo "without GCC's sources${2:+ ($(basename "$2"))}: an error naming gcc-N-source, or reports without lines when asked"
