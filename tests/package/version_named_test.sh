#!/usr/bin/env bash
# The README, the Japanese guide and the change log name the version of the
# CMake project, so that a new version number cannot leave one behind.
#   version_named_test.sh SOURCE_ROOT VERSION
set -uo pipefail
root=$1 version=$2
status=0
check() {  # file pattern what
  grep -qF -- "$2" "$root/$1" || { echo "FAIL: $1 does not say $3 ($2)" >&2; status=1; }
}
check README.md "Version $version" "the version"
check docs/ja/使い方.md "バージョン $version" "the version"
check docs/ja/使い方.md "- $version (" "the version in its 更新履歴"
check CHANGES.md "## $version (" "the version"
check README.md "dist/Tavik-$version.zip" "the package's name"
check docs/ja/使い方.md "Tavik-$version.zip" "the package's name"
exit $status
