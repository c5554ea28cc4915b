#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The X server goes away under a running game (a desktop session ending, a remote display
# dropped): the game ends by itself within seconds instead of hanging in its shut-down.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$SCRATCH/midi.log"

for moment in title story; do
  private_display
  "$VELMORA_BUILD/game/velmora" --scale 1 2>"$SCRATCH/stderr.txt" &
  GAME=$!
  at_exit "stop_process $GAME"
  WID=$(find_window '^Velmora$') || fail "no window appeared ($(cat "$SCRATCH/stderr.txt"))"
  # Past start-up (a display lost while the renderer is being made takes the graphics driver
  # down with it, which is not the game's to mend).
  sleep 2
  [[ $moment == story ]] && xdotool mousemove --window "$WID" 300 200 click 1 && sleep 1
  kill -9 "$XVFB_PID"
  ended=no
  for _ in $(seq 100); do
    kill -0 "$GAME" 2>/dev/null || { ended=yes; break; }
    sleep 0.1
  done
  [[ $ended == yes ]] || fail "$moment: the game still runs 10 s after its display went away"
  wait "$GAME" 2>/dev/null && status=0 || status=$?
  ((status != 0 && status < 128)) || fail "$moment: the game ended with status $status, not an error status of its own"
  stop_xvfb
done
echo "display_lost: ok (title, story)"
