#!/usr/bin/env bash
# Measures the CPU the real window uses while the title plays: runs the game under Xvfb for
# SECONDS (default 20) and prints its user+system time as a share of one core.
#   bench/window_cpu.sh [SECONDS]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECS=${1:-20}
DISP=:93
Xvfb $DISP -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill $XVFB 2>/dev/null || true' EXIT
export DISPLAY=$DISP SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cd "$ROOT/data"
"$ROOT/build/game/velmora" 2>/dev/null &
GAME=$!
sleep 2  # start-up is not what is measured
t0=$(awk '{print $14+$15}' /proc/$GAME/stat)
sleep "$SECS"
t1=$(awk '{print $14+$15}' /proc/$GAME/stat)
kill -TERM $GAME; wait $GAME || true
hz=$(getconf CLK_TCK)
python3 -c "print(f'velmora used {($t1-$t0)/$hz:.2f} s of CPU in $SECS s: {100*($t1-$t0)/$hz/$SECS:.1f} % of one core')"
