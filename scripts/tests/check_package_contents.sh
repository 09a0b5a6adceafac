#!/usr/bin/env bash
# Checks a built package of the suite: what `dpkg-deb --contents` lists, the dependencies
# it declares, the check its preinst runs, and the machine settings naming the installed
# libraries. Arguments: the .deb, or folders to take the newest corvanta-j4_*.deb from
# (the first that holds one). Exit status 0 when all is there, 1 when something is
# missing, 77 (skipped) when no package has been built.
set -u
deb=""
for candidate in "$@"; do
  if [ -d "$candidate" ]; then candidate=$(ls -t "$candidate"/corvanta-j4_*.deb 2>/dev/null | head -n 1); fi
  if [ -n "$candidate" ] && [ -f "$candidate" ]; then deb=$candidate; break; fi
done
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  echo "SKIPPED: no corvanta-j4 package built (scripts/package.sh builds one)"
  exit 77
fi
failed=0
miss() { echo "missing: $*"; failed=1; }

contents=$(dpkg-deb --contents "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }')
libdir=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x86_64-linux-gnu)
for path in usr/bin/CorvantaJ4 usr/bin/J4Diag usr/bin/j4osgate usr/bin/j4ctl usr/bin/j4sim \
    usr/bin/j4show "$libdir/libCorvantaJ4Drv.so" "$libdir/libj4auto.so" "$libdir/libMidivane.so" \
    "$libdir/libOsgate.so" usr/share/corvanta-j4/demo/demo.j4 \
    usr/bin/Quelvo "$libdir/libQuelvoMetronome.so" \
    usr/share/corvanta-j4/skins/Graphite.qsk usr/share/corvanta-j4/skins/Daylight.qsk \
    usr/share/doc/corvanta-j4/panel.md \
    "etc/corvanta-j4/Software/Corvanta/Corvanta J4/.values" \
    "etc/corvanta-j4/Software/Corvanta/Quelvo/.values"; do
  grep -qxF "./$path" <<< "$contents" || miss "$path"
done
grep -q '^\./usr/share/corvanta-j4/templates/.*\.tpl$' <<< "$contents" || miss "a built-in Template"
grep -q '^\./usr/share/corvanta-j4/effects/.*\.eff$' <<< "$contents" || miss "a built-in effect"
# Nothing of the build tree or a test leaks into the package.
if grep -qE '_tests?$|/build/|\.lock$' <<< "$contents"; then
  echo "unexpected: $(grep -E '_tests?$|/build/|\.lock$' <<< "$contents" | head -3)"; failed=1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  grep -q "\b$dependency\b" <<< "$depends" || miss "dependency $dependency (Depends: $depends)"
done
# The package asks for no newer C library than the installer check accepts; otherwise
# the check's own explanation could never be reached on the systems between the two.
installcheck=$(dirname "$0")/../../installcheck
. "$installcheck/tests/c_library_versions.sh"
accepted=$(minimum_libc "$installcheck/system_check.h")
asked=$(grep -oE 'libc6 \(>= [0-9.]+\)' <<< "$depends" | grep -oE '[0-9]+(\.[0-9]+)+')
if [ -z "$accepted" ] || [ -z "$asked" ] || newer_version "$asked" "$accepted"; then
  miss "a C library dependency no newer than the check's ${accepted:-?} (Depends: $depends)"
fi

control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
for file in preinst postrm conffiles j4osgate libOsgate.so; do
  grep -qxE "(\./)?$file" <<< "$control" || miss "control file $file"
done
dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./preinst 2>/dev/null | grep -q 'j4osgate' ||
  miss "the check in preinst"
# Every file the package puts under /etc is a conffile, and the list names nothing else.
etc_files=$(grep -E '^\./etc/.*[^/]$' <<< "$contents" | sed 's|^\.||' | sort)
conffiles=$(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./conffiles 2>/dev/null | sort)
[ -n "$etc_files" ] && [ "$etc_files" = "$conffiles" ] ||
  miss "conffiles naming exactly the files under /etc (listed: ${conffiles:-none})"

settings=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./etc/corvanta-j4/Software/Corvanta/Corvanta J4/.values" 2>/dev/null)
for folder in /usr/share/corvanta-j4/templates /usr/share/corvanta-j4/effects; do
  grep -qF "$folder" <<< "$settings" || miss "machine setting naming $folder"
done
panel=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./etc/corvanta-j4/Software/Corvanta/Quelvo/.values" 2>/dev/null)
for value in /usr/share/corvanta-j4/skins Graphite.qsk doc/corvanta-j4/panel.md libQuelvoMetronome.so; do
  grep -qF "$value" <<< "$panel" || miss "panel machine setting naming $value"
done

[ "$failed" -eq 0 ] && echo "$(basename "$deb"): contents, dependencies, preinst check, settings and conffiles as expected"
exit "$failed"
