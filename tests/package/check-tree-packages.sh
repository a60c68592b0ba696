#!/usr/bin/env bash
# The `package` target of a tree that a CMake user makes of the sources with
# GENERATOR, in a folder of its own outside the source tree: Unix Makefiles,
# CMake's default, runs each link in the program's folder, where Ninja runs
# it at the top of the tree, and its linker maps name the build's own
# archives from there. Configured with CMAKE_OPTION..., built, and its
# packages made, all under umask 077, the tree holds DEB and TARBALL, named
# as in REFERENCE's folder, each of mode 0644 with its checksum
# (check_packages, package-lib.sh); the .deb's Built-Using and the names of
# its files are those of REFERENCE, the .deb of the tree that runs the check.
#   check-tree-packages.sh SOURCE_DIR GENERATOR REFERENCE_DEB TARBALL [CMAKE_OPTION...]
set -euo pipefail
usage="usage: check-tree-packages.sh SOURCE_DIR GENERATOR REFERENCE_DEB TARBALL [CMAKE_OPTION...]"
source_dir=$(cd "${1:?$usage}" && pwd -P)
generator=${2:?$usage}
reference=${3:?$usage}
tarball=${4:?$usage}
shift 4
source "$(dirname "$0")/package-lib.sh"
[ -s "$reference" ] || { echo "no package $reference"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$(cd "$work" && pwd -P)/tree
[[ $tree/ != "$source_dir"/* ]] || { echo "$tree is inside the source tree $source_dir"; exit 1; }
deb=$(basename "$reference")

(umask 077 &&
 run cmake -S "$source_dir" -B "$tree" -G "$generator" "$@" >/dev/null &&
 run cmake --build "$tree" >/dev/null &&
 run cmake --build "$tree" --target package >/dev/null)
check_packages "$tree" "$deb" "$tarball"

field() { run dpkg-deb --field "$1" Built-Using; }
[ "$(field "$tree/$deb")" = "$(field "$reference")" ] ||
  { echo "Built-Using: $(field "$tree/$deb"), not $(field "$reference") as in $reference"; exit 1; }
names() { run dpkg-deb --contents "$1" | awk '{ print $6 }'; }
if ! diff <(names "$reference") <(names "$tree/$deb"); then
  echo "the .deb of the $generator tree does not hold the files of $reference"; exit 1
fi
echo "a $generator tree outside the source makes its .deb and tarball"
