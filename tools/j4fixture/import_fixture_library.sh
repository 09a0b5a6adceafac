#!/usr/bin/env bash
# Builds the "Imported" Template library from Debian's qlcplus-data: installs what is
# missing (qlcplus-data is in scripts/debian-packages.txt), builds j4fixture when the
# build tree has none, and imports every fixture definition into build/data/imported,
# one folder per manufacturer. Running it again replaces the imported Templates and
# leaves any other Template in that folder alone. The built-in starter library
# (build/data/templates) is not touched; the console uses the imported one once the
# machine setting "TemplatePath" names it (the script prints the command).
#
# J4_FIXTURE_BUILD=DIR skips installing and building and uses the built tree DIR.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
if [ -n "${J4_FIXTURE_BUILD:-}" ]; then
  build=$(cd "$J4_FIXTURE_BUILD" && pwd)
else
  "$top/scripts/install-deps.sh"
  build="$top/build"
  if [ ! -x "$build/bin/j4fixture" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DJ4_WERROR=ON
    cmake --build "$build" --target j4fixture j4_data_libraries
  fi
fi
source=/usr/share/qlcplus/fixtures
target="$build/data/imported"
if [ ! -d "$source" ]; then
  echo "import_fixture_library: $source is missing (Debian package qlcplus-data)" >&2
  exit 1
fi
"$build/bin/j4fixture" import "$source" --to "$target" --quiet
echo "The console uses it with:"
echo "  $build/bin/j4_installer_settings $target $build/data/effects"
