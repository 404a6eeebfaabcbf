#!/usr/bin/env bash
# The release package as a user gets it: built by scripts/package from this
# tree's Tavik.exe, unpacked into a folder whose path holds Japanese
# characters and spaces (C:\図面 ツール\Tavik\ in the Wine prefix), then
#   - the same sources give the same archive;
#   - its texts are what Notepad reads right (UTF-8 with signature, CR LF
#     only) and the read-me has the sections a Japanese user looks for;
#   - a direct run there answers the request and writes Tavik.dat there;
#   - the dialog opens there and Escape closes it with "hq", Tavik.dat again
#     written there.
#
#   package_test.sh SOURCE_ROOT TAVIK_EXE WINE_RUN
set -uo pipefail

root=$(realpath "$1")
exe=$(realpath "$2")
runner=$(realpath "$3")

# shellcheck source=../gui/gui_prefix.sh
. "$(dirname "$0")/../gui/gui_prefix.sh"
on_own_display 1024x768 "$0" "$@"
need_tools xdotool xev zip unzip

work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-package-test.XXXXXX")
prefix=${TAVIK_WINEPREFIX:-$root/build/wineprefix}
parent="$prefix/drive_c/図面 ツール"
folder="$parent/Tavik"
trap 'rm -rf "$work" "$parent"' EXIT

# The package of the Tavik.exe under test.
if [ "$(realpath "$root/build/windows/Tavik.exe")" != "$exe" ]; then
  echo "package_test: scripts/package packs $root/build/windows/Tavik.exe, not $exe" >&2
  exit 1
fi
"$root/scripts/package" --no-build "$work" >/dev/null || { echo "FAIL: scripts/package" >&2; exit 1; }
version=$(sed -n 's/^project(Tavik VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
zip_file="$work/Tavik-$version.zip"
[ -f "$zip_file" ] || { echo "FAIL: no $zip_file" >&2; exit 1; }
# The same sources give the same archive, byte for byte.
"$root/scripts/package" --no-build "$work/again" >/dev/null || fail "scripts/package, a second time"
cmp -s "$zip_file" "$work/again/Tavik-$version.zip" || fail "a second package differs from the first"

rm -rf "$parent"
mkdir -p "$parent"
unzip -q "$zip_file" -d "$parent" || fail "unzip"
for f in Tavik.exe Readme.txt LICENSE.txt CHANGES.txt; do
  [ -f "$folder/$f" ] || fail "the package has no Tavik/$f"
done
cmp -s "$exe" "$folder/Tavik.exe" || fail "the packed Tavik.exe is not the built one"

# Notepad's texts.
for f in Readme.txt LICENSE.txt CHANGES.txt; do
  t="$folder/$f"
  [ -f "$t" ] || continue
  [ "$(head -c 3 "$t" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$f has no UTF-8 signature"
  tail -c +4 "$t" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 || fail "$f is not UTF-8"
  # Every line feed follows a carriage return, and every carriage return
  # comes before a line feed.
  [ "$(tr -cd '\n' <"$t" | wc -c)" = "$(grep -c $'\r$' "$t")" ] || fail "$f has a line without CR LF"
  [ "$(tr -cd '\r' <"$t" | wc -c)" = "$(tr -cd '\n' <"$t" | wc -c)" ] || fail "$f has a lone CR"
  [ "$(tail -c 2 "$t" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "$f does not end with CR LF"
done
# The read-me's sections, in the order of Japanese freeware read-me files.
order=$(tr -d '\r' <"$folder/Readme.txt" | sed -n 's/^■ [0-9]*\. //p' | tr '\n' ' ')
[ "$order" = "概要 動作環境 インストール アンインストール 使い方 注意事項 著作権と免責 更新履歴 " ] ||
  fail "the read-me's sections are: $order"
grep -q "バージョン $version" "$folder/Readme.txt" || fail "the read-me does not name version $version"
grep -q "$version" "$folder/CHANGES.txt" || fail "the change log has no entry for $version"
grep -q '^MIT License' <(tail -c +4 "$folder/LICENSE.txt") || fail "LICENSE.txt is not the MIT license"
# Every picture that the read-me names is in the package.
tr -d '\r' <"$folder/Readme.txt" | grep -o 'pictures\\[^)]*' | sed 's/^pictures\\//' |
  while read -r picture; do
    [ -f "$folder/pictures/$picture" ] || echo "$picture"
  done >"$work/missing"
[ -s "$work/missing" ] && fail "pictures missing from the package: $(tr '\n' ' ' <"$work/missing")"

windows_exe='C:\図面 ツール\Tavik\Tavik.exe'

# A direct run: kind 1 by centre and point.
lines 'hk 0' lg0 ly1 lc2 lw3 'hp1 0 0' 'hp2 30 40' >"$folder/JWC_TEMP.TXT"
(cd "$folder" && timeout 60 "$runner" "$windows_exe" 1 1 </dev/null >"$work/direct.log" 2>&1) ||
  fail "the direct run failed: $(cat "$work/direct.log")"
cmp -s <(lines lg0 ly1 lc2 lw3 'se 0 0 50 1 0 0 6.28318530717959 100') "$folder/JWC_TEMP.TXT" ||
  fail "the direct run answered [$(tr -d '\r' <"$folder/JWC_TEMP.TXT" | tr '\n' '|')]"
[ -f "$folder/Tavik.dat" ] || fail "the direct run wrote no Tavik.dat beside Tavik.exe"
# The remembered radius went into the settings file of this folder.
[ "$(tail -c +4 "$folder/Tavik.dat" 2>/dev/null | sed -n 27p | tr -d '\r')" = 50 ] ||
  fail "Tavik.dat does not remember the radius 50"

# The dialog: kind 1 by the dialog's values, closed by Escape.
rm -f "$folder/Tavik.dat"
lines 'hk 0' lg0 ly1 lc2 'hp1 10 20' >"$folder/JWC_TEMP.TXT"
(cd "$folder" && exec "$runner" "$windows_exe" 1 6 </dev/null >"$work/dialog.log" 2>&1) &
pid=$!
window=$(find_window "$pid" '^Tavik - ')
if [ -z "$window" ]; then
  fail "the dialog did not open"
else
  timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the dialog"
  xdotool key --window "$window" Escape
fi
await_exit "$pid" 20 || fail "the dialog is still open after Escape; killed"
cmp -s <(lines hq) "$folder/JWC_TEMP.TXT" ||
  fail "Escape answered [$(tr -d '\r' <"$folder/JWC_TEMP.TXT" | tr '\n' '|')]"
[ -f "$folder/Tavik.dat" ] || fail "the dialog wrote no Tavik.dat beside Tavik.exe"

if [ $failures -gt 0 ]; then
  echo "package_test: $failures failure(s)" >&2
  exit 1
fi
echo "package_test: the package runs from $windows_exe"
