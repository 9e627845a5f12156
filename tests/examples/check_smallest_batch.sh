#!/usr/bin/env bash
# Test of the smallest batch program (examples/smallest_batch.cpp), run as
# the README says: in a directory of its own, it prints its grid to
# stock.txt there. Argument: the program.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
export TRX_WINDOWS_DIR="$work/windows" XDG_RUNTIME_DIR="$work"
said="$(cd "$work" && "$program")" || fail "the program failed (it said: $said)"
echo "$said"
[ "$said" = "printed, 1 page(s)" ] || fail "it said \"$said\""
for row in "┌─" "Item.*Kind.*Count" "Claw hammer.*Tools.*12" "Work gloves.*Clothing.*40" "Tape measure.*Tools.*7"; do
  grep -q "$row" "$work/stock.txt" || { cat "$work/stock.txt"; fail "the text file has no line \"$row\""; }
done
echo "smallest batch program checked"
