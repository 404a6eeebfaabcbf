#!/usr/bin/env bash
# Runs of the executable under faults of the file system and the process:
#   fault_runs.sh FAULT EXE [RUNNER]
# FAULT is one of
#   full-disk     the folder on a small tmpfs at every fill level from no free
#                 page to room for everything (needs the right to mount; the
#                 test is skipped without it)
#   two-at-once   two runs started together in one folder, many times
#   killed        a run killed with SIGKILL at a random moment, many times
# After every run the settings file is the complete old or the complete new
# one, and JWC_TEMP.TXT is the request, the complete answer, or absent, and
# absent only when the answer could not be written; no temporary file is left
# except by a run that was killed.
set -uo pipefail
fault=$1
exe=$(realpath "$2")
runner=${3:+$(realpath "$3")}
exe_name=$(basename "$exe")
stem=${exe_name%.*}
skip=77

work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-faults.XXXXXX")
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

run() {  # run FOLDER [TIMEOUT-SIGNAL-AFTER]
  local folder=$1
  if [ -n "$runner" ]; then
    (cd "$folder" && env -u DISPLAY timeout ${2:+-s KILL} "${2:-60}" "$runner" "./$exe_name" 1 1) \
      >/dev/null 2>&1
  else
    (cd "$folder" && timeout ${2:+-s KILL} "${2:-60}" "./$exe_name" 1 1) >/dev/null 2>&1
  fi
}

prepare() {  # prepare FOLDER
  mkdir -p "$1"
  cp "$exe" "$1/$exe_name"
  cp "$request" "$1/JWC_TEMP.TXT"
  cp "$old_settings" "$1/$stem.dat"
}

# The answer and the new settings file of an undisturbed run.
prepare "$work/reference"
run "$work/reference"
answer="$work/answer"
new_settings="$work/new-settings"
cp "$work/reference/JWC_TEMP.TXT" "$answer"
cp "$work/reference/$stem.dat" "$new_settings"
if cmp -s "$answer" "$request" || cmp -s "$new_settings" "$old_settings"; then
  echo "$fault: the undisturbed run changed nothing"
  exit 1
fi
# A run that starts once another has answered reads that answer as its
# request: the answer to the answer.
cp "$answer" "$work/reference/JWC_TEMP.TXT"
run "$work/reference"
answer2="$work/answer2"
cp "$work/reference/JWC_TEMP.TXT" "$answer2"

# check FOLDER WHAT ANSWER-MAY-BE-MISSING STRAYS-ALLOWED
check() {
  local folder=$1 what=$2 missing_ok=$3 strays_ok=$4
  local settings="$folder/$stem.dat" temp="$folder/JWC_TEMP.TXT"
  if ! cmp -s "$settings" "$old_settings" && ! cmp -s "$settings" "$new_settings"; then
    fail "$what: the settings file is neither the old nor the new one ($(wc -c <"$settings" 2>/dev/null || echo no) bytes)"
  fi
  if [ -e "$temp" ]; then
    if ! cmp -s "$temp" "$request" && ! cmp -s "$temp" "$answer" && ! cmp -s "$temp" "$answer2"; then
      fail "$what: JWC_TEMP.TXT is neither the request nor the answer ($(wc -c <"$temp") bytes)"
    fi
  elif [ "$missing_ok" != yes ]; then
    fail "$what: JWC_TEMP.TXT is missing although the answer could be written"
  fi
  local stray
  stray=$(cd "$folder" && ls -A | grep -v -x -F -e "$exe_name" -e JWC_TEMP.TXT -e "$stem.dat" -e filler)
  if [ -n "$stray" ]; then
    [ "$strays_ok" = yes ] || fail "$what: left behind: $stray"
    (cd "$folder" && rm -f $stray)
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
  for free_pages in $(seq 0 24); do
    rm -rf "${mnt:?}"/*
    prepare "$mnt"
    dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
    if [ "$free_pages" -gt 0 ]; then
      truncate -s -$((free_pages * 4096)) "$mnt/filler"
    fi
    run "$mnt"
    check "$mnt" "$free_pages free pages" yes no
    # Absent only when the answer did not fit.
    if [ ! -e "$mnt/JWC_TEMP.TXT" ] && [ $((free_pages * 4096)) -ge $((2 * $(stat -c %s "$answer") + 8192)) ]; then
      fail "$free_pages free pages: no answer although it fits"
    fi
  done
  ;;
two-at-once)
  pairs=${TAVIK_FAULT_REPEATS:-$([ -n "$runner" ] && echo 10 || echo 40)}
  folder="$work/pair"
  for i in $(seq 1 "$pairs"); do
    rm -rf "$folder"
    prepare "$folder"
    run "$folder" &
    run "$folder" &
    wait
    # The folder ends as one of the runs left it: the answer to the request,
    # or, where the later run read the earlier one's answer, the answer to
    # that; the lists of the settings file are never lost.
    check "$folder" "pair $i" no no
    if ! cmp -s "$folder/JWC_TEMP.TXT" "$answer" && ! cmp -s "$folder/JWC_TEMP.TXT" "$answer2"; then
      fail "pair $i: JWC_TEMP.TXT is no answer of either run"
    fi
    cmp -s "$folder/$stem.dat" "$new_settings" || fail "pair $i: the settings file is not the new one"
  done
  ;;
killed)
  repeats=${TAVIK_FAULT_REPEATS:-$([ -n "$runner" ] && echo 12 || echo 40)}
  # How long an undisturbed run takes, in milliseconds.
  start=$(date +%s%N)
  prepare "$work/timing"
  run "$work/timing"
  span=$(( ($(date +%s%N) - start) / 1000000 + 1 ))
  folder="$work/killed"
  for i in $(seq 1 "$repeats"); do
    rm -rf "$folder"
    prepare "$folder"
    delay=$(( RANDOM % span ))
    (run "$folder" "$(printf '0.%03d' "$delay")") 2>/dev/null
    check "$folder" "killed after ${delay} ms" no yes
  done
  ;;
*)
  echo "fault_runs.sh: unknown fault $fault" >&2
  exit 2
  ;;
esac
[ $failed -eq 0 ] && echo "$fault: ok ($exe_name)"
exit $failed
