#!/usr/bin/env bash
# Makes the .deb of a build under umask 077 (its modes must not follow the
# builder's) and runs lintian on it as pedantically as it goes: any tag that
# the package does not override fails.
#   check-lintian.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-lintian.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(umask 077 && cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
tags=$(lintian --info --display-info --pedantic --display-experimental "$work"/out/*.deb 2>/dev/null |
       grep -E '^[EWIPX]: ' || true)
if [ -n "$tags" ]; then
  echo "lintian: tags not overridden:"; echo "$tags"; exit 1
fi
echo "lintian: no tag but the overridden ones"
