#!/usr/bin/env bash
# CPU time of the console playing the demo show, headless and with its main window (on
# the offscreen platform), on the simulated interface, which paces the frames as the
# hardware does; start-up is left out. Prints the CPU seconds of each run (every thread)
# and their ratio.
#
#   bench/window_cpu.sh [BUILD_DIR] [SECONDS] [RUNS]
# Everything it writes stays in BUILD_DIR/window-cpu (settings, runtime folder, show).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}  # the demo show stops by itself after 10 s
runs=${3:-2}
work="$build/window-cpu"
rm -rf "$work"
mkdir -p "$work/settings" "$work/runtime"
chmod 700 "$work/runtime"
export J4_SETTINGS_ROOT="$work/settings"
export XDG_RUNTIME_DIR="$work/runtime"
export J4_AUTOMATION_BLOCK="/j4auto-window-cpu-$(id -u)"
export J4_DRIVER_SIMULATION=1
export QT_QPA_PLATFORM=offscreen
cp "$build/data/demo/demo.j4" "$work/demo.j4"

cpu_of() {  # seconds on a CPU of every thread of a process (nanosecond counts)
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.4f", ns / 1e9 }'
}

measure() {  # mode: --headless or empty
  "$build/bin/CorvantaJ4" $1 "$work/demo.j4" >/dev/null 2>&1 &
  local pid=$!
  # Start-up (the show, the first paint, the fonts) is not what is measured: the console
  # settles first, then plays.
  "$build/bin/j4ctl" --wait 10000 --sync-timeout 10000 stop >/dev/null
  sleep 2
  "$build/bin/j4ctl" --sync-timeout 10000 play 00:00:00:00 >/dev/null
  local start
  start=$(cpu_of "$pid")
  sleep "$seconds"
  local end
  end=$(cpu_of "$pid")
  kill -TERM "$pid"
  wait "$pid" || true
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }'
}

ratios=()
for run in $(seq "$runs"); do
  headless=$(measure --headless)
  windows=$(measure "")
  awk -v h="$headless" -v w="$windows" -v s="$seconds" -v r="$run" 'BEGIN {
    printf "run %d, %d s playing: headless %.4f s CPU, with the main window %.4f s CPU, ratio %.2f\n",
           r, s, h, w, (h > 0 ? w / h : 0) }'
  ratios+=("$(awk -v h="$headless" -v w="$windows" 'BEGIN { printf "%.3f", (h > 0 ? w / h : 0) }')")
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ r[NR] = $1 } END {
  printf "median ratio over %d runs: %.2f\n", NR, (NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2) }'
