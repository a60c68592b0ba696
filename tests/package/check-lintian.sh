#!/usr/bin/env bash
# Runs lintian on the .deb of a build, made under umask 077
# (make-packages.sh), as pedantically as it goes: any tag that the package
# does not override fails, and so does a lintian that fails, complains, or
# shows none of the overridden tags, since it then has not looked at the
# package.
#   check-lintian.sh DEB
set -euo pipefail
deb=${1:?usage: check-lintian.sh DEB}
source "$(dirname "$0")/package-lib.sh"
[ -s "$deb" ] || { echo "no package $deb"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The overridden tags shown, and no failure status for them: lintian's own
# status then says whether it could do its work.
run lintian --info --display-info --pedantic --display-experimental --show-overrides --fail-on none \
  "$deb" >"$work/tags" 2>"$work/errors"
# Lintian's one remark on a run as root is no verdict on the package.
grep -v '^running with root privileges is not recommended!$' "$work/errors" >"$work/complaints" || true
if [ -s "$work/complaints" ]; then
  echo "lintian complains:"; cat "$work/complaints" "$work/tags"; exit 1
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
