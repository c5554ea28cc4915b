#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started where no display answers (none named, or one named that is not there), the game says
# it cannot open a window and ends at once with status 1, instead of running unseen on a driver
# that draws nowhere. A user who names such a driver (SDL_VIDEODRIVER) still gets it.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$SCRATCH/midi.log"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER

for display in "" ":$((RANDOM + 20000))"; do
  rc=0
  DISPLAY=$display timeout 20 "$VELMORA_BUILD/game/velmora" 2>stderr.txt || rc=$?
  expect_eq "$rc" 1 "status without a display (DISPLAY='$display'; said: $(cat stderr.txt))"
  grep -q "^velmora: the game cannot run: Cannot open a window: no display could be reached (DISPLAY is '$display'" stderr.txt ||
    fail "DISPLAY='$display': the game said: $(cat stderr.txt)"
done

SDL_VIDEODRIVER=offscreen "$VELMORA_BUILD/game/velmora" 2>stderr.txt &
GAME=$!
at_exit "stop_process $GAME"
sleep 2
kill -0 "$GAME" 2>/dev/null || fail "the game did not run on the driver asked for: $(cat stderr.txt)"
echo "no_display: ok"
