#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Full screen under Xvfb with a window manager, as on a desktop: F11 fills the screen with the
# frame centred at the largest scale that fits (3 on 1920 x 1080) between black bars, and gives
# the window back at its scale; Alt+Enter does the same. A damaged settings file gives a warning
# naming it and its lines, and the defaults: the window opens at the scale that fits two thirds
# of the screen.
source "$(dirname "$0")/lib.sh"
scratch
export SDL_AUDIODRIVER=dummy VELMORA_MIDI_OUT=record VELMORA_MIDI_RECORD="$SCRATCH/midi.log"
private_display 1920x1080x24
window_manager

ini="$XDG_CONFIG_HOME/velmora/settings.ini"
mkdir -p "$(dirname "$ini")"
head -c 300 "$VELMORA_SOURCE/data/files/se_book.wav" >"$ini"
"$VELMORA_BUILD/game/velmora" 2>"$SCRATCH/stderr.txt" &
GAME=$!
at_exit "stop_process $GAME"
WID=$(find_window '^Velmora$') || fail "no window titled Velmora appeared ($(cat "$SCRATCH/stderr.txt"))"
xdotool windowfocus --sync "$WID" || fail "the window took no focus"
grep -q "warning: $ini:[0-9]*: damaged" "$SCRATCH/stderr.txt" \
  || fail "no warning naming the damaged file: $(cat "$SCRATCH/stderr.txt")"

expect_eq "$(window_size)" "1200 x 720" "window at the default scale on 1920 x 1080"

xdotool key F11
wait_window_size "1920 x 1080" "F11"
sleep 1
shot "$SCRATCH/full.png"
# Black bars of 60 pixels on either side; the picture between them.
expect_full_hd_frame "$SCRATCH/full.png"
text=$(mixed_blocks "$SCRATCH/full.png" 60 0 1800 400)
((text > 20)) || fail "no text drawn at the scale of full screen ($text mixed blocks)"
# kept LINE WHAT: settings.ini comes to hold LINE within two seconds (it is written just after
# the window is asked to change).
kept() {
  for _ in $(seq 20); do grep -qx "$1" "$ini" && return 0; sleep 0.1; done
  fail "$2 was not kept: $(cat "$ini")"
}
kept "fullscreen = on" "full screen"

xdotool key F11
wait_window_size "1200 x 720" "F11 again"
xdotool key alt+Return
wait_window_size "1920 x 1080" "Alt+Enter"
xdotool key alt+Return
wait_window_size "1200 x 720" "Alt+Enter again"
kept "fullscreen = off" "leaving full screen"
kill -0 "$GAME" || fail "the game ended: $(cat "$SCRATCH/stderr.txt")"
echo "window_fullscreen: ok ($FRAME_COLOURS colours between the bars)"
