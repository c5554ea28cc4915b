#!/usr/bin/env bash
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

size() { xwininfo -id "$WID" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w " x " h}'; }
expect_eq "$(size)" "1200 x 720" "window at the default scale on 1920 x 1080"

# waits up to five seconds for the window to measure $1
wait_size() {
  for _ in $(seq 50); do [[ $(size) == "$1" ]] && return 0; sleep 0.1; done
  fail "the window measures $(size), not $1, after $2"
}

xdotool key F11
wait_size "1920 x 1080" "F11"
sleep 1
shot "$SCRATCH/full.png"
# Black bars of 60 pixels on either side; the picture between them.
bars=$(convert "$SCRATCH/full.png" \( +clone -crop 60x1080+0+0 \) \( -clone 0 -crop 60x1080+1860+0 \) -delete 0 \
  -append -format '%[fx:maxima.intensity]' info:)
expect_eq "$bars" "0" "brightest pixel of the bars"
picture=$(convert "$SCRATCH/full.png" -crop 1800x1080+60+0 +repage -format '%k' info:)
((picture > 1000)) || fail "the frame between the bars has only $picture colours"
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
wait_size "1200 x 720" "F11 again"
xdotool key alt+Return
wait_size "1920 x 1080" "Alt+Enter"
xdotool key alt+Return
wait_size "1200 x 720" "Alt+Enter again"
kept "fullscreen = off" "leaving full screen"
kill -0 "$GAME" || fail "the game ended: $(cat "$SCRATCH/stderr.txt")"
echo "window_fullscreen: ok ($picture colours between the bars)"
