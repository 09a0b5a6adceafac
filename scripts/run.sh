#!/usr/bin/env bash
# The main job: installs what is missing, builds the suite, starts the console headless
# on the demo show with the software clock, exactly as a new user would run it straight
# after building (no settings written: the console uses the built-in Template and effect
# libraries beside the programs), plays Event List 1 through the automation client j4ctl,
# which waits until the console has acted, shows the show running for a while and stops
# it.
#
# Everything it writes stays inside the build tree (build/main-job): its own settings
# root, runtime folder and automation block, so a console the user runs is not touched.
# J4_MAIN_JOB_BUILD=DIR skips installing and building and uses the built tree DIR.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "${J4_MAIN_JOB_BUILD:-}" ]; then
  build=$(cd "$J4_MAIN_JOB_BUILD" && pwd)
else
  "$top/scripts/build.sh"
  build="$top/build"
fi
seconds=${J4_MAIN_JOB_SECONDS:-12}

job="$build/main-job"
rm -rf "$job"
mkdir -p "$job/settings" "$job/runtime"
chmod 700 "$job/runtime"
export J4_SETTINGS_ROOT="$job/settings"
export XDG_RUNTIME_DIR="$job/runtime"
export J4_AUTOMATION_BLOCK="/j4auto-main-job-$(id -u)"
unset J4_DRIVER_SIMULATION  # no interface here: the console asks, and goes on without

console="$build/bin/CorvantaJ4"
j4ctl="$build/bin/j4ctl"

cp "$build/data/demo/demo.j4" "$job/demo.j4"  # the console may save the show it runs
show="$job/demo.j4"

echo "== Starting the console headless on $show"
"$console" --headless --status "$show" &
pid=$!
stop_console() {
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    wait "$pid" || true
  fi
}
trap stop_console EXIT

echo "== Playing Event List 1 from the start (j4ctl play 00:00:00:00)"
"$j4ctl" --wait 10000 --sync-timeout 10000 play 00:00:00:00
sleep "$seconds"

echo "== The console's clock as automation clients see it (j4ctl status)"
"$j4ctl" status
"$j4ctl" stop

echo "== Stopping the console (SIGTERM)"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
trap - EXIT
rm -f "/dev/shm$J4_AUTOMATION_BLOCK"  # the job's automation block
echo "== The console ended with status $status"
exit "$status"
