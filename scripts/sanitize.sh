#!/usr/bin/env bash
# Builds and runs the whole test suite under the sanitizers, each in its own build tree:
#   scripts/sanitize.sh            AddressSanitizer + UndefinedBehaviorSanitizer, then ThreadSanitizer
#   scripts/sanitize.sh address    only build-asan (address,undefined)
#   scripts/sanitize.sh thread     only build-tsan
# Too long for every CI run on a small machine; run it before a change that touches
# threads, locks, memory ownership or parsing lands.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
kinds=("$@")
[ ${#kinds[@]} -eq 0 ] && kinds=(address thread)
status=0
for kind in "${kinds[@]}"; do
  case "$kind" in
    address) dir="$top/build-asan"; flags="address,undefined" ;;
    thread) dir="$top/build-tsan"; flags="thread" ;;
    *) echo "usage: scripts/sanitize.sh [address] [thread]" >&2; exit 2 ;;
  esac
  echo "== $flags: building in $dir"
  cmake -S "$top" -B "$dir" -G Ninja -DJ4_WERROR=ON -DJ4_SANITIZE="$flags"
  cmake --build "$dir" --parallel "$(nproc)"
  echo "== $flags: running the suite"
  # A report ends the test that made it (-fno-sanitize-recover, halt_on_error).
  if ! (cd "$dir" &&
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$top/scripts/tsan-suppressions.txt" \
        ctest --output-on-failure --parallel "$(nproc)" --timeout 900); then
    status=1
  fi
done
exit "$status"
