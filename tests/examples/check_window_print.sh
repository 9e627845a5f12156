#!/usr/bin/env bash
# Test of the example as a desktop program: without a display
# scripts/run-example.sh --window says so; on an X display of its own
# (Xvfb) the example's window, worked by the built-in user, prints through
# the "Report Options" dialog: Print, the "Text File" destination, Print in
# the dialog, Exit. The text file holds the report. Arguments: the source
# directory and the program of the built-in user (stock_window_user). Exits
# with 77 (the test is skipped) only when xvfb-run is missing.
set -euo pipefail
source_dir="$1"
program="$2"
fail() { echo "FAILED: $*"; exit 1; }
# Without a display the script says so in one line, and fails.
if said="$(env -u DISPLAY -u WAYLAND_DISPLAY "$source_dir/scripts/run-example.sh" --window 2>&1)"; then
  fail "--window without a display succeeded"
fi
[ "$(wc -l <<< "$said")" = 1 ] && grep -q "no display" <<< "$said" || fail "--window without a display said: $said"
if ! command -v xvfb-run > /dev/null; then
  echo "SKIPPED: xvfb-run is missing (scripts/install-deps.sh installs it)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work" TRX_WINDOWS_DIR="$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
sqlite3 "$work/sample.db" < "$source_dir/examples/data/sample.sql"
xvfb-run -a -s "-screen 0 1024x768x24" "$program" "$work/sample.db" "$work/data" --print-text "$work/stock.txt" \
  > "$work/said.txt" 2>&1 || { cat "$work/said.txt"; echo "FAILED: the window's run failed"; exit 1; }
cat "$work/said.txt"
grep -q "^Stock list: completed (12 pages)$" "$work/said.txt" || fail "the print through the dialog did not complete"
# The column titles under an IBM line-drawing top border, then the products.
grep -q "┌────┬────┬" "$work/stock.txt" || fail "no top border in the text file"
grep -Eq "│ +# │ id │ +name +│ price │ +received │ +notes +│" "$work/stock.txt" || fail "no column titles in the text file"
grep -q "Claw hammer, medium" "$work/stock.txt" || fail "a product is missing from the text file"
[ "$(grep -c "Work gloves" "$work/stock.txt")" = 25 ] || fail "the text file does not hold every pair of work gloves"
echo "window print checked"
