#!/usr/bin/env bash
# A check fails when a tool it needs is missing, fails, or gives no verdict:
# runs the check three times, with TOOL missing from PATH, with a TOOL that
# complains and exits with status 2, and with a TOOL that says nothing and
# exits with success; each run must fail.
#   check-broken-tool.sh TOOL CHECK [ARGUMENT...]
set -euo pipefail
tool=${1:?usage: check-broken-tool.sh TOOL CHECK [ARGUMENT...]}
shift
[ $# -gt 0 ] || { echo "usage: check-broken-tool.sh TOOL CHECK [ARGUMENT...]"; exit 1; }
command -v "$tool" >/dev/null || { echo "$tool is missing here already: nothing to break"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every command of PATH but TOOL, in one folder.
mkdir "$work/without"
IFS=: read -ra folders <<<"$PATH"
for folder in "${folders[@]}"; do
  for command in "$folder"/*; do
    name=${command##*/}
    if [ "$name" != "$tool" ] && [ -x "$command" ] && [ ! -e "$work/without/$name" ]; then
      ln -s "$command" "$work/without/$name"
    fi
  done
done
mkdir "$work/failing" "$work/silent"
printf '#!/bin/sh\necho "%s: cannot work today" >&2\nexit 2\n' "$tool" >"$work/failing/$tool"
printf '#!/bin/sh\nexit 0\n' >"$work/silent/$tool"
chmod +x "$work/failing/$tool" "$work/silent/$tool"

# TOOL as an extended regular expression, and as a word of its own (not
# within a path or a file name such as fares.tar.gz).
name=$(sed 's/[][\\.*^$+?(){}|/]/\\&/g' <<<"$tool")
word="(^|[^[:alnum:]_./-])$name([^[:alnum:]_./-]|\$)"
status=0
for broken in without failing silent; do
  case $broken in
    without) path=$work/without ;;
    *) path=$work/$broken:$PATH ;;
  esac
  code=0
  PATH=$path "$@" >"$work/output" 2>&1 || code=$?
  case $broken in
    without) reason="$name( is missing|: (command )?not found|: No such file or directory)" ;;
    failing) reason="$name: cannot work today" ;;
    silent) reason=$word ;;
  esac
  if [ $code -eq 0 ]; then
    echo "$(basename "$1") passes with $tool $broken:"; cat "$work/output"; status=1
  elif ! grep -qE -- "$reason" "$work/output"; then
    echo "$(basename "$1") fails with $tool $broken (status $code), but does not say that $tool is why:"
    cat "$work/output"; status=1
  else
    echo "$(basename "$1") fails with $tool $broken (status $code): $(grep -E -- "$reason" "$work/output" | head -n 1)"
  fi
done
exit $status
