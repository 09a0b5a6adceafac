# Sourced by the scripts that hold files and packages to the oldest C library the
# installer check accepts.
#   minimum_libc HEADER   prints MINIMUM_LIBC of the check's header ({{2, 34, 0}} -> 2.34)
#   newer_version A B     succeeds when version A is newer than version B

minimum_libc() {
  grep -oE 'MINIMUM_LIBC\{\{[0-9]+, [0-9]+' "$1" | grep -oE '[0-9]+, [0-9]+' | sed 's/, /./'
}

newer_version() {
  [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" != "$2" ]
}
