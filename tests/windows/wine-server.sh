#!/usr/bin/env bash
# The wine server that the tests run under wine share, in the build tree's own
# prefix (WINEPREFIX), so that two runs never share a server. It is started
# before the first of those tests with nothing of the tests' pipes: a server,
# or a service of wine's, that a program under test started would hold them
# open. These are the setup and cleanup of the tests' fixture, each with a
# verdict of its own:
#   wine-server.sh start WINESERVER WINE   fails when wine cannot run a program in the prefix
#   wine-server.sh stop WINESERVER         fails when no server was running there, or it stays
set -euo pipefail
case "$1" in
  start)
    server=$2 wine=$3
    # The server works in the prefix's folder: it cannot start before it is there.
    mkdir -p "$WINEPREFIX"
    # Kept ten minutes after its last program, so that no program under test
    # starts a server of its own. Status 2 says a server already runs for the
    # prefix (left by an interrupted run, with no pipes of a test): it serves.
    status=0
    "$server" -p 600 </dev/null >/dev/null 2>&1 || status=$?
    if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
      echo "the wine server does not start for $WINEPREFIX (status $status)"; exit 1
    fi
    if ! "$wine" wineboot </dev/null >/dev/null 2>&1; then
      echo "wine cannot run a program in $WINEPREFIX"; exit 1
    fi
    echo "wine runs programs in $WINEPREFIX"
    ;;
  stop)
    server=$2
    "$server" -k || { echo "no wine server was running for $WINEPREFIX"; exit 1; }
    "$server" -w
    echo "the wine server of $WINEPREFIX has ended"
    ;;
  *)
    echo "usage: wine-server.sh start WINESERVER WINE | stop WINESERVER"; exit 2
    ;;
esac
