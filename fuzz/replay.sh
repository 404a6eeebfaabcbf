#!/usr/bin/env bash
# Runs a fuzz target once on every input of the given folders (the seed
# corpus and the regression inputs); fails on the first finding.
#   replay.sh FUZZER FOLDER...
set -euo pipefail
fuzzer=$1
shift
inputs=()
for folder in "$@"; do
  [ -d "$folder" ] || continue
  while IFS= read -r -d '' f; do inputs+=("$f"); done < <(find "$folder" -type f -print0 | sort -z)
done
if [ ${#inputs[@]} -eq 0 ]; then
  echo "replay: no inputs in $*" >&2
  exit 1
fi
# Given files instead of folders, libFuzzer runs each once and stops.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! printf '%s\0' "${inputs[@]}" | xargs -0 "$fuzzer" -rss_limit_mb=2048 >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
echo "replay: ${#inputs[@]} inputs passed"
