#!/usr/bin/env bash
# Usage: osgate_needs_test.sh SYSTEM_CHECK_HEADER FILE...
# Fails when a file needs a shared library other than the C library, its loader and
# libgcc_s, or a C library symbol version newer than the oldest C library the check
# accepts (MINIMUM_LIBC in the header, e.g. {{2, 34, 0}} for 2.34).
set -u
. "$(dirname "$0")/c_library_versions.sh"
max=$(minimum_libc "$1")
[ -n "$max" ] || { echo "no MINIMUM_LIBC in $1"; exit 1; }
shift
failed=0
for file in "$@"; do
  needed=$(objdump -p "$file" | awk '$1 == "NEEDED" { print $2 }')
  for library in $needed; do
    case "$library" in
      libc.so.6 | libdl.so.2 | ld-linux-x86-64.so.2 | libgcc_s.so.1) ;;
      *) echo "$(basename "$file") needs $library"; failed=1 ;;
    esac
  done
  for version in $(objdump -T "$file" | grep -oE 'GLIBC_[0-9]+(\.[0-9]+)+' | sed 's/GLIBC_//' | sort -uV); do
    if newer_version "$version" "$max"; then
      echo "$(basename "$file") needs C library $version: $(objdump -T "$file" | grep "GLIBC_$version" | awk '{ print $NF }' | tr '\n' ' ')"
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] && echo "needs the C library $max at most, and libgcc_s"
exit "$failed"
