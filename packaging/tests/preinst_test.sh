#!/usr/bin/env bash
# The package's preinst as dpkg runs it from the control area: with the real check beside
# it on this machine it lets the installation go on; with a check that refuses it stops
# the installation (status 1) and says so; on "abort-upgrade" it runs no check.
# Arguments: the preinst, the built j4osgate, the built libOsgate.so.
set -u
preinst=$1 osgate=$2 library=$3
area=$(mktemp -d)
trap 'rm -rf "$area"' EXIT
failed=0
cp "$preinst" "$area/preinst"

cp "$osgate" "$library" "$area/"
"$area/preinst" install > "$area/out" 2>&1 || { echo "refused a suitable system: $(cat "$area/out")"; failed=1; }

rm -f "$area/j4osgate" "$area/libOsgate.so"
printf '#!/bin/sh\necho "Setup: refused" >&2\nexit 1\n' > "$area/j4osgate"
chmod +x "$area/j4osgate"
for action in install upgrade; do
  if "$area/preinst" "$action" > "$area/out" 2>&1; then echo "$action went on after a refusal"; failed=1; fi
  grep -q "Setup: refused" "$area/out" || { echo "$action: the refusal was not shown"; failed=1; }
done
"$area/preinst" abort-upgrade > /dev/null 2>&1 || { echo "abort-upgrade ran the check"; failed=1; }

rm -f "$area/j4osgate"
if "$area/preinst" install > /dev/null 2>&1; then echo "went on without its check"; failed=1; fi
[ "$failed" -eq 0 ] && echo "preinst: goes on when the check accepts, stops when it refuses or is missing"
exit "$failed"
