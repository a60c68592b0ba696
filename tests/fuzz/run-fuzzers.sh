#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build for a bounded time, all at once,
# on a copy of its seed corpus. Fails on any finding, and keeps the input that
# shows it, with the target's log, in a folder of the build named at the end.
set -euo pipefail
build=${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
# The build's list of the targets, written by tests/fuzz/CMakeLists.txt.
mapfile -t targets <"$build/tests/fuzz/targets.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pids=()
for target in "${targets[@]}"; do
  cp -r "$here/corpus/$target" "$work/$target"
  "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/$target-" "$work/$target" >"$work/$target.log" 2>&1 &
  pids+=($!)
done
status=0
findings=
for i in "${!pids[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$target.log" || true)"
    continue
  fi
  echo "$target: FINDING"; tail -n 30 "$work/$target.log"; status=1
  [ -n "$findings" ] || findings=$(mktemp -d "$(cd "$build" && pwd)/fuzz-findings.XXXXXX")
  mv "$work/$target.log" "$findings/"
  for input in "$work/$target"-*; do
    [ -e "$input" ] || continue
    mv "$input" "$findings/"
    echo "$target: the input kept as $findings/${input##*/}; to run it again:"
    echo "  $build/tests/fuzz/${target}_fuzz $findings/${input##*/}"
  done
done
[ -z "$findings" ] || echo "findings and their logs: $findings"
exit $status
