#!/usr/bin/env bash
# Runs golden end-to-end cases:  run_case.sh [--runner RUNNER] EXE CASE_DIR...
#
# A case folder holds
#   args               one argument per line (UTF-8); may be empty
#   request            optional: the JWC_TEMP.TXT the host wrote (any encoding)
#   settings           optional: the settings file placed beside the executable
#   answer             the exact JWC_TEMP.TXT after the run, or instead
#   no-answer          JWC_TEMP.TXT must not exist afterwards, or, when the case
#                      has a request, must still hold it unchanged
#   settings.expected  optional: the exact settings file after the run; without
#                      it the settings file must be as it was (absent or
#                      unchanged)
#   exit               optional: the expected exit code (default 0)
#   only               optional: "native" or "windows", the one executable the
#                      case is for; with the other one it is skipped, and a
#                      run of nothing but skipped cases exits 77 (skipped)
# Each case runs in a folder that holds the executable and the case's files
# alone (through RUNNER when given, e.g. scripts/wine-run for Tavik.exe).
# Nothing else may be left in the folder afterwards. The cases run one after
# the other, each told on a line, and the script fails when any of them fails.
set -uo pipefail
# A run costs Wine's start and little else: the script keeps to shell
# builtins where it can, and the cases share one shell and one folder, which
# is emptied between them (each process costs about a millisecond or two).

# Each costs no process: the path PATH made absolute, and the first word of a
# one-line file, into the variable named VAR.
absolute() {  # VAR PATH
  local -n to=$1
  if [[ $2 == /* ]]; then to=$2; else to=$PWD/$2; fi
}
word() {  # VAR FILE
  local -n to=$1
  read -r to _ <"$2"
}
# shellcheck source=../file_bytes.sh
here=${BASH_SOURCE[0]%/*}
[ "$here" = "${BASH_SOURCE[0]}" ] && here=.
. "$here/../file_bytes.sh"

runner=""
if [ "${1:-}" = --runner ]; then
  absolute runner "$2"
  shift 2
fi
absolute exe "$1"
shift

if [[ "$exe" == *.exe ]]; then platform=windows; else platform=native; fi
exe_name=${exe##*/}
stem=${exe_name%.*}

work=$(mktemp -d "${TMPDIR:-/tmp}/tavik-e2e.XXXXXX")
absolute work "$work"
trap 'rm -rf "$work" "$work.out"' EXIT
# A hard link is the executable as a copy would be, without copying it.
ln "$exe" "$work/$exe_name" 2>/dev/null || cp "$exe" "$work/$exe_name"

failed=0
fail() {
  echo "$name: $*"
  failed=1
}

# Shows a text file readably: the signature and the line ends made visible,
# CP932 turned into UTF-8 where the file has no signature.
show() {
  local file=$1
  if [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = "efbbbf" ]; then
    printf '[UTF-8 signature]\n'
    tail -c +4 "$file"
  else
    iconv -f CP932 -t UTF-8 "$file" 2>/dev/null || cat "$file"
  fi | sed 's/\r$/<CR>/'
}

# Compares an actual file with the expected one, byte for byte.
compare() {
  local what=$1 expected=$2 actual=$3
  if [ ! -f "$actual" ]; then
    fail "$what: missing (expected $(wc -c <"$expected") bytes)"
  elif ! same "$expected" "$actual"; then
    fail "$what differs: $(cmp "$expected" "$actual" 2>&1 | sed 's/^.*differ: //')"
    diff -u --label "expected $what" --label "actual $what" \
      <(show "$expected") <(show "$actual") | sed 's/^/    /'
  fi
}

# Expects `actual` to be absent, or identical to `before` when that exists.
unchanged() {
  local what=$1 before=$2 actual=$3
  if [ -f "$before" ]; then
    compare "$what (must be unchanged)" "$before" "$actual"
  elif [ -e "$actual" ]; then
    fail "$what: must not exist, but holds:"
    show "$actual" | sed 's/^/    /'
  fi
}

# Tavik.exe runs without a display: a dialog mode then cannot show its window
# and closes as Cancel does, which these cases pin down; the dialog itself is
# driven by the GUI test.
[ "$platform" = windows ] && unset DISPLAY

# run_case CASE_DIR: runs the case in the folder, which holds the executable
# alone, and tells how it went; the folder holds the executable alone again
# afterwards.
run_case() {
  case_dir=$1
  name=${case_dir##*/}
  failed=0
  if [ -f "$case_dir/only" ]; then
    local only
    word only "$case_dir/only"
    if [ "$only" != "$platform" ]; then
      # CMake gives such a case to its own tree only; run by hand, it is
      # reported as skipped, never as passed.
      echo "$name: for the $only executable only; skipped for $platform"
      return 77
    fi
  fi
  [ -f "$case_dir/request" ] && copy "$case_dir/request" "$work/JWC_TEMP.TXT"
  [ -f "$case_dir/settings" ] && copy "$case_dir/settings" "$work/$stem.dat"
  local -a args=()
  [ -f "$case_dir/args" ] && mapfile -t args <"$case_dir/args"

  # CTest bounds the cases' time (TIMEOUT), so that a run that hangs fails;
  # a bound here would cost a process a run. The run starts in its folder,
  # from this shell (a subshell would cost a process); every path after it
  # is absolute.
  cd "$work" || exit 1
  ${runner:+"$runner"} "./$exe_name" "${args[@]}" >"$work.out" 2>&1
  local status=$?
  cd / || exit 1
  local expected_status=0
  [ -f "$case_dir/exit" ] && word expected_status "$case_dir/exit"
  if [ "$status" != "$expected_status" ]; then
    fail "exit code $status, expected $expected_status"
  fi
  if [ -s "$work.out" ]; then
    echo "$name: output of the run:"
    sed 's/^/    /' "$work.out"
  fi

  if [ -f "$case_dir/answer" ]; then
    compare JWC_TEMP.TXT "$case_dir/answer" "$work/JWC_TEMP.TXT"
  elif [ -f "$case_dir/no-answer" ]; then
    unchanged JWC_TEMP.TXT "$case_dir/request" "$work/JWC_TEMP.TXT"
  else
    fail "the case has neither answer nor no-answer"
  fi

  if [ -f "$case_dir/settings.expected" ]; then
    compare "$stem.dat" "$case_dir/settings.expected" "$work/$stem.dat"
  else
    unchanged "$stem.dat" "$case_dir/settings" "$work/$stem.dat"
  fi

  # Nothing but the executable, the answer and the settings file may remain;
  # all but the executable go before the next case.
  local entry left=() stray=()
  shopt -s nullglob dotglob
  for entry in "$work"/*; do
    entry=${entry##*/}
    [ "$entry" = "$exe_name" ] && continue
    left+=("$work/$entry")
    [[ $entry == JWC_TEMP.TXT || $entry == "$stem.dat" ]] || stray+=("$entry")
  done
  shopt -u nullglob dotglob
  [ ${#stray[@]} -gt 0 ] && fail "left behind: ${stray[*]}"
  [ ${#left[@]} -gt 0 ] && rm -rf -- "${left[@]}"

  if [ $failed -ne 0 ]; then
    echo "$name: args: ${args[*]:-(none)}"
    return 1
  fi
  echo "$name: ok ($platform)"
}

# Every path made absolute before the first run leaves this folder.
cases=()
for case_dir; do
  absolute case_dir "${case_dir%/}"
  cases+=("$case_dir")
done
failures=0 ran=0
for case_dir in "${cases[@]}"; do
  run_case "$case_dir"
  case $? in
    0) ran=$((ran + 1)) ;;
    77) ;;
    *) ran=$((ran + 1)) failures=$((failures + 1)) ;;
  esac
done
if [ $failures -gt 0 ]; then
  echo "$failures of $ran cases failed"
  exit 1
fi
[ $ran -gt 0 ] || exit 77
