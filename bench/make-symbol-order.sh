#!/usr/bin/env bash
# Writes cmake/symbol-order.txt: the functions and data that the four programs
# reach on their scripted dialogues, in the order a run first reaches them.
# The link puts them side by side at the front of the image, so a run maps a
# few pages of it instead of almost all (the kernel maps the image in 64 KiB
# windows around each page touched). Needs valgrind; run it again when the
# programs, the compiler or the C library change. A stale list costs pages,
# never correctness.
#   bench/make-symbol-order.sh
set -euo pipefail
cd "$(dirname "$0")/.."
b=build/order
cmake -S . -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARES_TESTS=OFF \
  -DFARES_STRIP=OFF -DFARES_SYMBOL_ORDER= >/dev/null
cmake --build "$b" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The regional settings people run with: the C locale, and a French one.
locales=("LC_ALL=C.UTF-8")
if localedef -c -i fr_FR -f UTF-8 "$work/fr_FR.UTF-8" 2>/dev/null; then
  locales+=("LOCPATH=$work LC_ALL=fr_FR.UTF-8")
fi

# Symbol first reached by each traced address, in trace order, once each.
first_reached() {  # nm-listing trace
  awk '
    function hex(text,   i, v) {
      v = 0
      for (i = 1; i <= length(text); i++) v = v * 16 + index("0123456789abcdef", tolower(substr(text, i, 1))) - 1
      return v
    }
    NR == FNR {
      if (NF == 4 && $3 !~ /^[aAUwvN]$/) { n++; lo[n] = hex($1); hi[n] = lo[n] + hex($2); name[n] = $4 }
      next
    }
    $1 ~ /^(I|L|S|M)$/ {
      split($2, part, ","); a = hex(part[1])
      l = 1; h = n
      while (l < h) { m = int((l + h + 1) / 2); if (lo[m] <= a) l = m; else h = m - 1 }
      if (n > 0 && lo[l] <= a && a < hi[l] && !(name[l] in seen)) { seen[name[l]] = 1; print name[l] }
    }' "$1" "$2"
}

: >"$work/order"
run() {  # program input
  nm -n -S --defined-only "$b/$1" >"$work/nm"
  for setting in "${locales[@]}"; do
    env $setting valgrind --tool=lackey --trace-mem=yes --log-file="$work/trace" \
      "$b/$1" <"$work/input" >/dev/null 2>&1 || true
    first_reached "$work/nm" "$work/trace" >>"$work/order"
  done
}
printf '2\n12.5\n\n' >"$work/input" && run rental/dayfare
printf '12\n250\n1\n\n' >"$work/input" && run rental/duofare
printf '12\n4\n250\n\n' >"$work/input" && run rental/quadfare
printf '30000\n20000\n1\n\n' >"$work/input" && run tax/hometax
awk '!seen[$0]++' "$work/order" >cmake/symbol-order.txt
wc -l cmake/symbol-order.txt
