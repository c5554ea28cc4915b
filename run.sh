#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Velmora (incrementally) and starts the game in data/; with --web, serves it as a page.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
# --web [PORT]: the game as a web page, served on 127.0.0.1.
[[ ${1:-} == --web ]] && exec "$ROOT/scripts/web-run.sh" "${@:2}"
"$ROOT/scripts/deps.sh" game
if [[ ! -f $ROOT/build/CMakeCache.txt ]]; then
  echo "run.sh: first build: configuring in build/, then building the game (a few minutes)" >&2
fi
cmake -S "$ROOT" -B "$ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$ROOT/build" -j"$(nproc)" --target velmora
cd "$ROOT/data"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run.sh: no display found; starting the game under Xvfb (a virtual display you cannot see)." >&2
  source "$ROOT/scripts/xvfb.sh"
  start_xvfb 1024x768x24
  # The game runs as a child so that the X server goes with it, however run.sh ends.
  GAME=""
  trap '[[ -n $GAME ]] && kill "$GAME" 2>/dev/null; stop_xvfb' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  "$ROOT/build/game/velmora" "$@" &
  GAME=$!
  status=0
  wait "$GAME" || status=$?
  GAME=""
  exit "$status"
fi
exec "$ROOT/build/game/velmora" "$@"
