#!/usr/bin/env bash
# The Linux programs are built as distributions build theirs: position-
# independent, so loaded at a random address, their relocations read-only
# and bound at start; static, with no loader named, unless the build is not.
# Their failure reports stay the same from run to run, with the addresses of
# the program's file: addr2line reads the report's lines from them.
#   check-position-independent.sh static|dynamic PROGRAM...
set -euo pipefail
usage="usage: check-position-independent.sh static|dynamic PROGRAM..."
[ $# -gt 1 ] || { echo "$usage"; exit 1; }
link=$1; shift
for tool in readelf addr2line; do
  command -v $tool >/dev/null || { echo "$tool is missing (Debian: binutils)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in "$@"; do
  name=$(basename "$program")
  readelf -hdlW "$program" >"$work/elf" || { echo "readelf cannot read $program"; exit 1; }
  grep -Eq 'Type: +DYN ' "$work/elf" || { echo "$name is not position-independent:"; grep 'Type:' "$work/elf"; exit 1; }
  grep -Eq '\(FLAGS_1\) +Flags:.* NOW.* PIE' "$work/elf" || { echo "$name has no FLAGS_1 NOW PIE"; exit 1; }
  grep -Eq '\(FLAGS\) +BIND_NOW' "$work/elf" || { echo "$name is not bound at start (BIND_NOW)"; exit 1; }
  grep -Eq '^ +GNU_RELRO ' "$work/elf" || { echo "$name has no read-only relocations (GNU_RELRO)"; exit 1; }
  case $link in
    static)
      ! grep -Eq '\(NEEDED\)|^ +INTERP ' "$work/elf" || { echo "$name names a loader or a library"; exit 1; } ;;
    dynamic) ;;
    *) echo "$usage"; exit 1 ;;
  esac
  # Every unit of the project's own code (console/, rental/, tax/; not the
  # sanitizers' runtime of a sanitized build) was compiled hardened, as its
  # debug information records the options it was compiled with.
  readelf --debug-dump=info "$program" 2>/dev/null | awk '
    function value(line) { sub(/^[^:]*: */, "", line); sub(/^\([^)]*\): /, "", line); return line }
    /DW_TAG_compile_unit/ { producer = ""; named = 0 }
    /DW_AT_producer/ { producer = value($0) }
    /DW_AT_name/ && !named { named = 1; if (value($0) ~ /^(console|rental|tax)\//) print producer }
  ' >"$work/units"
  [ -s "$work/units" ] || { echo "$name records the compile options of none of its units"; exit 1; }
  for option in -fPIE -fstack-protector-strong -fstack-clash-protection -fcf-protection; do
    if grep -qv -e " $option\( \|=\|$\)" "$work/units"; then
      echo "$name has units compiled without $option:"; grep -v -e " $option" "$work/units" | head -3; exit 1
    fi
  done
done
echo "$# programs position-independent, with RELRO and BIND_NOW ($link), every unit hardened"

# Where PROGRAM was loaded: the first mapping of its file in a run waiting at
# its first prompt, once the process is the program's (not the shell's before
# exec).
load_address() {
  local fifo=$work/input pid address tries=0 own
  own=$(realpath "$1")
  rm -f "$fifo"; mkfifo "$fifo"
  "$1" <"$fifo" >/dev/null 2>&1 & pid=$!
  exec 3>"$fifo"
  until [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$own" ]; do
    tries=$((tries + 1))
    [ $tries -le 500 ] || { echo "$1 never started" >&2; exit 1; }
    sleep 0.01
  done
  address=$(awk -v own="$own" '$6 == own { print $1; exit }' "/proc/$pid/maps" | cut -d- -f1)
  [ -n "$address" ] || { echo "no mapping of $1 in its process" >&2; exit 1; }
  exec 3>&-
  wait "$pid" || true
  echo "$address"
}
program=$1

# A fault with its callers, twice: the same report; each of its lines names
# the place that addr2line reads at its address (the call's, before a return
# address), the outermost of the functions inlined there.
report() { printf '1\n1\nnan\n' | "$program" 2>&1 >/dev/null || true; }
report >"$work/first"; report >"$work/second"
grep -q '^EInvalidOp: ' "$work/first" || { echo "no report of the fault:"; cat "$work/first"; exit 1; }
cmp -s "$work/first" "$work/second" || { echo "two runs, two reports:"; diff "$work/first" "$work/second"; exit 1; }
frame=0
while read -r address function line number of file; do
  [ -n "$file" ] || continue
  look=$((16#${address#\$} - (frame > 0 ? 1 : 0)))
  place=$(addr2line -i -e "$program" "$(printf '0x%x' "$look")" | tail -n 1 | sed 's/ (discriminator [0-9]*)$//')
  [[ $place == *"/$file:$number" || $place == "$file:$number" ]] ||
    { echo "the report names $file:$number at $address, addr2line $place"; exit 1; }
  frame=$((frame + 1))
done < <(grep '^  \$' "$work/first" | tr -d '\r' | sed 's/,  line / line /')
if grep -q ' line ' "$work/first"; then
  [ $frame -gt 1 ] || { echo "no frame with its line checked:"; cat "$work/first"; exit 1; }
  echo "the same report twice; addr2line names its $frame lines at its addresses"
else
  echo "the same report twice (addresses only)"
fi

if [ "$(cat /proc/sys/kernel/randomize_va_space 2>/dev/null || echo 0)" = 0 ]; then
  # No verdict on the load addresses: skipped (CTest's SKIP_RETURN_CODE).
  echo "address randomisation is off on this machine: the load addresses cannot be compared"
  exit 77
else
  addresses=$(for run in 1 2 3 4; do load_address "$program"; done | sort -u)
  [ "$(wc -l <<<"$addresses")" -gt 1 ] ||
    { echo "$(basename "$program") was loaded at $addresses four times out of four"; exit 1; }
  echo "$(basename "$program") loaded at $(wc -l <<<"$addresses") addresses in four runs"
fi

