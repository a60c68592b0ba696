# Sourced by the package checks. A check fails when a tool it needs is
# missing or fails, and when it finds nothing to look at: never passes for
# want of a verdict.

# need TOOL PACKAGE: TOOL is on PATH, or the check stops naming its package.
need() {
  command -v "$1" >/dev/null || { echo "$1 is missing (Debian: $2)" >&2; exit 1; }
}

# make_package BUILD_DIR GENERATOR OUT_DIR: cpack makes the package of the
# build into OUT_DIR, and beside it its SHA-256 checksum, which must hold;
# prints the package's path, the one file of its kind there.
make_package() {
  local build=$1 generator=$2 out=$3 log status=0 packages extension
  need cpack cmake
  need sha256sum coreutils
  case $generator in
    TGZ) extension=tar.gz ;;
    *) extension=${generator,,} ;;
  esac
  log=$(cd "$build" && cpack -G "$generator" -B "$out" 2>&1) || status=$?
  if [ $status -ne 0 ]; then
    printf 'cpack -G %s failed (status %s):\n%s\n' "$generator" "$status" "$log" >&2; exit 1
  fi
  packages=$(find "$out" -maxdepth 1 -type f -name "*.$extension")
  if [ -z "$packages" ] || [ "$(wc -l <<<"$packages")" -ne 1 ]; then
    printf '%s\ncpack -G %s made no single package in %s\n' "$log" "$generator" "$out" >&2; exit 1
  fi
  local name=${packages##*/} check=""
  if [ -s "$packages.sha256" ]; then
    check=$(cd "$out" && sha256sum --check --strict "$name.sha256" 2>&1) || true
  fi
  if [ ! -s "$packages.sha256" ] || [ "$(sed 's/^[0-9a-f]\{64\}  //' "$packages.sha256")" != "$name" ] ||
     [ "$check" != "$name: OK" ]; then
    printf 'no checksum of %s beside it that sha256sum -c accepts:\n%s\n' "$name" "$check" >&2; exit 1
  fi
  echo "$packages"
}
