#!/usr/bin/env bash
# Tavik.exe's dialog at 96, 144 and 192 DPI (Wine's LogPixels), on a virtual
# X display: dialog_probe.exe checks that the client area is 438 x 255 and
# the preview strip's 185 x 255 scaled by DPI / 96 within a pixel, that the
# preview pane stands in that strip, that every control lies inside its page
# or group, that no two controls overlap but where the design lays them so,
# that every caption fits its control and that each list scrolls sideways as
# far as its longest row; and so again after the dialog is told
# that it moved from a 96-DPI monitor to one of 144 DPI. The form stands
# where the settings file puts it, in screen pixels, at every DPI.
#
#   dpi_test.sh TAVIK_EXE PROBE_EXE WINE_RUN [SCREENSHOT_FOLDER]
#
# The dialog opens as a start that draws an arc (kind 2 by dialog), so that
# the preview pane shows the shape. With a folder, it also takes a picture of
# each page at each DPI into it (dialog-PAGE-DPI.png): the full-circle page
# from a start that draws a full circle (kind 1 by dialog), in which that
# page is the one in use. The dialog runs in a Wine prefix of its own beside
# the executable, in which Wine draws the window frames itself.
set -uo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
runner=$(realpath "$3")
shots=${4:+$(realpath -m "$4")}

# shellcheck source=gui_prefix.sh
. "$(dirname "$0")/gui_prefix.sh"
on_own_display 1920x1200 "$0" "$@"
need_tools xdotool xev import
export TAVIK_WINEPREFIX
TAVIK_WINEPREFIX="$(dirname "$exe")/wineprefix-dpi"
prepare_gui_prefix "$runner"

# Pictures of the pages named KEY:NAME (the page's Alt key, the file's name).
shoot_pages() {  # SUFFIX KEY:NAME...
  local suffix=$1 page
  shift
  mkdir -p "$shots"
  for page in "$@"; do
    xdotool key "alt+${page%%:*}"
    pause 0.5  # let the page paint; the pictures are for people, not checked
    window_picture "$shots/dialog-${page#*:}$suffix.png"
  done
}

folder=$(mktemp -d "${TMPDIR:-/tmp}/tavik-dpi.XXXXXX")
trap 'rm -rf "$folder"; WINEPREFIX="$TAVIK_WINEPREFIX" wineserver -k 2>/dev/null' EXIT
cp "$exe" "$folder/Tavik.exe"

for dpi in 96 144 192; do
  # Each program reads the DPI when it starts.
  "$runner" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    </dev/null >/dev/null 2>&1
  lines 'hk 0' lg0 ly1 lc2 lw3 'hp1 10 20' >"$folder/JWC_TEMP.TXT"
  # The design values, a pen, and a list on each list page to look at.
  { printf '\xEF\xBB\xBF'
    lines 120 80 3 0 255 25 100 100 100 100 0 50 1 0 0 100 100 100 100 0 50 30 300 1 0 0 \
      100 1 50 0 0 0 2 'C=3 F=0 S=0 W=25' 'C=12 F=1 S=255 W=1' \
      2 'S=0 A=100 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360' \
      'S=1 A=50 B=80 C=20 D=30 E=15 J=1 F=10 G=30 H=120'; } >"$folder/Tavik.dat"
  "$runner" "$folder/Tavik.exe" 2 6 </dev/null >"$folder/log" 2>&1 &
  pid=$!
  window=$(find_window "$pid" '^Tavik - ')
  if [ -z "$window" ]; then
    fail "$dpi DPI: no window"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    continue
  fi
  "$runner" "$probe" "$dpi" </dev/null || fail "$dpi DPI: the layout has faults (above)"
  # The stored position is in screen pixels at every DPI.
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$X,$Y" = 120,80 ] || fail "$dpi DPI: the window stands at $X,$Y, not at 120,80"
  timeout 10 xdotool windowfocus --sync "$window" || fail "$dpi DPI: cannot focus the window"
  [ -n "$shots" ] && shoot_pages "-$dpi" s:pen 2:arc l:list
  # Moved to a monitor of another DPI, the dialog lays itself out anew.
  if [ "$dpi" = 96 ]; then
    "$runner" "$probe" "$dpi" 144 </dev/null ||
      fail "moved from 96 to 144 DPI: the layout has faults (above)"
    if [ -n "$shots" ]; then
      pause 0.5
      window_picture "$shots/dialog-list-96-moved-to-144.png"
    fi
  fi
  # The probe's run may have taken the focus.
  timeout 10 xdotool windowfocus --sync "$window" || fail "$dpi DPI: cannot focus the window"
  xdotool key Escape
  await_exit "$pid" 10 || fail "$dpi DPI: Escape did not close the dialog"
  [ "$(tail -c +4 "$folder/Tavik.dat" | head -n 2 | tr -d '\r' | tr '\n' ,)" = 120,80, ] ||
    fail "$dpi DPI: the stored position changed"
  # The full-circle page as a closed shape's start shows it.
  if [ -n "$shots" ]; then
    "$runner" "$folder/Tavik.exe" 1 6 </dev/null >"$folder/log" 2>&1 &
    pid=$!
    window=$(find_window "$pid" '^Tavik - ')
    if [ -z "$window" ]; then
      fail "$dpi DPI: no window for the full-circle picture"
    else
      timeout 10 xdotool windowfocus --sync "$window" || fail "$dpi DPI: cannot focus the window"
      shoot_pages "-$dpi" 1:full-circle
      xdotool key Escape
    fi
    await_exit "$pid" 10 || fail "$dpi DPI: Escape did not close the dialog"
  fi
done

[ "$failures" -eq 0 ] && echo "dpi_test: all passed"
exit $((failures > 0))
