# Sourced by the scripts that run the executable by the hundred: files read,
# written and compared by shell builtins, byte for byte, for files without a
# NUL byte, so that each costs no process.

# The whole of FILE into the variable named VAR. Fails when FILE is missing
# or holds a NUL byte (read stops there): VAR is then empty or cut short and
# must not be taken for the file.
slurp() {  # FILE VAR
  local -n into=$2
  into=""
  [ -f "$1" ] || return 1
  local LC_ALL=C
  ! IFS= read -r -d '' into <"$1"
}

# A copy of FROM as TO: by builtins where FROM holds no NUL byte, else by cp.
copy() {  # FROM TO
  local LC_ALL=C bytes
  if slurp "$1" bytes; then printf '%s' "$bytes" >"$2"; else cp "$1" "$2"; fi
}

# Whether the two files hold the same bytes: by builtins where neither holds
# a NUL byte, else by cmp.
same() {  # FILE FILE
  local LC_ALL=C a b
  if slurp "$1" a && slurp "$2" b; then [[ $a == "$b" ]]; else cmp -s "$1" "$2"; fi
}
