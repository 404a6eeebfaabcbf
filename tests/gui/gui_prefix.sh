# Sourced by the dialog's tests. A Wine prefix of the test's own, named by
# TAVIK_WINEPREFIX, prepared once: Wine draws the window frames itself
# (there is no window manager) with the glyphs of the title bar's buttons.
#   prepare_gui_prefix WINE_RUN
prepare_gui_prefix() {
  [ -f "$TAVIK_WINEPREFIX/.tavik-gui" ] && return
  "$1" --prepare </dev/null >/dev/null 2>&1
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

# The first shown window of the process PID whose name matches, looked for
# every 50 ms for at most 30 s (xdotool's own --sync looks only every half
# second). --all: without it xdotool takes any window of the process.
find_window() {  # PID NAME-PATTERN
  local i found
  for ((i = 0; i < 600; i++)); do
    found=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null)
    [ -n "$found" ] && { echo "${found%%$'\n'*}"; return 0; }
    pause 0.05
  done
  return 1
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
