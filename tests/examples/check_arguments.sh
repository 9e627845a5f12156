#!/usr/bin/env bash
# Test of the example programs' arguments: an empty one is refused with
# what the program expects, before anything is made. Arguments: the
# programs.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" TRX_WINDOWS_DIR="$work"
fail() { echo "FAILED: $*"; exit 1; }
# Program, then its arguments with one left empty, then the name of the
# empty one.
refuses() {
  local program="$1" what="$2"
  shift 2
  local rc=0
  "$program" "$@" > "$work/out.txt" 2> "$work/err.txt" || rc=$?
  cat "$work/err.txt"
  [ "$rc" = 2 ] || fail "$(basename "$program") $* ended with $rc"
  grep -q "the $what is empty" "$work/err.txt" || fail "$(basename "$program") does not name the empty $what"
  grep -q "^usage: " "$work/err.txt" || fail "$(basename "$program") does not say what it expects"
  [ -z "$(ls -A "$work" | grep -v -e out.txt -e err.txt)" ] || fail "$(basename "$program") made files"
}
refuses "$1" "output directory" "$work/sample.db" ""
refuses "$1" "sample database" "" "$work/out"
refuses "$1" "printer" "$work/sample.db" "$work/out" ""
refuses "$2" "sample database" ""
refuses "$2" "data directory" "$work/sample.db" ""
echo "arguments checked"
