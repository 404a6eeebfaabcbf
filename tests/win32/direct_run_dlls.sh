#!/usr/bin/env bash
# The DLLs a direct run of Tavik.exe loads under Wine:
#   direct_run_dlls.sh TAVIK_EXE WINE_RUN
# A direct run creates no window and needs no registry, no randomness from
# ADVAPI32 and no shell: each DLL Wine loads costs more than the tool's own
# work on a small request. The run may load KERNEL32 (with its KERNELBASE) and
# msvcrt and nothing else; the window DLLs are bound on first use, when the
# dialog opens. Wine names every module it loads on its loaddll channel; the
# lines of the tool's own thread are the ones read (the services of the Wine
# session may load DLLs of their own meanwhile).
set -uo pipefail
exe=$1
wine_run=$2

allowed=" tavik.exe kernelbase.dll kernel32.dll msvcrt.dll "

# The session up first, so that the runs' log holds their own loads.
"$wine_run" --prepare || exit 1

work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-dlls.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/Tavik.exe"

failed=0
# The request a direct run meets every day: the host's settings and two
# indicated points. The first run writes Tavik.dat, the second finds it
# unchanged; both answer the circle through the points.
request=$'hk 0\r\nlg2\r\nly5\r\nlc3\r\nlw1\r\nhp1 120 80\r\nhp2 150 120\r\n'
for run in first second; do
  printf '%s' "$request" >"$work/JWC_TEMP.TXT"
  log=$(cd "$work" && TAVIK_WINEDEBUG=+loaddll "$wine_run" ./Tavik.exe 1 1 2>&1 >/dev/null)
  status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL: the $run direct run ended with $status"
    failed=1
    continue
  fi
  if ! grep -q '^se ' "$work/JWC_TEMP.TXT"; then
    echo "FAIL: the $run direct run answered no circle:"
    cat "$work/JWC_TEMP.TXT"
    failed=1
  fi
  # "TID:trace:loaddll:...Loaded L"C:\\windows\\system32\\user32.dll" at ...".
  thread=$(printf '%s\n' "$log" | grep -m1 -i 'loaddll.*Loaded L".*\\Tavik\.exe"' | cut -d: -f1)
  if [ -z "$thread" ]; then
    echo "FAIL: Wine reported no load of Tavik.exe; its output was:"
    printf '%s\n' "$log"
    failed=1
    continue
  fi
  while IFS= read -r dll; do
    if [[ $allowed != *" $dll "* ]]; then
      echo "FAIL: the $run direct run loads $dll"
      failed=1
    fi
  done < <(printf '%s\n' "$log" | grep "^$thread:trace:loaddll" | grep -o 'Loaded L"[^"]*"' |
           sed -e 's/^Loaded L"//' -e 's/"$//' -e 's/.*\\//' | tr '[:upper:]' '[:lower:]')
done
[ $failed -eq 0 ] && echo "a direct run loads only KERNEL32 and msvcrt"
exit $failed
