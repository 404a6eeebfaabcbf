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
