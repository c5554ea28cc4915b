#!/usr/bin/env bash
# Builds Velmora (incrementally) and starts the game in data/.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
"$ROOT/scripts/deps.sh"
cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build" -j"$(nproc)" --target velmora
cd "$ROOT/data"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: no display found; starting the game under Xvfb (a virtual display you cannot see)." >&2
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$ROOT/build/game/velmora" "$@"
fi
exec "$ROOT/build/game/velmora" "$@"
