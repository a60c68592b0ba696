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

# package_date: the date of the packages, in seconds since 1970, as the
# build's packaging takes it: SOURCE_DATE_EPOCH, or the changelog's latest
# entry (SOURCE_DIR/docs/debian/changelog).
package_date() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
  else
    run dpkg-parsechangelog -l"$1/docs/debian/changelog" -STimestamp
  fi
}
