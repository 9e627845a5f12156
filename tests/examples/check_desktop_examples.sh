#!/usr/bin/env bash
# Test of the desktop examples as a person runs them, on an X display with a
# window manager (tests/screen/on_x_display.sh runs this script there),
# worked through the X server with xdotool:
# - the smallest desktop program (examples/smallest_window.cpp), its report
#   set up in its data directory beside it to print at once to a text file:
#   Print prints the grid, and closing the window ends the program;
# - the stock window (examples/stock_window.cpp) without a data directory of
#   its own: Print meets the data-directory wizard, whose Finish makes the
#   directory beside the program.
# Arguments: the two programs and the source directory.
set -euo pipefail
smallest="$1"; stock="$2"; source_dir="$3"
work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
export TRX_WINDOWS_DIR="$work/windows"
# The window whose title matches, once it shows (within 30 seconds).
window() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -1; }
# Waits up to 30 seconds for a condition.
wait_for() { for _ in $(seq 300); do eval "$1" && return 0; sleep 0.1; done; return 1; }
# A click at a point of a window (its client area).
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# The smallest desktop program, in a directory of its own under a plain name:
# its data directory is Stock.TRX beside it.
cp "$smallest" "$work/Stock"
mkdir "$work/Stock.TRX"
printf '%s\r\n' "[Stock (001.001)]" "OutputDest=1" "OutputFileName=$work/stock.txt" "PreviewFirst=0" \
  "PauseAfterPrinting=0" "DisplayProgressWindow=0" "DisplayReportOptionsWin=0" > "$work/Stock.TRX/RptSet.TXT"
"$work/Stock" > "$work/smallest.log" 2>&1 &
pids+=($!)
smallest_pid=$!
w=$(window '^Stock$') || fail "the smallest program shows no window"
[ -n "$w" ] || fail "the smallest program shows no window"
click "$w" 45 196 # Print
wait_for '[ -s "$work/stock.txt" ]' || { cat "$work/smallest.log"; fail "Print printed no text file"; }
grep -q "Work gloves.*Clothing.*40" "$work/stock.txt" || { cat "$work/stock.txt"; fail "the text file holds no grid"; }
xdotool windowactivate --sync "$w" key --clearmodifiers alt+F4
wait_for '! kill -0 "$smallest_pid" 2>/dev/null' || fail "closing the window did not end the smallest program"
wait "$smallest_pid" || fail "the smallest program ended with a failure: $(cat "$work/smallest.log")"
echo "the smallest desktop program printed and ended"

# The stock window, its data directory missing: the wizard.
cp "$stock" "$work/StockList"
sqlite3 "$work/sample.db" < "$source_dir/examples/data/sample.sql"
(cd "$work" && ./StockList sample.db > stock.log 2>&1) &
pids+=($!)
w=$(window '^Stock list - Tabrix! example$') || fail "the stock window does not show"
[ -n "$w" ] || fail "the stock window does not show"
click "$w" 629 474 # Print
wizard=$(window '^Creating or Locating the Tabrix!') || fail "Print did not open the wizard: $(cat "$work/stock.log")"
[ -n "$wizard" ] || fail "Print did not open the wizard"
echo "Print met the wizard"
# Finish on the first page (first use, a single program) makes the program's
# data directory beside it, once its question is answered Yes.
xdotool windowactivate --sync "$wizard" key --clearmodifiers alt+f
question=$(window '^Warning$') || fail "Finish asked nothing"
[ -n "$question" ] || fail "Finish asked nothing"
xdotool windowactivate --sync "$question" key --clearmodifiers alt+y
wait_for '[ -d "$work/StockList.TRX" ]' || fail "the wizard made no data directory beside the program"
grep -q "$work/StockList" "$work/windows/TBXDirs.Ini" || fail "the wizard wrote no entry in the redirection file"
echo "the wizard made the data directory"
