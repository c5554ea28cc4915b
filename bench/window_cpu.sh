#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the CPU the real window uses on each kind of screen: runs the game under Xvfb, steers
# it with xdotool from the title to a settled chapter caption, to action mode and into a
# conversation waiting for a click, and prints the game's user+system time on each screen as a
# share of one core (and the X server's beside it, which draws what the game presents); last the
# menu open over the conversation.
#   bench/window_cpu.sh [SECONDS]        seconds measured per screen (default 10)
# WINDOW_CPU_SCALE=N runs the window at scale N (1 to 4) on a screen large enough for it.
# VELMORA_GAME names another build of the game (to measure before and after side by side);
# WINDOW_CPU_SHOTS=DIR keeps a screenshot of each screen there, to see that it was reached.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
SECS=${1:-10}
GAME_BIN=$(realpath -- "${VELMORA_GAME:-$ROOT/build/game/velmora}")
SHOTS=${WINDOW_CPU_SHOTS:-}
[[ -x $GAME_BIN ]] || { echo "window_cpu: no game at $GAME_BIN (build it first)" >&2; exit 2; }

source "$ROOT/scripts/real_window.sh"
SCALE=${WINDOW_CPU_SCALE:-1}
# The player's settings are not read: the window opens at 1x unless a scale is asked for.
game_display window_cpu "$((600 * SCALE + 200))x$((360 * SCALE + 200))x24"

cd "$ROOT/data"
# (a build from before the scale existed takes no --scale)
"$GAME_BIN" $( ((SCALE > 1)) && echo --scale "$SCALE") 2>"$TMP/stderr" &
GAME=$!
focus_window || { echo "window_cpu: no window appeared: $(cat "$TMP/stderr")" >&2; exit 2; }

ticks() { awk '{print $14+$15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
# measure NAME: the CPU of the game and of the X server over SECS seconds on this screen.
measure() {
  kill -0 "$GAME" 2>/dev/null || { echo "window_cpu: the game ended: $(cat "$TMP/stderr")" >&2; exit 1; }
  [[ -n $SHOTS ]] && mkdir -p "$SHOTS" && import -display "$DISPLAY" -window "$WID" "$SHOTS/$1.png"
  local g0 x0 g1 x1
  g0=$(ticks "$GAME") x0=$(ticks "$XVFB_PID")
  sleep "$SECS"
  g1=$(ticks "$GAME") x1=$(ticks "$XVFB_PID")
  python3 -c "import sys; n,g,x,s,hz=sys.argv[1],*map(float,sys.argv[2:]); \
print(f'{n:<14} velmora {100*g/hz/s:5.1f} % of a core   X server {100*x/hz/s:5.1f} %')" \
    "$1" $((g1 - g0)) $((x1 - x0)) "$SECS" "$hz"
}
# press N: the key q N times, the command button's key (it skips the title, steps a chapter).
press() { for _ in $(seq "$1"); do xdotool key q; sleep 0.05; done; }

sleep 2  # start-up is not what is measured
measure title          # the title picture with its caption and the music
press 1                # the game starts: chapter 2, whose first caption comes with step 8
press 8
# The caption rises for about half a second, then nothing moves; the title music fades out
# meanwhile, one step in 80 ms from where the fade-in had brought it (ten seconds at most).
sleep 11
measure caption
press 51               # step 59 ends chapter 2: action mode at the first place
sleep 2
measure action
xdotool mousemove --window "$WID" $((400 * SCALE)) $((240 * SCALE)) click 1  # the person there
sleep 4                # the first page is typed
measure conversation
xdotool key Escape     # the menu over the conversation
sleep 1
measure menu
