#!/usr/bin/env bash
# scripts/plain-text on a small guide that holds each thing it turns into
# Notepad's text (a paragraph of several lines, a half-width word, code with
# spaces and a path, 「」 around code, a list item that wraps, a question and
# its answer, a table with a number and one with a name first, a picture,
# code lines), against the text it must give.
#   plain_text_test.sh SOURCE_ROOT
set -uo pipefail
root=$1
cases=$root/tests/package/plain_text
if ! diff -u "$cases/guide.txt" <("$root/scripts/plain-text" "$cases/guide.md"); then
  echo "FAIL: scripts/plain-text gave another text for $cases/guide.md" >&2
  exit 1
fi
echo "plain_text_test: the text is as it must be"
