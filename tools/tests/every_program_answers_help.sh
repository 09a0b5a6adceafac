#!/usr/bin/env bash
# Every program of the suite answers --help: its usage on standard output, ending with a
# newline, nothing on standard error, exit status 0. Arguments: the programs.
set -u
failed=0
for program in "$@"; do
  name=$(basename "$program")
  out=$(mktemp) err=$(mktemp)
  "$program" --help > "$out" 2> "$err"
  status=$?
  if [ "$status" -ne 0 ]; then echo "$name --help: exit status $status"; failed=1; fi
  if [ ! -s "$out" ]; then echo "$name --help: no usage on standard output"; failed=1; fi
  if [ -s "$out" ] && [ "$(tail -c 1 "$out" | od -An -c | tr -d ' ')" != '\n' ]; then
    echo "$name --help: the usage does not end with a newline"; failed=1
  fi
  if [ -s "$err" ]; then echo "$name --help: wrote to standard error: $(head -c 200 "$err")"; failed=1; fi
  rm -f "$out" "$err"
done
[ "$failed" -eq 0 ] && echo "$# programs answer --help"
exit "$failed"
