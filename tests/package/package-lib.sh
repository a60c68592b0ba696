# Sourced by the package checks. A check takes each verdict it needs from a
# tool through `run`, which stops the check, naming the tool, when the tool is
# missing, fails or prints nothing: a check never passes for want of a
# verdict. Tools that print nothing when they work are run so that they list
# what they do (tar -v, dpkg-deb -X). check-broken-tool.sh tries it.

# The Debian package of each tool, for the message that a tool is missing.
declare -A debian_package=([ar]=binutils [cmake]=cmake [dpkg-deb]=dpkg [dpkg-parsechangelog]=dpkg-dev
                           [dpkg-query]=dpkg [groff]=groff-base [gzip]=gzip [lintian]=lintian
                           [man]=man-db [mandb]=man-db [mandoc]=mandoc [perl]=perl-base
                           [sha256sum]=coreutils [tar]=tar [unzip]=unzip [zipinfo]=unzip)

# The helper's own messages go where the check's errors went when it was
# sourced, even from a call whose standard error the check keeps.
exec 3>&2

# run TOOL [ARGUMENT...]: TOOL's standard output, a text, ended by one line
# end; its standard error as it comes. Uses no command but TOOL.
run() {
  local tool=$1 output status=0
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing (Debian: ${debian_package[$tool]:-$tool})" >&3
    exit 1
  fi
  output=$("$@") || status=$?
  if [ $status -ne 0 ]; then
    echo "$tool failed (status $status): $*" >&3
    exit 1
  fi
  if [ -z "$output" ]; then
    echo "$tool printed nothing: $*" >&3
    exit 1
  fi
  printf '%s\n' "$output"
}

# held_date PACKAGE: the one date that every member and entry of PACKAGE, a
# .deb, .tar.gz or .zip, carries, in seconds since 1970, as read in the time
# zone UTC (a .zip's MS-DOS times are local times); the check stops when they
# carry more than one. The build's packaging alone decides the date
# (cmake/MakePackages.cmake); check-date.sh checks what it decides.
held_date() {
  local package=$1 dates="" listing work member offset seconds
  case $package in
    *.deb)
      # The members' dates as their ar headers hold them, in seconds: the 12
      # bytes after the name, 60 bytes before each member's data, whose
      # offset ar gives; then the entries of the two tar members. Each tool's
      # failure stops the check: no pipeline hides it.
      listing=$(run ar tvO "$package") || exit 1
      while read -r _ _ _ _ _ _ _ _ offset; do
        seconds=$(dd if="$package" bs=1 skip=$((offset - 60 + 16)) count=12 status=none | tr -d ' ')
        [[ $seconds =~ ^[0-9]+$ ]] || { echo "$package: no date in the ar header at $offset" >&3; exit 1; }
        dates+=$(TZ=UTC0 date -d "@$seconds" '+%F %T')$'\n'
      done <<<"$listing"
      work=$(mktemp -d)
      for member in fsys ctrl; do
        dpkg-deb --$member-tarfile "$package" >"$work/$member.tar" ||
          { echo "dpkg-deb cannot give the $member tarfile of $package" >&3; rm -rf "$work"; exit 1; }
        listing=$(TZ=UTC0 run tar -tv --full-time -f "$work/$member.tar") || { rm -rf "$work"; exit 1; }
        dates+=$(awk '{ print $4 " " $5 }' <<<"$listing")$'\n'
      done
      rm -rf "$work" ;;
    *.tar.gz)
      listing=$(TZ=UTC0 run tar -tvzf "$package" --full-time) || exit 1
      dates=$(awk '{ print $4 " " $5 }' <<<"$listing") ;;
    # Each entry's line: mode, version, system, size, type, compressed size,
    # method, yyyymmdd.hhmmss, which date reads once it is yyyy-mm-dd
    # hh:mm:ss, and name.
    *.zip)
      listing=$(run zipinfo -l -T "$package") || exit 1
      dates=$(awk '$1 ~ /^[-dl][-rwxsStT]+$/ && length($1) == 10 {
                     d = $8
                     if (d ~ /^[0-9]+\.[0-9]+$/ && length(d) == 15)
                       d = substr(d, 1, 4) "-" substr(d, 5, 2) "-" substr(d, 7, 2) " " substr(d, 10, 2) ":" substr(d, 12, 2) ":" substr(d, 14, 2)
                     print d }' <<<"$listing") ;;
    *) echo "held_date: $package is no .deb, .tar.gz or .zip" >&3; exit 1 ;;
  esac
  dates=$(sed '/^$/d' <<<"$dates" | sort -u)
  if [ -z "$dates" ] || [ "$(wc -l <<<"$dates")" != 1 ]; then
    printf '%s does not carry one date:\n%s\n' "$package" "$dates" >&3
    exit 1
  fi
  TZ=UTC0 run date -d "$dates" +%s
}

# check_packages FOLDER PACKAGE...: FOLDER holds each PACKAGE and its
# checksum PACKAGE.sha256, both files of mode 0644, whatever the umask they
# were made under, and `sha256sum -c` accepts the checksum in that folder.
check_packages() {
  local folder=$1 package file checked
  shift
  for package in "$@"; do
    for file in "$package" "$package.sha256"; do
      [ -f "$folder/$file" ] && [ "$(stat -c %a "$folder/$file")" = 644 ] ||
        { echo "$folder/$file is no file of mode 0644: $(stat -c '%F %a' "$folder/$file" 2>&1)" >&3; exit 1; }
    done
    checked=$(cd "$folder" && run sha256sum --check --strict "$package.sha256")
    [ "$checked" = "$package: OK" ] || { echo "sha256sum -c $package.sha256: $checked" >&3; exit 1; }
  done
  echo "made $*, each of mode 0644 with its checksum"
}
