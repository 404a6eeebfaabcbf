#!/usr/bin/env bash
# Tavik.exe's dialog on a virtual X display, driven by the keyboard:
#   - Enter presses OK: the answer holds the attribute lines and the solid of
#     the full-circle page's design values;
#   - Escape presses Cancel: the answer is the single line "hq";
#   - Alt+N and Alt+F4 close without OK;
#   - the dialog opens ready to type: the radius has the focus with its text
#     selected, so typed digits replace it and Enter draws them;
#   - Tab goes through the controls in their order, the arrow keys check the
#     other radio button, and an edit takes at most 24 characters;
#   - typing into the X radius checks the axis-radii mode, passing it does not;
#   - full-width digits pasted into an edit become half-width;
#   - OK with a radius that is not a number stays open with a tip, and Escape
#     still closes;
#   - the edits of a disabled page are drawn disabled, and the pen page's
#     combo boxes are 24 pixels high;
#   - a click on the flat free-colour button and a button's accelerator
#     leave the focus where it was; F4 on the free-colour box opens the
#     colour dialog;
#   - a stored position off every screen is shown on the screen, and kept in
#     the settings file;
#   - Enter and Alt+Y from another field show OK's tip at once; a tip lets a
#     click through to the control under it and goes; a tip stands on one
#     line;
#   - OK stays open on an angle that is no number, and a comma gets advice;
#   - the width takes a whole number only, and typed full-width digits are
#     all kept over a selection, in an edit and in the width box;
#   - a disabled page reads at 3:1 at least, and nothing on it looks enabled;
#   - a position reaching off the screen comes wholly onto it;
#   - deleting a registered entry asks first, no being the default;
# every run writes the settings file.
#
#   dialog_test.sh TAVIK_EXE PROBE_EXE WINE_RUN [SCREENSHOT_FOLDER]
#
# dialog_probe.exe reads the tip the dialog shows. With a folder, it also
# takes a picture of each of the four pages into it, and of a disabled page
# and the list scrolled sideways.
# The dialog runs in a Wine prefix of its own beside the executable, in which
# Wine draws the window frames itself (there is no window manager).
set -uo pipefail

exe=$(realpath "$1")
probe=$(realpath "$2")
runner=$(realpath "$3")
shots=${4:+$(realpath -m "$4")}

# shellcheck source=gui_prefix.sh
. "$(dirname "$0")/gui_prefix.sh"
# The client area at 96 DPI: the form's 438 and the preview strip's 185 wide.
client_width=623
on_own_display 1024x768 "$0" "$@"
need_tools xdotool xev xmodmap xxd import convert
export TAVIK_WINEPREFIX
TAVIK_WINEPREFIX="$(dirname "$exe")/wineprefix-gui"

# Writes the settings file beside the executable: the design values with
# some lines replaced (LINE=VALUE, counted from 1), then empty lists or the
# list lines given after "--".
write_settings() {
  local -a fixed=(50 50 0 0 0 -1 100 100 100 100 0 50 1 0 0 100 100 100 100 0 50 0 360 1 0 0
    100 1 50 0 0 0)
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    fixed[${1%%=*} - 1]=${1#*=}
    shift
  done
  [ "${1:-}" = -- ] && shift
  { printf '\xEF\xBB\xBF'; lines "${fixed[@]}"; if [ $# -gt 0 ]; then lines "$@"; else lines 0 0; fi; } \
    >"$folder/Tavik.dat"
}

# A fresh folder with Tavik.exe and the host's request: axis angle 0, layer
# group 0, layer 1, colour 2, width 3, indicated point 1 at (10, 20).
new_folder() {
  folder=$(mktemp -d "${TMPDIR:-/tmp}/tavik-gui.XXXXXX")
  cp "$exe" "$folder/Tavik.exe"
  lines 'hk 0' lg0 ly1 lc2 lw3 'hp1 10 20' >"$folder/JWC_TEMP.TXT"
}

# The windows of this run that are shown: the dialog, and a tip while one is up.
shown_windows() { xdotool search --onlyvisible --pid "$pid" '' 2>/dev/null | sort -u | wc -l; }

# Starts the dialog, for kind 1 by the dialog's values unless other
# arguments follow the name, and finds its window.
start_dialog() {
  local -a args=("${@:2}")
  [ ${#args[@]} -gt 0 ] || args=(1 6)
  "$runner" "$folder/Tavik.exe" "${args[@]}" </dev/null >"$folder.log" 2>&1 &
  pid=$!
  # This run's own window: other programs may show theirs on the display.
  window=$(find_window "$pid" '^Tavik - ')
  if [ -z "$window" ]; then
    if kill -0 "$pid" 2>/dev/null; then
      fail "$1: no window in a minute; the program still runs, killed"
      kill "$pid" 2>/dev/null
    else
      fail "$1: no window; the program ended"
    fi
    wait "$pid" 2>/dev/null
    sed 's/^/    /' "$folder.log" >&2
    xdotool search --all --onlyvisible --name '' getwindowname %@ 2>/dev/null | sed 's/^/    shown: /' >&2
    return 1
  fi
  timeout 10 xdotool windowfocus --sync "$window" || fail "$1: cannot focus the window"
  base_windows=$(shown_windows)
}

# Clicks the window at a point of its client area (Wine draws the frame:
# equal borders left, right and below, the title bar above).
click_client() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local border=$(((WIDTH - client_width) / 2))
  local title=$((HEIGHT - 255 - border))
  xdotool mousemove --window "$window" $((border + $1)) $((title + $2)) click 1
}

# Waits a bounded time for the program to end; never hangs.
await_end() {
  await_exit "$pid" 20 || fail "$1: still running after the key; killed"
}

# The settings file is written: UTF-8 with signature, its first lines as given.
expect_settings() {
  local name=$1 dat="$folder/Tavik.dat"
  shift
  if [ ! -f "$dat" ]; then
    fail "$name: no settings file"
    return
  fi
  [ "$(head -c 3 "$dat" | xxd -p)" = efbbbf ] || fail "$name: the settings file has no signature"
  local expected
  expected=$(lines "$@")
  [ "$(tail -c +4 "$dat" | head -n $#)" = "$expected" ] ||
    fail "$name: settings begin $(tail -c +4 "$dat" | head -n $# | tr -d '\r' | tr '\n' ' ')"
}

# Line N of the settings file (counted from 1, after the signature).
settings_line() { tail -c +4 "$folder/Tavik.dat" 2>/dev/null | sed -n "${1}p" | tr -d '\r'; }

# The answer holds exactly the given lines, each ended by CR LF.
expect_answer() {
  local name=$1
  shift
  cmp -s <(lines "$@") "$folder/JWC_TEMP.TXT" ||
    fail "$name: the answer is [$(tr -d '\r' <"$folder/JWC_TEMP.TXT" 2>/dev/null | tr '\n' '|')]"
}

finish() { rm -rf "$folder" "$folder.log"; }

# Starts the dialog, types the keys and checks the answer (the lines after
# "--") and that the settings file was written.
run_keys() {  # name key... -- answer-line...
  local name=$1
  shift
  local -a keys=()
  while [ "$1" != -- ]; do keys+=("$1"); shift; done
  shift
  if start_dialog "$name"; then
    local key
    for key in "${keys[@]}"; do
      case $key in
        type:*) xdotool type "${key#type:}" ;;
        *) xdotool key "$key" ;;
      esac
    done
    await_end "$name"
    expect_answer "$name" "$@"
    expect_settings "$name" 50 50
  fi
  finish
}

prepare_gui_prefix "$runner"
bind_keys FF11 FF12 FF0E FF15  # the full-width digits the cases type

# The request's attribute lines, then the solid.
attributes=(lg0 ly1 lc2 lw3)
new_folder
run_keys "Enter presses OK" Return -- "${attributes[@]}" 'se 10 20 100 1 0 0 6.28318530717959 100'
new_folder
run_keys "Escape presses Cancel" Escape -- hq
new_folder
run_keys "Alt+N presses Cancel" alt+n -- hq
# The dialog opens on the radius with its text selected: what is typed
# replaces it, and Enter in the edit presses OK.
new_folder
run_keys "ready to type" type:25 Return -- \
  "${attributes[@]}" 'se 10 20 25 1 0 0 6.28318530717959 100'
# From the radius, Tab goes to the flatness, whose text is selected too.
new_folder
run_keys "tab order and typing" Tab type:80 Return -- \
  "${attributes[@]}" 'se 10 20 100 0.8 0 0 6.28318530717959 100'
# Typing into the X radius checks its mode (X 50, Y 100: flatness 2);
# passing it with Tab changes nothing.
new_folder
run_keys "the mode follows typing" Tab Tab type:50 Return -- \
  "${attributes[@]}" 'se 10 20 50 2 0 0 6.28318530717959 100'
new_folder
write_settings 9=50
run_keys "passing the X radius keeps the mode" Tab Tab Tab Return -- \
  "${attributes[@]}" 'se 10 20 100 1 0 0 6.28318530717959 100'
# Closing by the title bar's keyboard command is closing without OK.
new_folder
run_keys "Alt+F4 closes without OK" alt+F4 -- hq
# An edit takes 24 characters; Cancel keeps the edits' texts in the settings.
new_folder
if start_dialog "edits take 24 characters"; then
  xdotool type 1234567890123456789012345678
  xdotool key Escape
  await_end "edits take 24 characters"
  [ "$(settings_line 7)" = 123456789012345678901234 ] ||
    fail "edits take 24 characters: the radius was kept as $(settings_line 7)"
fi
finish
# Back from the radius to its checked radio button; the arrow key checks the
# axis-radii button: X radius 100, Y radius 50.
new_folder
write_settings 10=50
run_keys "radio buttons" shift+Tab Down Return -- \
  "${attributes[@]}" 'se 10 20 100 0.5 0 0 6.28318530717959 100'

# A button's accelerator presses it without taking the focus: Alt+A loads the
# selected set into the full-circle page, and Enter, from the list, is OK.
new_folder
write_settings -- 0 1 'S=0 A=50 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360'
run_keys "an accelerator leaves the focus" alt+l Tab Home alt+a Return -- \
  "${attributes[@]}" 'se 10 20 50 1 0 0 6.28318530717959 100'

# The flat free-colour button takes no focus: after its colour dialog is
# cancelled the focus is where it was (the tabs), so a plain N is no key for
# Cancel there, and Enter presses OK with the pen unchanged.
new_folder
if start_dialog "the free-colour button takes no focus"; then
  xdotool key alt+s
  click_client 153 72  # the middle of the button on the pen page
  # The colour dialog's own window, waited for rather than slept on, so that
  # a slow machine gives the same keys to the same windows.
  colour=$(find_window "$pid" '^色$')
  [ -n "$colour" ] || fail "the free-colour button takes no focus: no colour dialog"
  await_focus "$colour"
  xdotool key Escape  # the colour dialog's Cancel
  await_focus "$window"
  pause 0.5  # the colour dialog's loop ends a moment after its window (see the F4 case)
  xdotool key n Return
  await_end "the free-colour button takes no focus"
  expect_answer "the free-colour button takes no focus" \
    "${attributes[@]}" 'se 10 20 100 1 0 0 6.28318530717959 100'
fi
finish

# Full-width digits pasted over the radius become half-width in the edit, so
# that OK draws them and the settings file keeps what the edit shows.
new_folder
if start_dialog "full-width digits pasted"; then
  printf '１２．５' | timeout 60 xclip -selection clipboard -quiet -i >/dev/null 2>&1 &
  clip=$!
  pause 0.3  # until xclip owns the clipboard
  xdotool key ctrl+v
  pause 0.3
  xdotool key Return
  await_end "full-width digits pasted"
  kill "$clip" 2>/dev/null
  wait "$clip" 2>/dev/null
  expect_answer "full-width digits pasted" \
    "${attributes[@]}" 'se 10 20 12.5 1 0 0 6.28318530717959 100'
  [ "$(settings_line 7)" = 12.5 ] ||
    fail "full-width digits pasted: the radius edit held $(settings_line 7)"
fi
finish


# OK with a radius that is not a number: the dialog stays, with a tip at the
# radius; Escape still closes it as Cancel does.
new_folder
if start_dialog "OK on a wrong radius"; then
  before=$(shown_windows)
  xdotool type abc
  xdotool key Return
  tip=0
  for ((i = 0; i < 50; i++)); do
    [ "$(shown_windows)" -gt "$before" ] && { tip=1; break; }
    pause 0.1
  done
  kill -0 "$pid" 2>/dev/null || fail "OK on a wrong radius: the dialog closed"
  [ "$tip" = 1 ] || fail "OK on a wrong radius: no tip shown"
  xdotool key Escape
  await_end "OK on a wrong radius"
  expect_answer "OK on a wrong radius" hq
  [ "$(settings_line 7)" = abc ] || fail "OK on a wrong radius: the radius edit held $(settings_line 7)"
fi
finish

# The colour of the client area's pixel at x, y in the picture $2 (as
# "r,g,b"), the window frame left out as click_client does.
client_pixel() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local border=$(((WIDTH - client_width) / 2))
  local title=$((HEIGHT - 255 - border))
  convert "$1" -format "%[fx:int(255*p{$((border + $2)),$((title + $3))}.r)],%[fx:int(255*p{$((border + $2)),$((title + $3))}.g)],%[fx:int(255*p{$((border + $2)),$((title + $3))}.b)]" info:
}

# The contrast (as WCAG reckons it, to two decimals) between the darkest
# pixel of a region of the client area in the picture $1 and the region's
# most common colour, its background.
region_contrast() {  # PICTURE X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local border=$(((WIDTH - client_width) / 2))
  local title=$((HEIGHT - 255 - border))
  convert "$1" -crop "${4}x${5}+$((border + $2))+$((title + $3))" +repage -depth 8 txt:- |
    awk 'function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
      NR > 1 { split($2, c, /[(),]/); key = c[2] "," c[3] "," c[4]; n[key]++
        l[key] = 0.2126 * lin(c[2]) + 0.7152 * lin(c[3]) + 0.0722 * lin(c[4]) }
      END { most = -1; dark = 2
        for (k in n) { if (n[k] > most) { most = n[k]; back = l[k] } if (l[k] < dark) dark = l[k] }
        printf "%.2f\n", (back + 0.05) / (dark + 0.05) }'
}

# Kind 2 reads the arc page: the full-circle page is disabled, and its
# radius edit is drawn so (not white), while the arc page's is white; the
# inner radius, which kind 2 does not read, is not white either. Every text
# of the disabled page stands at least 3:1 from what it is drawn on, and
# neither the check box's square nor the register button is white.
new_folder
if start_dialog "a disabled page looks disabled" 2 6; then
  picture="$folder.png"
  pause 0.5
  window_picture "$picture"
  # Inside the radius edit, right of its text: tab page 5, 28; group 8, 8;
  # edit 56, 16, 73 x 24.
  enabled=$(client_pixel "$picture" 130 64)
  # The arc page's inner radius (edit 280, 100 in the group), which kind 2
  # does not read.
  inner=$(client_pixel "$picture" 350 136)
  xdotool key alt+1
  pause 0.5
  window_picture "$picture"
  disabled=$(client_pixel "$picture" 130 64)
  # Regions of the page (at 5, 28 in the client area): labels, the radio
  # button's and the check box's captions, the register button and the text
  # of an edit.
  for region in "半径 21 54 24 13" "偏平率指定 37 31 75 17" "軸角基準とする 181 108 100 17" \
    "登録→ 357 158 73 26" "the radius 100 72 55 40 16"; do
    name=${region% * * * *}
    read -r x y w h <<<"${region#"$name" }"
    ratio=$(region_contrast "$picture" "$x" "$y" "$w" "$h")
    awk -v r="$ratio" 'BEGIN { exit !(r >= 3) }' ||
      fail "a disabled page reads: $name stands $ratio:1 from its background"
  done
  square=$(client_pixel "$picture" 171 116)
  button=$(client_pixel "$picture" 362 163)
  [ "$square" != 255,255,255 ] || fail "a disabled page: the check box's square is white"
  [ "$button" = 192,192,192 ] || fail "a disabled page: the register button is $button, not the group's silver"
  [ "$enabled" = 255,255,255 ] || fail "a disabled page looks disabled: the arc radius is $enabled"
  [ "$disabled" != 255,255,255 ] ||
    fail "a disabled page looks disabled: the full-circle radius is white"
  [ "$inner" != 255,255,255 ] || fail "a disabled page looks disabled: the unused inner radius is white"
  xdotool key Escape
  await_end "a disabled page looks disabled"
  rm -f "$picture"
fi
finish

# The height of the box whose top frame lies in the client area's column x
# between y and y + 40 of the picture $1: from the first row that differs
# from the row at y to the last before that colour comes back.
box_height() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local border=$(((WIDTH - client_width) / 2))
  local title=$((HEIGHT - 255 - border))
  convert "$1" -crop "1x40+$((border + $2))+$((title + $3))" +repage -depth 8 txt:- |
    awk 'NR > 1 { split($1, at, "[,:]"); c[at[2]] = $3 }
      END { top = -1
        for (y = 1; y < 40; y++) {
          if (top < 0 && c[y] != c[0]) top = y
          else if (top >= 0 && c[y] == c[0]) { print y - top; exit }
        }
        print -1 }'
}

# Both combo boxes of the pen page are 24 pixels high, as laid out: measured
# in the column between the two buttons, from above each box.
new_folder
if start_dialog "combo boxes 24 pixels high"; then
  picture="$folder.png"
  xdotool key alt+s
  pause 0.5
  window_picture "$picture"
  for box in "colour 28" "width 76"; do
    height=$(box_height "$picture" 121 "${box#* }")
    [ "$height" = 24 ] || fail "combo boxes 24 pixels high: the ${box% *} box is $height"
  done
  xdotool key Escape
  await_end "combo boxes 24 pixels high"
  rm -f "$picture"
fi
finish

# F4 on the free-colour box opens the colour dialog, whose Cancel changes
# nothing; the focus is back on the box, so Enter presses OK.
new_folder
if start_dialog "F4 opens the colour dialog"; then
  xdotool key alt+s Tab Tab F4
  colour=$(find_window "$pid" '^色$')
  [ -n "$colour" ] || fail "F4 opens the colour dialog: no colour dialog"
  # Each key only once its window has the focus.
  await_focus "$colour"
  xdotool key Escape
  await_focus "$window"
  # The colour dialog's own message loop ends a moment after its window:
  # a key before that would be read by that loop and lost.
  pause 0.5
  xdotool key Return
  await_end "F4 opens the colour dialog"
  expect_answer "F4 opens the colour dialog" \
    "${attributes[@]}" 'se 10 20 100 1 0 0 6.28318530717959 100'
fi
finish

# A position far off the screen: shown on it, and stored unchanged.
new_folder
write_settings 1=-5000 2=-5000
if start_dialog "off screen"; then
  read -r screen_width screen_height < <(xdotool getdisplaygeometry)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  { [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] &&
    [ $((Y + HEIGHT)) -le "$screen_height" ]; } ||
    fail "off screen: the window stands at $X, $Y"
  xdotool key Escape
  await_end "off screen"
  expect_settings "off screen" -5000 -5000
fi
finish

# The preview pane follows the pen and the values: a circle in the neutral
# fill, in the free colour (red) once the free-colour box is checked, and
# the tip's text in place of the shape once the radius is no number. The
# pane's client area begins at 442, 3 (its place 440, 1 and its sunken
# edge); a point 30 below its middle lies inside the circle, off the axes.
new_folder
write_settings 5=255
if start_dialog "the preview follows"; then
  picture="$folder.png"
  pause 0.3
  window_picture "$picture"
  neutral=$(client_pixel "$picture" 530 126)
  # The free-colour box on the pen page: tab page 5, 28; box 48, 36.
  xdotool key alt+s
  pause 0.3
  click_client 58 72
  pause 0.3
  window_picture "$picture"
  free=$(client_pixel "$picture" 530 126)
  # The radius: the full-circle page's first edit after its mode.
  xdotool key alt+1 Tab Tab a b c
  pause 0.3
  window_picture "$picture"
  nothing=$(client_pixel "$picture" 530 126)
  [ "$neutral" = 172,196,216 ] || fail "the preview follows: the circle is $neutral, not the neutral fill"
  [ "$free" = 255,0,0 ] || fail "the preview follows: the circle is $free, not the free colour"
  [ "$nothing" = 255,255,255 ] || fail "the preview follows: with no radius the pane shows $nothing"
  xdotool key Escape
  await_end "the preview follows"
  rm -f "$picture"
fi
finish

# The tip the dialog shows, as the probe reads it: "tip WIDTH HEIGHT", then
# its text; "no tip" when there is none.
tip_now() { "$runner" "$probe" tip </dev/null 2>/dev/null | tr -d '\r'; }

# Waits a bounded time until the run shows EXTRA windows more than when its
# dialog came (Wine shows one window of its own besides): 1 for a tip or a
# message box, 0 for none.
await_windows() {  # EXTRA
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(shown_windows)" -eq $((base_windows + $1)) ] && return 0
    pause 0.05
  done
  return 1
}

# The dialog shows a tip with TEXT, within a bounded time; its height goes
# into tip_height.
expect_tip() {  # NAME TEXT
  local i got=""
  tip_height=0
  for ((i = 0; i < 20; i++)); do
    got=$(tip_now)
    if [ "$(sed -n 2p <<<"$got")" = "$2" ]; then
      tip_height=$(sed -n '1s/^tip [0-9]* //p' <<<"$got")
      return 0
    fi
    pause 0.1
  done
  fail "$1: the tip is [$(tr '\n' '|' <<<"$got")], not $2"
  return 1
}

# Rings (kind 7): OK's tip at once from another field, a click through a
# tip, and tips on one line each.
new_folder
if start_dialog "tips" 7 6 0; then
  # Leaving the flatness with abc: a tip below it, over 軸角基準とする.
  xdotool key Tab
  xdotool type abc
  xdotool key Tab
  expect_tip "leaving a field" "偏平率には 0 より大きい数値を入力してください"
  flatness_height=$tip_height
  # A click on the check box under the tip checks it and takes the tip away.
  click_client 173 116
  await_windows 0 || fail "a click through a tip: the tip stays"
  # Enter from the tilt: OK's tip at the flatness, shown at once and kept.
  xdotool key shift+Tab Return
  expect_tip "Enter from another field" "偏平率には 0 より大きい数値を入力してください"
  pause 0.3
  expect_tip "Enter from another field, a moment later" "偏平率には 0 より大きい数値を入力してください"
  # Mended; X radius 30 (the axis-radii mode) and inner radius 40: Alt+Y
  # from the inner radius says the X radius is too small, on one line.
  xdotool type 100
  xdotool key Tab
  xdotool type 30
  xdotool key Tab Tab Tab Tab
  xdotool type 40
  xdotool key alt+y
  expect_tip "Alt+Y from another field" "Ｘ半径には内側円半径より大きい数値を入力してください"
  long_height=$tip_height
  # A short tip, for the height of one line.
  xdotool type 50
  xdotool key Tab Tab
  xdotool type x
  xdotool key Tab
  expect_tip "a short tip" "傾き角度には数値を入力してください"
  [ "$long_height" = "$tip_height" ] && [ "$flatness_height" = "$tip_height" ] ||
    fail "a tip on one line: heights $flatness_height and $long_height, one line $tip_height"
  # Every value a number: OK draws the ring and closes.
  xdotool key shift+Tab
  xdotool type 0
  xdotool key Return
  await_end "tips"
  grep -q '^so 10 20 50 2 0 0 6.28318530717959 40' "$folder/JWC_TEMP.TXT" ||
    fail "tips: the answer is [$(tr -d '\r' <"$folder/JWC_TEMP.TXT" | tr '\n' '|')]"
  [ "$(settings_line 15)" = 1 ] || fail "a click through a tip: 軸角基準とする is not checked"
fi
finish

# Arcs (kind 2): a comma gets its advice, and an end angle that is no
# number keeps OK open.
new_folder
if start_dialog "numbers only" 2 6; then
  xdotool type 2,5
  xdotool key Return
  expect_tip "a decimal comma" "半径の小数点には「.」を使ってください"
  xdotool type 1,500
  xdotool key Return
  expect_tip "a thousands comma" "半径には桁区切りの「,」を付けずに入力してください"
  xdotool type 25
  xdotool key Tab Tab Tab Tab Tab Tab
  xdotool type 9O
  xdotool key Return
  expect_tip "an end angle with a letter O" "終了角度には数値を入力してください"
  kill -0 "$pid" 2>/dev/null || fail "numbers only: the dialog closed"
  xdotool type 90
  xdotool key Return
  await_end "numbers only"
  expect_answer "numbers only" "${attributes[@]}" 'se 10 20 25 1 0 0 1.5707963267949 0'
fi
finish

# The width takes a whole number: a tip on leaving the box, on registering
# and on OK. Full-width digits typed over a selection are all kept, in the
# radius and in the width box (their keys are bound before the dialog
# starts: see bind_keys).
new_folder
if start_dialog "whole widths and full-width typing"; then
  xdotool type '１２．５'
  xdotool key alt+s Tab Tab Tab
  xdotool type 0.5
  xdotool key Tab
  expect_tip "leaving the width box" "線幅には 0 以上の整数を入力してください"
  xdotool key Return  # presses 登録→, which has the focus
  expect_tip "registering a width of 0.5" "線幅には 0 以上の整数を入力してください"
  await_windows 1
  xdotool key Return  # from the width box: OK
  pause 0.3
  expect_tip "OK with a width of 0.5" "線幅には 0 以上の整数を入力してください"
  kill -0 "$pid" 2>/dev/null || fail "whole widths: OK closed on 0.5"
  xdotool type '２５'
  xdotool key Return
  await_end "whole widths and full-width typing"
  expect_answer "whole widths and full-width typing" lg0 ly1 lc2 lw25 \
    'se 10 20 12.5 1 0 0 6.28318530717959 100'
  [ "$(settings_line 33)" = 0 ] || fail "whole widths: a pen was registered with 0.5"
fi
finish

# A position that reaches off the screen is shown wholly on it and kept;
# deleting a registered set or pen asks, No being the default.
new_folder
write_settings 1=900 2=700 -- 2 'C=3 F=0 S=0 W=25' 'C=4 F=0 S=0 W=' \
  2 'S=0 A=1 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360' \
  'S=0 A=2 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360'
if start_dialog "deleting asks"; then
  eval "$(xdotool getwindowgeometry --shell "$window")"
  { [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1024 ] && [ $((Y + HEIGHT)) -le 768 ]; } ||
    fail "partly off screen: the window stands at $X, $Y, $WIDTH x $HEIGHT"
  xdotool key alt+l Tab Home alt+d
  await_windows 1 || fail "deleting asks: no question for the set"
  xdotool key Return  # いいえ
  await_windows 0 || fail "deleting asks: the question stays"
  xdotool key alt+d
  await_windows 1 || fail "deleting asks: no question the second time"
  xdotool key y  # はい
  await_windows 0 || fail "deleting asks: the question stays after yes"
  # The pen list: the first pen selected, then 削除← clicked.
  xdotool key alt+s Tab Tab Tab Tab Tab Tab Home
  click_client 157 122
  await_windows 1 || fail "deleting asks: no question for the pen"
  xdotool key Return
  await_windows 0
  xdotool key Escape
  await_end "deleting asks"
  expect_settings "partly off screen" 900 700
  [ "$(tail -c +4 "$folder/Tavik.dat" | sed -n '33,37p' | tr -d '\r' | tr '\n' '|')" = \
    "2|C=3 F=0 S=0 W=25|C=4 F=0 S=0 W=|1|S=0 A=2 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360|" ] ||
    fail "deleting asks: the lists are [$(tail -c +4 "$folder/Tavik.dat" | sed -n '33,40p' | tr -d '\r' | tr '\n' '|')]"
fi
finish

if [ -n "$shots" ]; then
  mkdir -p "$shots"
  new_folder
  # A pen and lists to look at: colour 3, the free colour red, width 25.
  write_settings 3=3 5=255 6=25 -- 2 'C=3 F=0 S=0 W=25' 'C=12 F=1 S=255 W=0.5' \
    2 'S=0 A=100 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360' \
    'S=1 A=50 B=80 C=20 D=30 E=15 J=1 F=10 G=30 H=120'
  if start_dialog "screenshots"; then
    page_pictures "$shots"
    xdotool key Escape
    await_end "screenshots"
  fi
  finish
  # Kind 3 on its disabled arc page; the list of sets, its first row
  # selected, scrolled sideways by a click on its scroll bar; the question
  # before a set is deleted.
  new_folder
  write_settings 3=3 6=25 -- 2 'C=3 F=0 S=0 W=25' 'C=12 F=1 S=255 W=100' \
    3 'S=0 A=100 B=100 C=100 D=100 E=0 J=0 F=50 G=0 H=360' \
    'S=1 A=1234.5678 B=80 C=20.25 D=30.125 E=15 J=1 F=10 G=30 H=120' \
    'S=0 A=100 B=100 C=100 D=100 E=0 J=1 F=50 G=45 H=315'
  if start_dialog "screenshots of a disabled page and the list" 3 6; then
    xdotool key alt+2
    pause 0.5
    window_picture "$shots/disabled-page.png"
    xdotool key alt+l Tab Home
    click_client 280 176
    pause 0.5
    window_picture "$shots/list-scroll.png"
    xdotool key alt+d
    await_windows 1
    pause 0.5
    dialog=$window
    window=$(xdotool search --onlyvisible --pid "$pid" --name '^Tavik - ' | grep -vx "$dialog" | head -n 1)
    window_picture "$shots/delete-question.png"
    window=$dialog
    xdotool key Return
    await_windows 0
    xdotool key Escape
    await_end "screenshots of a disabled page and the list"
  fi
  finish
fi

WINEPREFIX="$TAVIK_WINEPREFIX" wineserver -k 2>/dev/null
[ "$failures" -eq 0 ] && echo "dialog_test: all passed"
exit $((failures > 0))
