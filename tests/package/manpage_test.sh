#!/usr/bin/env bash
# The manual page lists exactly the options `kaelun --help` prints, and says what each
# exit status means.
#   manpage_test.sh KAELUN MANPAGE_SOURCE
set -euo pipefail
exe=$1
page=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

help_options=$("$exe" --help | grep -oE '(^|[ ,])--[a-z][a-z-]*' | sed 's/^[ ,]*//' | sort -u)
page_options=$(grep -E '^\.(B|BI|BR) ' "$page" | grep -oE '\\-\\-[a-z][a-z\\-]*' | sed 's/\\-/-/g' | sort -u)
[ -n "$help_options" ] || fail "--help printed no options"
if [ "$help_options" != "$page_options" ]; then
  diff <(echo "$help_options") <(echo "$page_options") >&2 || true
  fail "the manual page's options differ from --help (< only in --help, > only in the page)"
fi

status=$(sed -n '/^\.SH EXIT STATUS/,/^\.SH /p' "$page")
for code in 0 1 2 3; do
  grep -qx "\.B $code" <<<"$status" || fail "EXIT STATUS does not describe status $code"
done
echo "the manual page lists every option and exit status"
