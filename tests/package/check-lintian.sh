#!/usr/bin/env bash
# Makes the .deb of a build under umask 077 (its modes must not follow the
# builder's) and runs lintian on it as pedantically as it goes: any tag that
# the package does not override fails, and so does a lintian that fails,
# complains, or shows none of the overridden tags, since it then has not
# looked at the package.
#   check-lintian.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check-lintian.sh BUILD_DIR}
source "$(dirname "$0")/package-lib.sh"
need lintian lintian
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$(umask 077 && make_package "$build" DEB "$work/out")
# The overridden tags shown, and no failure status for them: lintian's own
# status then says whether it could do its work.
status=0
lintian --info --display-info --pedantic --display-experimental --show-overrides --fail-on none \
  "$deb" >"$work/tags" 2>"$work/errors" || status=$?
# Lintian's one remark on a run as root is no verdict on the package.
grep -v '^running with root privileges is not recommended!$' "$work/errors" >"$work/complaints" || true
if [ $status -ne 0 ] || [ -s "$work/complaints" ]; then
  echo "lintian failed (status $status):"; cat "$work/complaints" "$work/tags"; exit 1
fi
tags=$(grep -E '^[EWIPXC]: ' "$work/tags" || true)
if [ -n "$tags" ]; then
  echo "lintian: tags not overridden:"; echo "$tags"; exit 1
fi
if ! grep -qE '^O: fares: ' "$work/tags"; then
  echo "lintian shows none of the overridden tags: it has not looked at the package"
  cat "$work/tags"; exit 1
fi
echo "lintian: no tag but the overridden ones"
