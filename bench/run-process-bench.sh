#!/usr/bin/env bash
# Whole-process benchmark: the four programs on scripted dialogues, interleaved
# with the floor program and an iostream dayfare, then the failure stop, then
# the 1 GiB inputs against cat, from a file and from a pipe. Builds what it
# needs in build/bench.
#   bench/run-process-bench.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-400}
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
b=build/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '2\n12.5\n\n' >"$work/dayfare"
printf '12\n250\n1\n\n' >"$work/duofare"
printf '12\n4\n250\n\n' >"$work/quadfare"
printf '30000\n20000\n1\n\n' >"$work/hometax"
printf 'abc\n' >"$work/abc"

echo "## Normal runs ($rounds interleaved rounds)"
"$b/bench/process_bench" "$rounds" \
  "floor=$work/dayfare=$b/bench/floor" \
  "dayfare=$work/dayfare=$b/rental/dayfare" \
  "duofare=$work/duofare=$b/rental/duofare" \
  "quadfare=$work/quadfare=$b/rental/quadfare" \
  "hometax=$work/hometax=$b/tax/hometax" \
  "iostream dayfare=$work/dayfare=$b/bench/iostream_dayfare"

echo
echo "## Failure stop with back-trace against a normal run"
"$b/bench/process_bench" "$((rounds / 4))" \
  "dayfare=$work/dayfare=$b/rental/dayfare" \
  "dayfare abc=$work/abc=$b/rental/dayfare" \
  "duofare=$work/duofare=$b/rental/duofare" \
  "duofare abc=$work/abc=$b/rental/duofare" \
  "quadfare=$work/quadfare=$b/rental/quadfare" \
  "quadfare abc=$work/abc=$b/rental/quadfare" \
  "hometax=$work/hometax=$b/tax/hometax" \
  "hometax abc=$work/abc=$b/tax/hometax"

echo
echo "## A floating-point fault with its callers, against a normal run"
printf '12\n4\nnan\n\n' >"$work/quadfare-nan"
printf 'Nan\n0\n0\n' >"$work/hometax-nan"
"$b/bench/process_bench" "$((rounds / 4))" \
  "quadfare=$work/quadfare=$b/rental/quadfare" \
  "quadfare nan=$work/quadfare-nan=$b/rental/quadfare" \
  "hometax=$work/hometax=$b/tax/hometax" \
  "hometax nan=$work/hometax-nan=$b/tax/hometax"

echo
echo "## 1 GiB of blank lines before an entry, and a 1 GiB line after one, against cat"
head -c $((1 << 30)) /dev/zero | tr '\0' '\n' >"$work/blanks"
printf '2\n12.5\n\n' >>"$work/blanks"
{ printf '2 '; head -c $((1 << 30)) /dev/zero | tr '\0' 'x'; printf '\n12.5\n\n'; } >"$work/line"
# The same dialogue after 4 MiB of blank lines: the peak resident size must not
# grow with the input.
{ head -c $((4 << 20)) /dev/zero | tr '\0' '\n'; printf '2\n12.5\n\n'; } >"$work/blanks-4m"
# Every run reads the same cached files.
cat "$work/blanks" "$work/line" "$work/blanks-4m" >/dev/null
echo "### From a file"
"$b/bench/process_bench" 9 \
  "cat blanks=$work/blanks=/bin/cat" \
  "dayfare blanks=$work/blanks=$b/rental/dayfare" \
  "dayfare 4 MiB blanks=$work/blanks-4m=$b/rental/dayfare"
"$b/bench/process_bench" 9 \
  "cat line=$work/line=/bin/cat" \
  "dayfare line=$work/line=$b/rental/dayfare"
echo "### From a pipe (cat FILE | ...)"
"$b/bench/process_bench" 9 \
  "cat | cat blanks=|$work/blanks=/bin/cat" \
  "cat | dayfare blanks=|$work/blanks=$b/rental/dayfare" \
  "cat | dayfare 4 MiB=|$work/blanks-4m=$b/rental/dayfare"
"$b/bench/process_bench" 9 \
  "cat | cat line=|$work/line=/bin/cat" \
  "cat | dayfare line=|$work/line=$b/rental/dayfare"
