#!/usr/bin/env bash
# Builds everything and runs every test through CTest.
#   ./test.sh          the plain build and its whole suite
#   ./test.sh --full   then the sanitizer and fuzzing stages too (scripts/test-extra.sh)
#   ./test.sh --quick  the plain build only (the default for now; see README)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
# The sanitizer and fuzzing stages are not yet proven on a fresh machine within CI's time,
# so they run only when asked for.
QUICK=1
for a in "$@"; do
  [[ $a == --quick ]] && QUICK=1
  [[ $a == --full ]] && QUICK=0
done
"$ROOT/scripts/deps.sh"
JOBS=$(nproc)

cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build" -j"$JOBS"
(cd "$ROOT/build" && ctest --output-on-failure -j"$JOBS" --timeout 600)

if ((QUICK == 0)) && [[ -x "$ROOT/scripts/test-extra.sh" ]]; then
  "$ROOT/scripts/test-extra.sh"
fi
