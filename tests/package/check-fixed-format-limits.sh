#!/usr/bin/env bash
# dayfare's pages say up to how many integer digits its "%.2f" amount keeps the
# fixed layout, for a positive and for a negative amount; the program shows
# exactly that many in fixed form and one digit more in exponent form; and
# their example of an amount held slightly below a value that ends in a half
# cent, and the README's, is what dayfare shows.
#   check-fixed-format-limits.sh DAYFARE PAGE... [README.md]
set -euo pipefail
source "$(dirname "$0")/package-lib.sh"
dayfare=$1
shift
[ -x "$dayfare" ] || { echo "no program $dayfare"; exit 1; }
status=0
fail() { printf '%s\n' "$*"; status=1; }

# The amount dayfare shows for 0 days and the distance KM.
shown() {
  local out
  out=$(printf '0\n%s\n\n' "$1" | env -u LC_ALL -u LANG -u LC_NUMERIC "$dayfare" | tr -d '\r')
  printf '%s\n' "${out#*le prix de la location = }"
}

# limit DIGITS SIGN: an amount of DIGITS integer digits shows all of them; one
# of DIGITS + 1 digits shows in exponent form. (The price is half the distance.)
limit() {
  local digits=$1 sign=$2 text
  text=$(shown "${sign}1.8e$digits")
  [[ $text =~ ^${sign}[0-9]{$digits}\.00$ ]] ||
    fail "${sign}9e$((digits - 1)), an amount of $digits digits, shows $text, not its digits"
  text=$(shown "${sign}2e$digits")
  [ "$text" = "${sign}1.0E+$digits" ] ||
    fail "${sign}1e$digits, an amount of $((digits + 1)) digits, shows $text, not ${sign}1.0E+$digits"
}

# half_cent KM HELD SHOWN: 0 days and KM km make an amount the machine holds as
# HELD (17 significant digits), which dayfare shows as SHOWN.
half_cent() {
  local held text
  held=$(awk -v km="$1" 'BEGIN { printf "%.17g", km * 0.5 }')
  [ "$held" = "$2" ] || fail "0 days and $1 km are held as $held, not $2"
  text=$(shown "$1")
  [ "$text" = "$3" ] || fail "0 days and $1 km show $text, not $3"
}

for page in "$@"; do
  # The README gives the half cent's example only.
  if [[ $page == *.md ]]; then
    text=$(tr -s ' \n' '  ' <"$page")
  else
    text=$(LC_ALL=C.UTF-8 run groff -man -Tutf8 -P-cbou -rLL=2000n "$page" | tr -s ' \n' '  ')
  fi
  # The distance typed and the amount shown are as typed and printed; French
  # prose writes the amount held with the decimal comma.
  if [[ $text =~ 0\ days\ and\ ([0-9.]+)\ km\ make\ [0-9.]+,\ held\ as\ ([0-9]+\.[0-9]+)\ and\ shown\ as\ ([0-9]+\.[0-9]+) ]]; then
    half_cent "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}"
  elif [[ $text =~ 0\ jour\ et\ ([0-9.]+)\ km\ font\ [0-9]+,[0-9]+,\ représenté\ en\ machine\ par\ ([0-9]+),([0-9]+)\ et\ affiché\ ([0-9]+\.[0-9]+) ]]; then
    half_cent "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}.${BASH_REMATCH[3]}" "${BASH_REMATCH[4]}"
  else
    fail "$page: no example of an amount held slightly below a value ending in a half cent"
  fi
  [[ $page != *.md ]] || continue
  if [[ $text =~ Beyond\ ([0-9]+)\ digits\ in\ the\ integer\ part\ \(([0-9]+)\ for\ a\ negative\ amount\) ]] ||
     [[ $text =~ Au-delà\ de\ ([0-9]+)\ chiffres\ dans\ la\ partie\ entière\ \(([0-9]+)\ pour\ un\ montant\ négatif\) ]]; then
    positive=${BASH_REMATCH[1]} negative=${BASH_REMATCH[2]}
    limit "$positive" ""
    limit "$negative" "-"
  else
    fail "$page: no sentence on the digits of the fixed layout, for a positive and a negative amount"
  fi
done
[ $status -eq 0 ] && echo "the fixed layout's limits and the half cent in $# texts are dayfare's"
exit $status
