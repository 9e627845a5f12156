#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds against the installed
# CMake package from copies of the sources, so that nothing but the prefix
# serves them:
# - applications whose CMake says no more than find_package(Tabrix) and
#   target_link_libraries(... Tabrix::tabrix), no C++ standard of their own
#   (tests/package/consumer): one prints a string grid with the settings
#   stored in its data directory to a text file; one, when the library has
#   the Qt backend, shows its form as a real window;
# - every installed header alone (tests/package/headers);
# - every program of examples/, as a developer copies the folder.
# It also checks that the library exports nothing its installed headers do
# not declare, that the package pushes no compile definitions on its users,
# and that the README names only what the package holds. Arguments: the build directory, the source directory, and ON when
# the library was built with the Qt backend.
set -euo pipefail
build="$1"; src="$2"; with_qt="${3:-ON}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
package=$(ls -d "$prefix"/lib*/cmake/Tabrix)
library=$(ls "$prefix"/lib*/libtabrix.so)
include="$prefix/include/tabrix"

# The package names nothing of the trees it was built in, and its headers
# include no library's headers but Qt's, which its config finds.
if grep -rlF -e "$src" -e "$build" "$package"; then fail "the package names the build or source tree"; fi
if grep -rlE '^\s*#\s*include\s*<(sqlite3|cups/|utf8proc|xcb/)' "$include"; then
  fail "an installed header includes a library the package config does not find"
fi
# The build's choices reach the headers through the installed
# tabrix_config.h; the package defines no macro for its users and decides
# nothing on a constant.
grep -Eq '^#define TRX_USE_DEC_GRID [01]$' "$include/tabrix_config.h" || fail "tabrix_config.h does not say whether the decision grid is built in"
if grep -n 'INTERFACE_COMPILE_DEFINITIONS' "$package"/*.cmake; then fail "the package defines macros for its users"; fi
if grep -nE 'if\((ON|OFF|TRUE|FALSE|[01])\)' "$package"/*.cmake; then fail "the package config decides on a constant"; fi

# Every name the library exports (the first name under trx:: of each
# symbol, past typeinfo, vtables and thunks) is declared in an installed
# header: the library exports its public API and nothing more.
nm -D --defined-only -C "$library" | sed -E 's/^[0-9a-f]* [A-Za-z] //' |
  sed -E 's/^(typeinfo name for|typeinfo for|vtable for|VTT for|guard variable for|non-virtual thunk to|virtual thunk to|covariant return thunk to|construction vtable for) //' |
  sed -nE 's/^([^(<]* )?trx::([A-Za-z_][A-Za-z_0-9]*).*/\2/p' | sort -u > "$work/exported.txt"
[ -s "$work/exported.txt" ] || fail "the library exports nothing of trx"
find "$include" -name '*.h' -exec sed -e 's://.*$::' {} + > "$work/declared.txt"
undeclared=$(while read -r name; do grep -qw -- "$name" "$work/declared.txt" || echo "$name"; done < "$work/exported.txt")
[ -z "$undeclared" ] || fail "the library exports names no installed header declares:" $undeclared

# The README names only what the package holds: every C++ name it sets in
# backquotes is declared in an installed header, every header it names is
# installed, every other path it names is in the tree, and its build
# options are the build's options, all of them.
readme="$src/README.md"
for name in $(grep -oE '`[A-Za-z_][A-Za-z0-9_]*`' "$readme" | tr -d '`' | grep -E '[a-z]' | grep -E '^[A-Z]' | sort -u); do
  grep -qw -- "$name" "$work/declared.txt" || fail "the README names $name, which no installed header declares"
done
for path in $(grep -oE '`[A-Za-z0-9_./-]+/[A-Za-z0-9_.-]+`' "$readme" | tr -d '`' | sort -u); do
  case "$path" in
    build/*) ;;
    tests/*|scripts/*|examples/*|docs/*|.ci/*|cmake/*|bench/*) [ -e "$src/$path" ] || fail "the README names $path, which is not in the tree" ;;
    *.h) [ -f "$include/$path" ] || fail "the README names $path, which the package does not install" ;;
    *) [ -e "$src/$path" ] || fail "the README names $path, which is not in the tree" ;;
  esac
done
options=$(sed -nE 's/^option\(([A-Za-z_]+) .*/\1/p' "$src/CMakeLists.txt" | sort -u)
named=$(grep -oE -- '-D[A-Za-z_]+=' "$readme" | sed -E 's/^-D(.*)=$/\1/' | grep -v '^CMAKE_' | sort -u)
[ "$options" = "$named" ] || fail "the README's build options ($(echo $named)) are not the build's ($(echo $options))"

build_against() { # <name> <source folder> [cmake arguments]
  local name=$1 folder=$2
  shift 2
  cp -r "$folder" "$work/$name"
  cmake -S "$work/$name" -B "$work/$name-build" -DCMAKE_PREFIX_PATH="$prefix" "$@" > "$work/log" 2>&1 ||
    { cat "$work/log"; fail "$name: the package is not found"; }
  cmake --build "$work/$name-build" -j3 > "$work/log" 2>&1 || { cat "$work/log"; fail "$name does not build"; }
}
build_against consumer "$src/tests/package/consumer" -DWITH_QT="$with_qt"
build_against headers "$src/tests/package/headers"
build_against examples "$src/examples"
# Every program of examples/ was built.
for program in $(grep -l '^int main(' "$src"/examples/*.cpp); do
  target=$(grep -B1 -E "^\s*add_executable\(\w+ $(basename "$program")\)" "$src/examples/CMakeLists.txt" |
    sed -nE 's/^\s*add_executable\((\w+) .*/\1/p')
  [ -n "$target" ] || fail "examples/CMakeLists.txt builds no program of $(basename "$program")"
  [ -x "$work/examples-build/$target" ] || { [ "$with_qt" != ON ] && grep -q framework/qt/ "$program"; } ||
    fail "$(basename "$program") was not built against the package"
done

export LD_LIBRARY_PATH="$prefix/lib:$prefix/lib64:${LD_LIBRARY_PATH:-}"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" TRX_WINDOWS_DIR="$work"
mkdir -m 700 "$work/runtime"

# The report's settings as the settings file stores them: to a text file,
# at once (no options window, no preview, no progress window, no pause).
mkdir "$work/data"
printf '%s\r\n' "[Stock by kind (001.001)]" "OutputDest=1" "OutputFileName=$work/stock.txt" "PreviewFirst=0" \
  "PauseAfterPrinting=0" "DisplayProgressWindow=0" "DisplayReportOptionsWin=0" > "$work/data/RptSet.TXT"
said=$("$work/consumer-build/print_grid" "$work/data") || fail "the report did not print (it said: $said)"
[ "$said" = "1 1" ] || fail "the report said \"$said\", not that it completed one page"
[ -f "$work/stock.txt" ] || fail "no text file"
# The grid drawn with the stored defaults: IBM line-drawing characters.
for row in "┌─" "Item.*Kind.*Count" "Claw hammer.*Tools.*12" "Work gloves.*Clothing.*40" "Tape measure.*Tools.*7"; do
  grep -q "$row" "$work/stock.txt" || { cat "$work/stock.txt"; fail "the text file has no line \"$row\""; }
done

if [ "$with_qt" = ON ]; then
  said=$("$work/consumer-build/show_window" "$work/window.png") || fail "the window was not shown (it said: $said)"
  [ "$said" = "Stock list|1|Print" ] || fail "the window said \"$said\""
  [ "$(head -c 8 "$work/window.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "no picture of the window"
  # The examples built against the package run: the smallest batch program
  # prints, and the example prints the sample.
  "$src/tests/examples/check_smallest_batch.sh" "$work/examples-build/tabrix_smallest_batch" > "$work/log" 2>&1 ||
    { cat "$work/log"; fail "the smallest batch program built against the package does not print"; }
  "$src/tests/examples/check_example.sh" "$work/examples-build/tabrix_example" "$src" > "$work/log" 2>&1 ||
    { cat "$work/log"; fail "the example built against the package does not print the sample"; }
fi
echo "package ok"
