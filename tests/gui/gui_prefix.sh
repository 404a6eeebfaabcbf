# Sourced by the dialog's tests: what each of them starts with, and the
# waits they share.

# A test runs on a virtual display of its own: the script starts itself
# again inside xvfb-run when no display is set. The display is not reset
# each time its last program leaves (between two runs of the dialog, after
# each xdotool), which would compile its keyboard maps anew every time.
#   on_own_display WIDTHxHEIGHT "$0" "$@"
on_own_display() {
  local size=$1
  shift
  [ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-noreset -screen 0 ${size}x24" "$@"
  watch_maps
}

# The display tells each window it maps, as it maps it, on the descriptor
# $map_fd (a line "MapNotify event, ..." from xev): find_window looks again
# when a window has come, instead of starting xdotool every 50 ms while a
# program starts. The pipe has no name left once both its ends are open;
# xev ends with the display, or at its first line after the test ended,
# when the pipe has no reader left.
watch_maps() {
  local pipe
  pipe=$(mktemp -u "${TMPDIR:-/tmp}/tavik-maps.XXXXXX")
  mkfifo "$pipe" || return 0
  exec {map_fd}<>"$pipe"
  rm -f "$pipe"
  xev -root -event substructure >&"$map_fd" 2>/dev/null &
}

# Binds the characters of the code points given (hexadecimal) to keys that
# the keyboard map leaves free, before the programs that are typed into
# start: xdotool then types them as any other key. Without, it binds each
# such character for the moment of its key, and a Wine program learns of the
# changed map too late: the key comes out as another character or as none
# (Notepad's too). Bind only the few a test types: with a dozen, Wine
# mistakes some of them for others.
bind_keys() {  # CODEPOINT...
  local -a free args=()
  mapfile -t free < <(xmodmap -pke | awk '$1 == "keycode" && NF == 3 { print $2 }')
  local i=0 point
  for point; do
    [ $i -lt ${#free[@]} ] || break
    args+=(-e "keycode ${free[i]} = U$point")
    i=$((i + 1))
  done
  xmodmap "${args[@]}"
}

# Ends the test at once when a tool it uses is missing.
need_tools() {  # TOOL...
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { echo "${0##*/}: $tool is missing" >&2; exit 1; }
  done
}

# The failures so far; each is told as it happens.
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A Wine prefix of the test's own, named by TAVIK_WINEPREFIX, made once, in
# which Wine draws the window frames itself (there is no window manager) with
# the glyphs of the title bar's buttons; and its Wine session started before
# the first case, so that no case's wait for its window holds the session's
# start too.
#   prepare_gui_prefix WINE_RUN
prepare_gui_prefix() {
  "$1" --prepare </dev/null >/dev/null 2>&1
  [ -f "$TAVIK_WINEPREFIX/.tavik-gui" ] && return
  "$1" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    </dev/null >/dev/null 2>&1
  local marlett=/usr/share/wine/fonts/marlett.ttf
  [ -f "$marlett" ] && cp "$marlett" "$TAVIK_WINEPREFIX/drive_c/windows/Fonts/"
  touch "$TAVIK_WINEPREFIX/.tavik-gui"
}

# The lines given, each ended by CR LF, as the host and the settings file
# have them.
lines() { local line; for line in "$@"; do printf '%s\r\n' "$line"; done; }

# The tests wait in many short steps; these waits start no process of their
# own. A pause is a read, with a time-out, from a pipe that never speaks.
exec {gui_pause_fd}<> <(:)
pause() { read -rt "$1" -u "$gui_pause_fd" _ || :; }

# Waits until the display tells of a window it has mapped, or at most a
# quarter of a second (a name given after the map comes unannounced).
await_map() {
  if [ -z "${map_fd:-}" ]; then
    pause 0.05
    return
  fi
  local line i
  for ((i = 0; i < 200; i++)); do
    read -r -t 0.25 -u "$map_fd" line || return 0
    [[ $line == MapNotify* ]] && return 0
  done
}

# Drops what the display has told and nobody has read: the search that
# follows sees those windows anyway.
forget_maps() {
  [ -n "${map_fd:-}" ] || return 0
  local line
  while read -r -t 0 -u "$map_fd" && read -r -u "$map_fd" line; do :; done
}

# The first shown window of the process PID whose name matches, looked for
# whenever a window is mapped, for at most a minute (xdotool's own --sync
# looks only every half second). --all: without it xdotool takes any window
# of the process.
find_window() {  # PID NAME-PATTERN
  local found end=$((SECONDS + 60))
  while [ $SECONDS -lt $end ]; do
    forget_maps
    found=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null)
    [ -n "$found" ] && { echo "${found%%$'\n'*}"; return 0; }
    await_map
  done
  return 1
}

# A picture of the window $window as it stands on the screen, frame and all.
window_picture() {  # FILE
  eval "$(xdotool getwindowgeometry --shell "$window")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# Pictures of the four pages of the dialog $window, each chosen by its
# accelerator: FOLDER/dialog-PAGE{SUFFIX}.png.
page_pictures() {  # FOLDER [SUFFIX]
  local page
  mkdir -p "$1"
  for page in s:pen 1:full-circle 2:arc l:list; do
    xdotool key "alt+${page%%:*}"
    pause 0.5  # let the page paint; the pictures are for people, not checked
    window_picture "$1/dialog-${page#*:}${2:-}.png"
  done
}

# Waits a bounded time for the window $1 to take the keyboard focus.
await_focus() {  # WINDOW
  local i
  for ((i = 0; i < 200; i++)); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return
    pause 0.05
  done
}

# Waits at most SECONDS for the process PID, a child of this shell, to end,
# and reaps it; when it has not ended by then it is killed and the answer is
# no. tail looks for the process every 50 ms itself.
await_exit() {  # PID SECONDS
  local ended=0
  timeout "$2" tail --pid="$1" -s 0.05 -f /dev/null || ended=1
  if [ $ended -ne 0 ]; then
    kill "$1" 2>/dev/null
  fi
  wait "$1" 2>/dev/null
  return $ended
}
