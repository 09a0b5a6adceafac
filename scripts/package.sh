#!/usr/bin/env bash
# Builds the suite's Debian package, installs it with apt, plays the demo show headless
# from the installed paths as a user would (no environment overrides: the console finds
# its driver library, the Template and effect libraries through /etc/corvanta-j4 and the
# demo show under /usr/share), and removes the package again with everything apt brought
# in for it. Run it as root (or with sudo available). It leaves the machine as it found
# it: the user's console settings are put back, the run's automation block and lock
# folder removed.
#
#   scripts/package.sh            build in ./build-package, then install, play, purge
#   J4_PACKAGE_ONLY=1 ...         build and check the package only
#   J4_PACKAGE_SECONDS=N          how long the demo plays (default 8)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${J4_PACKAGE_BUILD:-$top/build-package}
seconds=${J4_PACKAGE_SECONDS:-8}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo

echo "== Configuring $build for the system's places (/usr, /etc)"
launcher=()
if command -v ccache > /dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S "$top" -B "$build" -G Ninja -DJ4_WERROR=ON -DJ4_BUILD_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_SYSCONFDIR=/etc "${launcher[@]}" > /dev/null
echo "== Building"
cmake --build "$build" --parallel "${J4_JOBS:-$(nproc)}" > "$build/package-build.log" ||
  { tail -30 "$build/package-build.log"; exit 1; }
echo "== Packaging (cpack -G DEB)"
(cd "$build" && rm -f corvanta-j4_*.deb && cpack -G DEB > cpack.log) || { cat "$build/cpack.log"; exit 1; }
deb=$(ls "$build"/corvanta-j4_*.deb)
echo "   $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p' | grep -E '^ (Package|Version|Architecture|Depends|Installed-Size):'
"$top/scripts/tests/check_package_contents.sh" "$deb"
[ -z "${J4_PACKAGE_ONLY:-}" ] || exit 0

if dpkg-query -W -f '${Status}' corvanta-j4 2> /dev/null | grep -q installed; then
  echo "corvanta-j4 is installed already; this script installs and removes its own copy only" >&2
  exit 1
fi
home_settings="${XDG_CONFIG_HOME:-$HOME/.config}/corvanta-j4"
block="/dev/shm/j4auto-$(id -u)"
if [ -n "${XDG_RUNTIME_DIR:-}" ]; then runtime="$XDG_RUNTIME_DIR/corvanta-j4"; else runtime="/tmp/corvanta-j4-$(id -u)"; fi
if [ -e "$block" ]; then echo "a console runs as this user ($block exists); stop it first" >&2; exit 1; fi
work=$(mktemp -d)
before="$work/packages-before"
dpkg-query -W -f '${Package}\n' | sort > "$before"
[ -d "$home_settings" ] && cp -a "$home_settings" "$work/user-settings"
runtime_existed=0; [ -e "$runtime" ] && runtime_existed=1

console_pid=""
restore() {
  if [ -n "$console_pid" ] && kill -0 "$console_pid" 2> /dev/null; then
    kill -TERM "$console_pid"; wait "$console_pid" || true
  fi
  echo "== Removing the package (apt-get purge) and what apt brought in for it"
  $sudo apt-get purge -y -q corvanta-j4 > "$work/purge.log" 2>&1 || cat "$work/purge.log"
  added=$(dpkg-query -W -f '${Package}\n' | sort | comm -13 "$before" - | tr '\n' ' ')
  if [ -n "$added" ]; then $sudo apt-get purge -y -q $added > /dev/null; fi
  rm -rf "$home_settings"
  [ -d "$work/user-settings" ] && cp -a "$work/user-settings" "$home_settings"
  rm -f "$block"
  [ "$runtime_existed" -eq 1 ] || rm -rf "$runtime"
  rm -rf "$work"
  if dpkg-query -W -f '${Status}' corvanta-j4 2> /dev/null | grep -q installed || [ -e /etc/corvanta-j4 ] ||
     [ -e /usr/bin/CorvantaJ4 ]; then
    echo "   the package left something behind" >&2; exit 1
  fi
  echo "   removed; /etc/corvanta-j4 and /usr/bin/CorvantaJ4 are gone"
}
trap restore EXIT

echo "== Installing with apt (the preinst runs the installer helper's check)"
$sudo apt-get install -y -q "$deb" 2>&1 | grep -vE '^(Reading|Building|Selecting|\(Reading)' || true
dpkg-query -W -f '   ${Package} ${Version}: ${Status}\n' corvanta-j4
echo "== The installed machine settings (/etc/corvanta-j4)"
sed 's/^/   /' "/etc/corvanta-j4/Software/Corvanta/Corvanta J4/.values"

echo "== Playing the demo show headless from the installed paths"
show="$work/demo.j4"
cp /usr/share/corvanta-j4/demo/demo.j4 "$show"  # the console may save the show it runs
env -u J4_SETTINGS_ROOT -u J4_DRIVER_SIMULATION -u J4_AUTOMATION_BLOCK -u LD_LIBRARY_PATH \
  /usr/bin/CorvantaJ4 --headless --status "$show" &
console_pid=$!
env -u J4_AUTOMATION_BLOCK /usr/bin/j4ctl --wait 10000 --sync-timeout 10000 play 00:00:00:00
sleep "$seconds"
echo "== The console's clock as automation clients see it (j4ctl status)"
env -u J4_AUTOMATION_BLOCK /usr/bin/j4ctl status
env -u J4_AUTOMATION_BLOCK /usr/bin/j4ctl stop
kill -TERM "$console_pid"
status=0
wait "$console_pid" || status=$?
console_pid=""
echo "== The console ended with status $status"
[ "$status" -eq 0 ]

echo "== Reinstalling keeps a machine setting the administrator edited"
panel_settings="/etc/corvanta-j4/Software/Corvanta/Quelvo/.values"
$sudo sed -i 's/^Default Skin=string:.*/Default Skin=string:Daylight.qsk/' "$panel_settings"
$sudo apt-get install --reinstall -y -q "$deb" > "$work/reinstall.log" 2>&1 ||
  { cat "$work/reinstall.log"; exit 1; }
if grep -qx 'Default Skin=string:Daylight.qsk' "$panel_settings"; then
  echo "   the edited Default Skin is still Daylight.qsk"
else
  echo "   the reinstall overwrote the edited $panel_settings" >&2; exit 1
fi
