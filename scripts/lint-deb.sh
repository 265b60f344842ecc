#!/usr/bin/env bash
# Checks a built .deb with lintian exactly as a release is checked: the package carries
# its overrides (packaging/linux/lintian-overrides), each with its reason; any other
# warning or error fails.
#   scripts/lint-deb.sh PACKAGE.deb
set -euo pipefail
lintian --fail-on error,warning "$1"
