#!/usr/bin/env bash
# The release package as a user gets it: built by scripts/package from this
# tree's Tavik.exe, unpacked into a folder whose path holds Japanese
# characters and spaces (C:\図面 ツール\Tavik\ in the Wine prefix), then
#   - the same sources give the same archive, whose names are in code page
#     932 without the UTF-8 flag;
#   - its texts are what Notepad reads right (UTF-8 with signature, CR LF
#     only, no line wider than 80 columns, a full-width character counting
#     two, no Markdown, 『』 inside 「」) and the read-me has the sections a
#     Japanese user looks for;
#   - 使い方.html shows every picture of the guide from the folder, and
#     asks the network for nothing;
#   - お試し\試す.bat (code page 932, CR LF) runs Tavik.exe on its sample
#     in a folder of its own under Wine's cmd, and opens the answer in
#     Notepad;
#   - a direct run there answers the request and writes Tavik.dat there;
#   - the dialog opens there, its system menu shows the version
#     information, and Escape closes it with "hq", Tavik.dat again written
#     there.
#
#   package_test.sh SOURCE_ROOT TAVIK_EXE WINE_RUN
set -uo pipefail

root=$(realpath "$1")
exe=$(realpath "$2")
runner=$(realpath "$3")

# shellcheck source=../gui/gui_prefix.sh
. "$(dirname "$0")/../gui/gui_prefix.sh"
on_own_display 1024x768 "$0" "$@"
need_tools xdotool xev zip iconv python3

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
# Every file dated alike, and never by the clock: by SOURCE_DATE_EPOCH when
# it is set; in a tree without its history, by the newest file packed.
dated() {  # ZIP YEAR MONTH DAY HOUR MINUTE SECOND
  python3 - "$@" <<'DATED'
import sys, zipfile
want = tuple(int(n) for n in sys.argv[2:])
dates = {entry.date_time for entry in zipfile.ZipFile(sys.argv[1]).infolist()}
sys.exit(0 if dates == {want} else f"dated {sorted(dates)}")
DATED
}
SOURCE_DATE_EPOCH=981173106 "$root/scripts/package" --no-build "$work/epoch" >/dev/null 2>&1 ||
  fail "scripts/package with SOURCE_DATE_EPOCH"
dated "$work/epoch/Tavik-$version.zip" 2001 2 3 4 5 6 || fail "SOURCE_DATE_EPOCH does not date the files"
exported=$work/exported
mkdir -p "$exported/build/windows"
cp -a "$root/CMakeLists.txt" "$root/LICENSE" "$root/CHANGES.md" "$root/scripts" "$root/docs" \
  "$root/package" "$exported/"
cp "$exe" "$exported/build/windows/Tavik.exe"
find "$exported" -exec touch -h -d '2001-02-03 04:05:06 UTC' {} +
GIT_CEILING_DIRECTORIES=$work env -u SOURCE_DATE_EPOCH "$exported/scripts/package" --no-build \
  "$work/exported-package" >/dev/null 2>&1 || fail "scripts/package in a tree without its history"
dated "$work/exported-package/Tavik-$version.zip" 2001 2 3 4 5 6 ||
  fail "in a tree without its history, the files are not dated by the newest one"
cmp -s "$work/epoch/Tavik-$version.zip" "$work/exported-package/Tavik-$version.zip" ||
  fail "the same files on the same date give another archive"

rm -rf "$parent"
mkdir -p "$parent"
# Unpacked as a Japanese Windows reads the names: in code page 932.
python3 - "$zip_file" "$parent" <<'UNZIP' || fail "unzip"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    for entry in archive.infolist():
        if entry.flag_bits & 0x800:
            sys.exit(f"{entry.filename} is marked as UTF-8")
        entry.filename = entry.filename.encode("cp437").decode("cp932")
        archive.extract(entry, sys.argv[2])
UNZIP
for f in Tavik.exe 使い方.html Readme.txt LICENSE.txt CHANGES.txt お試し/試す.bat お試し/見本.txt; do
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
# Lines Notepad shows whole, and no mark of Markdown left in the texts.
python3 - "$folder/Readme.txt" "$folder/CHANGES.txt" <<'TEXTS' || fail "the texts are not plain text for Notepad"
import re, sys, unicodedata
bad = 0
for path in sys.argv[1:]:
    name = path.rsplit("/", 1)[-1]
    lines = open(path, encoding="utf-8-sig").read().split("\n")
    for number, line in enumerate(lines, 1):
        line = line.rstrip("\r")
        width = sum(2 if unicodedata.east_asian_width(c) in "WFA" else 1 for c in line)
        problem = (
            f"{width} columns" if width > 80 else
            "a Markdown heading" if line.startswith("#") else
            "a table row" if line.lstrip().startswith("|") else
            "Markdown marks" if re.search(r"\*\*|`|\]\(|^\s*- ", line) else
            None)
        depth = 0
        for c in line:
            if c == "「":
                if depth:
                    problem = problem or "「」 inside 「」"
                depth += 1
            elif c == "」":
                depth = max(depth - 1, 0)
        if problem:
            print(f"FAIL: {name}:{number}: {problem}: {line}", file=sys.stderr)
            bad = 1
sys.exit(bad)
TEXTS
# The read-me's sections, in the order of Japanese freeware read-me files.
order=$(tr -d '\r' <"$folder/Readme.txt" | sed -n 's/^■ [0-9]*\. //p' | tr '\n' ' ')
[ "$order" = "概要 動作環境 インストール アンインストール 使い方 注意事項 著作権と免責 更新履歴 " ] ||
  fail "the read-me's sections are: $order"
grep -q "バージョン $version" "$folder/Readme.txt" || fail "the read-me does not name version $version"
grep -q "$version" "$folder/CHANGES.txt" || fail "the change log has no entry for $version"
grep -q '^MIT License' <(tail -c +4 "$folder/LICENSE.txt") || fail "LICENSE.txt is not the MIT license"
# Every picture of the guide is in the package and in the HTML guide, as a
# file of the folder. The screenshots of the dialog's preview pane are packed
# where the tree has docs/preview.
grep -o '](\.\./[^)]*\.png)' "$root/docs/ja/使い方.md" | sed 's/^](\.\.\///; s/)$//' | sort -u |
  while read -r picture; do
    [ "${picture%%/*}" = preview ] && [ ! -d "$root/docs/preview" ] && continue
    [ -f "$folder/pictures/${picture##*/}" ] || echo "the package has no pictures/${picture##*/}"
    grep -qF "<img src=\"pictures/${picture##*/}\"" "$folder/使い方.html" ||
      echo "使い方.html does not show pictures/${picture##*/}"
  done >"$work/unshown"
[ -s "$work/unshown" ] && fail "$(tr '\n' ';' <"$work/unshown")"
grep -qi '<title>Tavik' "$folder/使い方.html" || fail "使い方.html has no title"
# Nothing from the network: no address with a scheme or a host in a src or
# an href, no script, no style sheet link.
grep -Eqi '(src|href)="(https?:)?//|<script|<link' "$folder/使い方.html" &&
  fail "使い方.html asks the network for something: $(grep -Eoi '(src|href)="(https?:)?//[^"]*|<script|<link' "$folder/使い方.html" | head -3)"

# The trial's batch file as cmd.exe of a Japanese Windows reads it.
bat="$folder/お試し/試す.bat"
iconv -f CP932 -t UTF-8 "$bat" >/dev/null 2>&1 || fail "試す.bat is not in code page 932"
[ "$(tr -cd '\n' <"$bat" | wc -c)" = "$(grep -c $'\r$' "$bat")" ] || fail "試す.bat has a line without CR LF"
[ "$(tr -cd '\r' <"$bat" | wc -c)" = "$(tr -cd '\n' <"$bat" | wc -c)" ] || fail "試す.bat has a lone CR"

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

# The trial under Wine's cmd: the answer of kind 1 by centre and point for
# the sample, in お試し\作業, shown by Notepad.
trial="$folder/お試し/作業"
rm -f "$folder/Tavik.dat"
(timeout 60 "$runner" cmd /c 'C:\図面 ツール\Tavik\お試し\試す.bat' </dev/null >"$work/trial.log" 2>&1) ||
  fail "試す.bat failed: $(iconv -f CP932 -t UTF-8 "$work/trial.log" 2>/dev/null)"
cmp -s <(lines lg2 ly5 lc3 lw1 'se 120 80 50 1 0 0 6.28318530717959 100') "$trial/JWC_TEMP.TXT" ||
  fail "試す.bat answered [$(tr -d '\r' <"$trial/JWC_TEMP.TXT" 2>/dev/null | tr '\n' '|')]"
[ -f "$trial/Tavik.dat" ] || fail "試す.bat's run wrote no Tavik.dat in お試し\作業"
[ -f "$folder/Tavik.dat" ] && fail "試す.bat's run wrote the Tavik.dat beside the packed Tavik.exe"
notepad=""
for _ in $(seq 100); do
  notepad=$(xdotool search --onlyvisible --name '^JWC_TEMP\.TXT - ' 2>/dev/null | head -n 1)
  [ -n "$notepad" ] && break
  pause 0.1
done
if [ -z "$notepad" ]; then
  fail "試す.bat opened no Notepad on the answer"
else
  timeout 10 xdotool windowfocus --sync "$notepad" || true
  xdotool key --window "$notepad" alt+F4
fi

# The dialog: kind 1 by the dialog's values, closed by Escape.
rm -f "$folder/Tavik.dat"
lines 'hk 0' lg0 ly1 lc2 'hp1 10 20' >"$folder/JWC_TEMP.TXT"
(cd "$folder" && TAVIK_WINEDEBUG=+msgbox exec "$runner" "$windows_exe" 1 6 </dev/null >"$work/dialog.log" 2>&1) &
pid=$!
window=$(find_window "$pid" '^Tavik - ')
if [ -z "$window" ]; then
  fail "the dialog did not open"
else
  timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the dialog"
  # The version information: the last item of the system menu.
  xdotool key --window "$window" alt+space
  sleep 0.3
  xdotool key Up Return
  about=$(find_window "$pid" '^Tavik のバージョン情報$')
  if [ -z "$about" ]; then
    fail "the system menu's last item showed no version information"
  else
    # Its text, as Wine's trace of the message box tells it.
    shown=$(python3 -c '
import re, sys
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    if "MSGBOX_OnInit" in line:
        print(re.sub(r"\\([0-9a-f]{4})", lambda m: chr(int(m.group(1), 16)), line.replace("\\n", " ")))
' "$work/dialog.log")
    for want in "バージョン $version" "使い方.html" "MIT ライセンス"; do
      [[ $shown == *"$want"* ]] || fail "the version information does not say $want: $shown"
    done
    xdotool key --window "$about" Return
    timeout 10 xdotool windowfocus --sync "$window" || fail "cannot focus the dialog again"
  fi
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
