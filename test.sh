#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test through CTest.
#   ./test.sh          the full run: the plain build's suite, then the sanitizer and fuzzing
#                      stages (scripts/test-extra.sh)
#   ./test.sh --quick  the plain build's suite only
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
QUICK=0
for a in "$@"; do [[ $a == --quick ]] && QUICK=1; done
"$ROOT/scripts/deps.sh" test
JOBS=$(nproc)

cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build" -j"$JOBS"
(cd "$ROOT/build" && ctest --output-on-failure --no-tests=error -j"$JOBS" --timeout 600)

if ((QUICK == 0)) && [[ -x "$ROOT/scripts/test-extra.sh" ]]; then
  "$ROOT/scripts/test-extra.sh"
fi
