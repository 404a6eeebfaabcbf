#!/usr/bin/env bash
# Runs of the executable under faults of the file system and the process:
#   fault_runs.sh FAULT EXE [RUNNER]
# FAULT is one of
#   full-disk     the folder on a small tmpfs at every fill level from no free
#                 page to room for everything (needs the right to mount; the
#                 test is skipped without it)
#   two-at-once   two runs started together in one folder, many times
#   killed        a run killed with SIGKILL at a random moment, many times
#   limits        natively: a file-size limit (ulimit -f) of 0, 1 and 20
#                 blocks, and an address-space limit (ulimit -v) that a large
#                 request of tiny lines runs into
#   places        the settings file in UTF-8 without a signature, in CP932 and
#                 undecodable; a FIFO (or a link to one) as the settings file;
#                 the request and the settings file as symbolic links; natively
#                 also, as an unprivileged user, a request that may not be
#                 read, a sticky folder with another user's request, and the
#                 links in a read-only folder
#   huge-request  a request of 2.3 GB (its points, then empty lines) is read
#                 and answered; not in the test run (it writes 2.3 GB to disk
#                 and reads them back): by hand, for both builds
#   held          under Wine: the request held open by another program
#                 (tests/win32/hold_file.exe, named in TAVIK_HOLD_FILE) with
#                 sharing and without
# After every run the settings file is the complete old or the complete new
# one, and JWC_TEMP.TXT is the request, the complete answer, or absent, and
# absent only when the answer could not be written; no temporary file is left
# except by a run that was killed.
set -uo pipefail
# Hundreds of runs: the files are written and compared by shell builtins
# where they can be (they hold no NUL byte), byte for byte.
export LC_ALL=C
fault=$1
exe=$(realpath "$2")
runner=${3:+$(realpath "$3")}
exe_name=$(basename "$exe")
stem=${exe_name%.*}
skip=77

work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-faults.XXXXXX")
[[ $work == /* ]] || work=$PWD/$work
mounted=""
cleanup() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

failed=0
fail() {
  echo "$fault: $*"
  failed=1
}

# A request of a few hundred entities, so that a run takes long enough to be
# killed while it reads, and a settings file with a long list, so that it
# takes long enough to be killed while it writes.
request="$work/request"
{
  printf 'hk 0\r\nlg2\r\nly5\r\nlc3\r\nlw1\r\nhp1 10 10\r\nhp2 60 10\r\n'
  for i in $(seq 1 300); do printf '%d 0 %d 100\r\nci %d 0 5\r\n' "$i" "$i" "$i"; done
} >"$request"
old_settings="$work/old-settings"
{
  printf '\xEF\xBB\xBF'
  for v in 50 50 0 0 0 -1 100 100 100 100 0 50 1 0 0 100 100 100 100 0 50 0 360 1 0 0 7 1 50 0 0 0; do
    printf '%s\r\n' "$v"
  done
  printf '%s\r\n' 2000
  for i in $(seq 1 2000); do printf 'C=%d F=0 S=0 W=25\r\n' $((i % 9)); done
  printf '0\r\n'
} >"$old_settings"

# shellcheck source=../file_bytes.sh
here=${BASH_SOURCE[0]%/*}
[ "$here" = "${BASH_SOURCE[0]}" ] && here=.
. "$here/../file_bytes.sh"
slurp "$request" request_bytes
slurp "$old_settings" old_settings_bytes

# Whether FILE holds exactly one of the texts named (a file with a NUL byte
# holds none of them).
holds() {  # holds FILE VARIABLE...
  local content name
  slurp "$1" content || return 1
  shift
  for name; do
    local -n text=$name
    [[ $content == "$text" ]] && return 0
  done
  return 1
}

# Tavik.exe runs without a display. The run starts in its folder from this
# shell, without a subshell of its own (a process fewer per run); every path
# of the script is absolute. CTest bounds the whole test's time (TIMEOUT).
[ -n "$runner" ] && unset DISPLAY
# A case may run the executable as another user: "${as[@]}" leads the command.
as=()
run() {  # run FOLDER [KILLED-AFTER-SECONDS]
  cd "$1" || return
  if [ -n "${2:-}" ]; then
    timeout -s KILL "$2" "${as[@]}" ${runner:+"$runner"} "./$exe_name" 1 1 >/dev/null 2>&1
  else
    "${as[@]}" ${runner:+"$runner"} "./$exe_name" 1 1 >/dev/null 2>&1
  fi
  local status=$?
  cd / || return
  return $status
}

# The executable, the request and the old settings file in FOLDER. A folder
# used before keeps its executable; check has removed what else was left.
prepare() {  # prepare FOLDER
  [ -d "$1" ] || mkdir -p "$1"
  # A hard link is the executable as a copy would be, without copying it
  # (a copy where the folder is on another file system, as the full disk is).
  [ -f "$1/$exe_name" ] || ln "$exe" "$1/$exe_name" 2>/dev/null || cp "$exe" "$1/$exe_name"
  printf '%s' "$request_bytes" >"$1/JWC_TEMP.TXT"
  printf '%s' "$old_settings_bytes" >"$1/$stem.dat"
}

# The answer and the new settings file of an undisturbed run.
prepare "$work/reference"
run "$work/reference"
slurp "$work/reference/JWC_TEMP.TXT" answer_bytes
slurp "$work/reference/$stem.dat" new_settings_bytes
if [[ $answer_bytes == "$request_bytes" || $new_settings_bytes == "$old_settings_bytes" ]]; then
  echo "$fault: the undisturbed run changed nothing"
  exit 1
fi
# A run that starts once another has answered reads that answer as its
# request: the answer to the answer.
printf '%s' "$answer_bytes" >"$work/reference/JWC_TEMP.TXT"
run "$work/reference"
slurp "$work/reference/JWC_TEMP.TXT" answer2_bytes

# check FOLDER WHAT ANSWER-MAY-BE-MISSING STRAYS-ALLOWED
check() {
  local folder=$1 what=$2 missing_ok=$3 strays_ok=$4
  local settings="$folder/$stem.dat" temp="$folder/JWC_TEMP.TXT"
  if ! holds "$settings" old_settings_bytes new_settings_bytes; then
    fail "$what: the settings file is neither the old nor the new one ($(wc -c <"$settings" 2>/dev/null || echo no) bytes)"
  fi
  if [ -e "$temp" ]; then
    if ! holds "$temp" request_bytes answer_bytes answer2_bytes; then
      fail "$what: JWC_TEMP.TXT is neither the request nor the answer ($(wc -c <"$temp") bytes)"
    fi
  elif [ "$missing_ok" != yes ]; then
    fail "$what: JWC_TEMP.TXT is missing although the answer could be written"
  fi
  local entry stray=()
  shopt -s nullglob dotglob
  for entry in "$folder"/*; do
    case ${entry##*/} in
      "$exe_name" | JWC_TEMP.TXT | "$stem.dat" | filler) ;;
      *) stray+=("$entry") ;;
    esac
  done
  shopt -u nullglob dotglob
  if [ ${#stray[@]} -gt 0 ]; then
    [ "$strays_ok" = yes ] || fail "$what: left behind: ${stray[*]##*/}"
    rm -f "${stray[@]}"
  fi
}

case "$fault" in
full-disk)
  mnt="$work/disk"
  mkdir -p "$mnt"
  size_kb=$(( ($(stat -c %s "$exe") + $(stat -c %s "$old_settings") + 2 * $(stat -c %s "$request")) / 1024 + 64 ))
  if ! mount -t tmpfs -o size=${size_kb}k tmpfs "$mnt" 2>/dev/null; then
    echo "full-disk: cannot mount a tmpfs here; skipped"
    exit $skip
  fi
  mounted=$mnt
  # From no free page up to room for the answer, the new settings file and
  # their temporary files.
  for ((free_pages = 0; free_pages <= 24; free_pages++)); do
    # The executable stays; check has removed whatever else a run left.
    rm -f "$mnt/JWC_TEMP.TXT" "$mnt/$stem.dat" "$mnt/filler"
    prepare "$mnt"
    dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
    if [ "$free_pages" -gt 0 ]; then
      truncate -s -$((free_pages * 4096)) "$mnt/filler"
    fi
    run "$mnt"
    check "$mnt" "$free_pages free pages" yes no
    # Absent only when the answer did not fit.
    if [ ! -e "$mnt/JWC_TEMP.TXT" ] && [ $((free_pages * 4096)) -ge $((2 * ${#answer_bytes} + 8192)) ]; then
      fail "$free_pages free pages: no answer although it fits"
    fi
  done
  ;;
two-at-once)
  pairs=${TAVIK_FAULT_REPEATS:-$([ -n "$runner" ] && echo 10 || echo 40)}
  folder="$work/pair"
  for ((i = 1; i <= pairs; i++)); do
    prepare "$folder"
    run "$folder" &
    run "$folder" &
    wait
    # The folder ends as one of the runs left it: the answer to the request,
    # or, where the later run read the earlier one's answer, the answer to
    # that; the lists of the settings file are never lost.
    check "$folder" "pair $i" no no
    if ! holds "$folder/JWC_TEMP.TXT" answer_bytes answer2_bytes; then
      fail "pair $i: JWC_TEMP.TXT is no answer of either run"
    fi
    holds "$folder/$stem.dat" new_settings_bytes || fail "pair $i: the settings file is not the new one"
  done
  ;;
killed)
  repeats=${TAVIK_FAULT_REPEATS:-$([ -n "$runner" ] && echo 12 || echo 40)}
  # How long an undisturbed run takes, in milliseconds.
  start=${EPOCHREALTIME/./}
  prepare "$work/timing"
  run "$work/timing"
  span=$(( (${EPOCHREALTIME/./} - start) / 1000 + 1 ))
  folder="$work/killed"
  for ((i = 1; i <= repeats; i++)); do
    prepare "$folder"
    delay=$(( RANDOM % span ))
    printf -v after '0.%03d' "$delay"
    run "$folder" "$after" 2>/dev/null
    check "$folder" "killed after ${delay} ms" no yes
  done
  ;;
limits)
  [ -z "$runner" ] || { echo "limits: a native case (Windows has no such limits); skipped"; exit $skip; }
  folder="$work/limits"
  # A file-size limit in blocks of 1,024 bytes: no file at all, room for the
  # answer but not the settings file, room for both but not their pair.
  for blocks in 0 1 20; do
    prepare "$folder"
    (ulimit -f "$blocks"; run "$folder")
    status=$?
    [ $status -eq 0 ] || fail "ulimit -f $blocks: the run ended with status $status"
    check "$folder" "ulimit -f $blocks" yes no
    if [ -e "$folder/JWC_TEMP.TXT" ] && holds "$folder/JWC_TEMP.TXT" request_bytes; then
      fail "ulimit -f $blocks: the request stayed"
    fi
  done
  # Out of memory: a request of 40 MB of tiny lines (each a record of the
  # model, several times its text) under a limit of 256 MB of address space.
  # Not under AddressSanitizer, whose shadow memory alone is beyond any limit.
  if [ -n "${TAVIK_SANITIZED:-}" ]; then
    echo "limits: out of memory skipped under the sanitizers"
    [ $failed -eq 0 ] && echo "$fault: ok ($exe_name)"
    exit $failed
  fi
  rm -f "$folder/JWC_TEMP.TXT" "$folder/$stem.dat"
  prepare "$folder"
  yes $'0 0 1 1\r' | head -c 40000000 >"$folder/JWC_TEMP.TXT"
  (ulimit -v 262144; run "$folder")
  status=$?
  [ $status -eq 0 ] || fail "out of memory: the run ended with status $status"
  [ -e "$folder/JWC_TEMP.TXT" ] && fail "out of memory: JWC_TEMP.TXT stayed ($(wc -c <"$folder/JWC_TEMP.TXT") bytes)"
  holds "$folder/$stem.dat" old_settings_bytes || fail "out of memory: the settings file changed"
  check "$folder" "out of memory" yes no
  ;;
places)
  folder="$work/places"
  # The settings file, its lists' first entry in Japanese, in the encodings
  # people's editors save; the entry as UTF-8 (a shell's $'...' is bytes).
  entry=$'C=1 F=0 S=0 W=25 \xE8\xB5\xA4\xE3\x81\x84\xE5\xA4\xAA\xE7\xB7\x9A'
  entry_cp932=$'C=1 F=0 S=0 W=25 \x90\xD4\x82\xA2\x91\xBE\x90\xFC'
  fixed=${old_settings_bytes#$'\xEF\xBB\xBF'}
  fixed=${fixed%%$'2000\r\n'*}
  for form in utf8-without-signature cp932 undecodable; do
    prepare "$folder"
    case $form in
      utf8-without-signature) printf '%s1\r\n%s\r\n0\r\n' "$fixed" "$entry" >"$folder/$stem.dat" ;;
      cp932) printf '%s1\r\n%s\r\n0\r\n' "$fixed" "$entry_cp932" >"$folder/$stem.dat" ;;
      undecodable) printf '\xEF\xBB\xBF%s1\r\n%s\xFF\r\n0\r\n' "$fixed" "$entry" >"$folder/$stem.dat" ;;
    esac
    slurp "$folder/$stem.dat" before
    run "$folder"
    slurp "$folder/$stem.dat" after
    holds "$folder/JWC_TEMP.TXT" answer_bytes || fail "settings in $form: no answer"
    if [ $form = undecodable ]; then
      [[ $after == "$before" ]] || fail "settings in $form: the file was rewritten"
    else
      [[ $after == *"$entry"$'\r\n'* ]] || fail "settings in $form: the Japanese entry was lost"
    fi
    rm -f "$folder/$stem.dat"
  done
  # The request and the settings file as links into another folder.
  prepare "$folder"
  mkdir -p "$work/real"
  mv "$folder/JWC_TEMP.TXT" "$work/real/request"
  mv "$folder/$stem.dat" "$work/real/settings"
  ln -s "$work/real/request" "$folder/JWC_TEMP.TXT"
  ln -s "$work/real/settings" "$folder/$stem.dat"
  run "$folder"
  [ -L "$folder/JWC_TEMP.TXT" ] || fail "request as a link: the link was replaced"
  holds "$work/real/request" answer_bytes || fail "request as a link: no answer through it"
  [ -L "$folder/$stem.dat" ] || fail "settings as a link: the link was replaced"
  holds "$work/real/settings" new_settings_bytes || fail "settings as a link: not saved through it"
  rm -rf "$folder" "$work/real"
  if [ -z "$runner" ]; then
    # A FIFO, or a link to one, where the settings file should be: the run
    # must not wait for a writer.
    for kind in fifo link-to-fifo; do
      prepare "$folder"
      rm -f "$folder/$stem.dat"
      if [ $kind = fifo ]; then
        mkfifo "$folder/$stem.dat"
      else
        mkfifo "$work/fifo" && ln -s "$work/fifo" "$folder/$stem.dat"
      fi
      run "$folder" 10
      status=$?
      [ $status -eq 0 ] || fail "settings as a $kind: the run ended with status $status"
      [ -p "$folder/$stem.dat" ] || fail "settings as a $kind: it is no longer one"
      holds "$folder/JWC_TEMP.TXT" answer_bytes || fail "settings as a $kind: no answer"
      rm -rf "$folder" "$work/fifo"
    done
    # A private settings file stays private.
    prepare "$folder"
    chmod 600 "$folder/$stem.dat"
    run "$folder"
    [ "$(stat -c %a "$folder/$stem.dat")" = 600 ] ||
      fail "a settings file of mode 600 became $(stat -c %a "$folder/$stem.dat")"
    rm -rf "$folder"
  fi
  # As user 65534: natively when the tests run as root; under Wine only with
  # a Wine prefix of that user's own, named in TAVIK_OTHER_WINEPREFIX (Wine
  # runs in no prefix but its user's; `wineboot -i` as that user makes one,
  # which the test run does not: it is the size of a whole prefix).
  as=()
  if [ "$(id -u)" = 0 ] && [ -z "$runner" ]; then
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  elif [ "$(id -u)" = 0 ] && [ -n "${TAVIK_OTHER_WINEPREFIX:-}" ] &&
    [ "$(stat -c %u "$TAVIK_OTHER_WINEPREFIX" 2>/dev/null)" = 65534 ]; then
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups env -u TAVIK_WINE_SESSION
        TAVIK_WINEPREFIX="$TAVIK_OTHER_WINEPREFIX" HOME="${TAVIK_OTHER_WINEPREFIX%/*}")
  elif [ -n "$runner" ]; then
    echo "places: the cases of another user skipped (no TAVIK_OTHER_WINEPREFIX)"
  fi
  if [ ${#as[@]} -gt 0 ]; then
    chmod 755 "$work"
    # A request the user may not read, in a folder the user may write.
    prepare "$folder"
    chmod 777 "$folder"
    chmod 222 "$folder/JWC_TEMP.TXT"
    run "$folder"
    [ -e "$folder/JWC_TEMP.TXT" ] && fail "unreadable request: JWC_TEMP.TXT stayed ($(wc -c <"$folder/JWC_TEMP.TXT") bytes)"
    holds "$folder/$stem.dat" old_settings_bytes || fail "unreadable request: the settings file changed"
    rm -rf "$folder"
    # A sticky folder (as /tmp is) with another user's request, which the
    # user may write but not replace.
    prepare "$folder"
    chmod 1777 "$folder"
    chmod 666 "$folder/JWC_TEMP.TXT" "$folder/$stem.dat"
    run "$folder"
    holds "$folder/JWC_TEMP.TXT" answer_bytes || fail "sticky folder: JWC_TEMP.TXT is not the answer ($(wc -c <"$folder/JWC_TEMP.TXT") bytes)"
    check "$folder" "sticky folder" no no
    rm -rf "$folder"
    # The links again in a folder that takes no new file, leading into one
    # that does: the same rule, through them.
    prepare "$folder"
    mkdir -p "$work/real"
    chmod 777 "$work/real"
    mv "$folder/JWC_TEMP.TXT" "$work/real/request"
    mv "$folder/$stem.dat" "$work/real/settings"
    chmod 666 "$work/real/request" "$work/real/settings"
    ln -s "$work/real/request" "$folder/JWC_TEMP.TXT"
    ln -s "$work/real/settings" "$folder/$stem.dat"
    chmod 555 "$folder"
    run "$folder"
    [ -L "$folder/JWC_TEMP.TXT" ] || fail "request as a link, read-only folder: the link was replaced"
    holds "$work/real/request" answer_bytes || fail "request as a link, read-only folder: no answer through it"
    holds "$work/real/settings" new_settings_bytes || fail "settings as a link, read-only folder: not saved through it"
    chmod 755 "$folder"
    rm -rf "$folder" "$work/real"
    as=()
  fi
  ;;
huge-request)
  folder="$work/huge"
  prepare "$folder"
  { printf '%s' "$request_bytes"; head -c 2300000000 /dev/zero | tr '\0' '\n'; } >"$folder/JWC_TEMP.TXT"
  run "$folder"
  status=$?
  [ $status -eq 0 ] || fail "a request of 2.3 GB: the run ended with status $status"
  holds "$folder/JWC_TEMP.TXT" answer_bytes || fail "a request of 2.3 GB: JWC_TEMP.TXT is not the answer ($(wc -c <"$folder/JWC_TEMP.TXT") bytes)"
  ;;
held)
  if [ -z "$runner" ] || [ -z "${TAVIK_HOLD_FILE:-}" ]; then
    echo "held: a case of Tavik.exe with tests/win32/hold_file.exe; skipped"
    exit $skip
  fi
  hold=$(realpath "$TAVIK_HOLD_FILE")
  folder="$work/held"
  # ACCESS SHARING MILLISECONDS: held with sharing longer than the rename is
  # retried, the answer is written in place; held without sharing for longer
  # than the read is retried, the request is never answered (the run removes
  # it once it is let go), and read and answered when it is let go sooner.
  for hold_case in "rw rwd 1600" "rw rw 1600" "r none 1600"; do
    read -r access sharing ms <<<"$hold_case"
    prepare "$folder"
    cd "$folder" || exit 1
    coproc HOLD { "$runner" "$hold" JWC_TEMP.TXT "$access" "$sharing" "$ms" 2>&1; }
    hold_pid=$HOLD_PID  # bash forgets it once the helper has ended
    line=""
    read -r -t 20 line <&"${HOLD[0]}"
    cd / || exit 1
    [ "${line%$'\r'}" = held ] || fail "held ($sharing): the helper says: $line"
    run "$folder"
    wait "$hold_pid"
    check "$folder" "held ($access, sharing $sharing, $ms ms)" yes no
    if [ "$sharing" != none ] && ! holds "$folder/JWC_TEMP.TXT" answer_bytes; then
      fail "held ($access, sharing $sharing, $ms ms): no answer although it could be written in place"
    fi
  done
  ;;
*)
  echo "fault_runs.sh: unknown fault $fault" >&2
  exit 2
  ;;
esac
[ $failed -eq 0 ] && echo "$fault: ok ($exe_name)"
exit $failed
