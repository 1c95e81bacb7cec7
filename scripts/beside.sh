#!/usr/bin/env bash
# Runs a build beside a test run that mostly waits on daemons (a share's
# backend retries once a minute), so that the build's seconds are not added
# to the run's: the build's output goes to LOG, shown if it fails.
#   beside.sh LOG BUILD-COMMAND... -- TEST-COMMAND...
set -uo pipefail
log=${1:?log file}
shift
build=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do build+=("$1"); shift; done
shift
mkdir -p "$(dirname "$log")"
"${build[@]}" >"$log" 2>&1 &
builder=$!
"$@"
tests=$?
wait "$builder"
built=$?
[ "$built" -eq 0 ] || { tail -n 60 "$log"; echo "beside.sh: the build beside the tests failed (log: $log)" >&2; }
[ "$tests" -eq 0 ] && [ "$built" -eq 0 ]
