#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the real window's start-up under Xvfb: the game reports, when asked, the time from
# the start of its process to the first frame it puts on screen.
#   bench/startup_time.sh [RUNS]
# VELMORA_GAME names another build of the game (to measure before and after side by side).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
RUNS=${1:-5}
GAME_BIN=$(realpath -- "${VELMORA_GAME:-$ROOT/build/game/velmora}")
source "$ROOT/scripts/xvfb.sh"
start_xvfb
CONFIG=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$CONFIG"' EXIT
# The player's settings are neither read nor changed.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} VELMORA_STARTUP_TIMING=1 XDG_CONFIG_HOME=$CONFIG
cd "$ROOT/data"
for r in $(seq "$RUNS"); do
  log=$(mktemp)
  "$GAME_BIN" 2>"$log" &
  GAME=$!
  for _ in $(seq 100); do grep -q "first frame" "$log" && break; sleep 0.05; done
  kill -TERM $GAME; wait $GAME 2>/dev/null || true
  echo "run $r: $(grep -o 'first frame after [0-9]* ms' "$log" || echo 'no frame within 5 s')"
  rm -f "$log"
done
