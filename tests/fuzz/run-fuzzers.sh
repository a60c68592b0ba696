#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build for a bounded time, all at once,
# on a copy of its seed corpus. Fails on any finding.
set -euo pipefail
build=${1:?usage: run-fuzzers.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
for target in reader real_token integer_token amount; do
  cp -r "$here/corpus/$target" "$work/$target"
  "$build/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$work/$target-" "$work/$target" >"$work/$target.log" 2>&1 &
  pids+=($!)
done
status=0
targets=(reader real_token integer_token amount)
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/${targets[$i]}.log" || true)"
  else
    echo "${targets[$i]}: FINDING"; tail -n 30 "$work/${targets[$i]}.log"; status=1
  fi
done
rm -rf "$work"
exit $status
